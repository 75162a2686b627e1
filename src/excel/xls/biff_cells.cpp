#include "excel/xls/biff_cells.h"

#include <cmath>
#include <cstring>

#include "excel/xls/biff_writer.h"
#include "excel/xls/record_types.h"

namespace excel::xls {

namespace {

constexpr int kRowsPerBlock = 32;
constexpr int kRowRecordSize = 20;  // header included

Body cellHead(int row, int col, int xf) {
  Body b;
  b.u16(unsigned(row)).u16(unsigned(col)).u16(unsigned(xf));
  return b;
}

uint64_t bitsOf(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

}  // namespace

double fromRk(uint32_t rk) {
  double value;
  if (rk & 0x02) {
    value = double(int32_t(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) ? value / 100 : value;
}

bool toRk(double value, uint32_t& rk) {
  if (!std::isfinite(value)) return false;
  constexpr double kLimit = 536870912.0;  // 2^29: the 30-bit integer form's range
  const auto exact = [&](uint32_t candidate) {
    if (bitsOf(fromRk(candidate)) != bitsOf(value)) return false;
    rk = candidate;
    return true;
  };
  if (value == std::floor(value) && value >= -kLimit && value < kLimit &&
      exact((uint32_t(int32_t(value)) << 2) | 2)) {
    return true;
  }
  const double hundred = value * 100;
  if (hundred == std::floor(hundred) && hundred >= -kLimit && hundred < kLimit &&
      exact((uint32_t(int32_t(hundred)) << 2) | 3)) {
    return true;
  }
  if (exact(uint32_t(bitsOf(value) >> 32) & 0xFFFFFFFC)) return true;
  return std::isfinite(hundred) && exact((uint32_t(bitsOf(hundred) >> 32) & 0xFFFFFFFC) | 1);
}

QByteArray rowRecord(int row, int firstCol, int lastCol) {
  Body b;
  b.u16(unsigned(row)).u16(unsigned(firstCol)).u16(unsigned(lastCol + 1));
  b.u16(0x00FF);    // height in twips, flagged as the default below
  b.u16(0).u16(0);  // reserved
  b.u16(0x0100);    // default height, no outline, always 1 in bit 8
  b.u16(0x000F);    // default cell format 15
  return recordBytes(rec::kRow, b);
}

void setRowExtent(QByteArray& record, int firstCol, int lastCol) {
  if (record.size() < 10) return;
  record[6] = char(firstCol & 0xFF);
  record[7] = char(firstCol >> 8);
  record[8] = char((lastCol + 1) & 0xFF);
  record[9] = char((lastCol + 1) >> 8);
}

QByteArray numberCell(int row, int col, int xf, double value) {
  uint32_t rk;
  if (toRk(value, rk)) return recordBytes(rec::kRk, cellHead(row, col, xf).u32(rk));
  return recordBytes(rec::kNumber, cellHead(row, col, xf).f64(value));
}

QByteArray sharedStringCell(int row, int col, int xf, uint32_t index) {
  return recordBytes(rec::kLabelSst, cellHead(row, col, xf).u32(index));
}

QByteArray booleanCell(int row, int col, int xf, bool value) {
  return recordBytes(rec::kBoolErr, cellHead(row, col, xf).u8(value ? 1 : 0).u8(0));
}

QByteArray errorCell(int row, int col, int xf, int code) {
  return recordBytes(rec::kBoolErr, cellHead(row, col, xf).u8(unsigned(code)).u8(1));
}

QByteArray blankCell(int row, int col, int xf) {
  return recordBytes(rec::kBlank, cellHead(row, col, xf));
}

// Each block holds its ROW records, then its cells, then a DBCELL whose first field leads back
// to the first ROW record and whose list gives, row by row, where each row's cells begin
// (the first relative to the second ROW record, the others to the cells of the row before).
CellTable writeCellTable(std::map<int, QByteArray> rows, const std::vector<CellUnit>& cells) {
  std::map<int, std::pair<int, int>> extent;
  for (const CellUnit& c : cells) {
    auto [it, added] = extent.emplace(c.row, std::make_pair(c.col, c.col));
    if (!added) it->second.second = std::max(it->second.second, c.col);
  }
  for (const auto& [row, span] : extent) {
    if (!rows.count(row)) rows[row] = rowRecord(row, span.first, span.second);
  }
  CellTable table;
  size_t next = 0;
  auto rowIt = rows.begin();
  while (rowIt != rows.end()) {
    const int blockEnd = (rowIt->first / kRowsPerBlock + 1) * kRowsPerBlock;
    const uint32_t blockStart = uint32_t(table.bytes.size());
    std::vector<int> blockRows;
    for (; rowIt != rows.end() && rowIt->first < blockEnd; ++rowIt) {
      blockRows.push_back(rowIt->first);
      table.bytes.append(rowIt->second);
    }
    const uint32_t secondRow = blockStart + kRowRecordSize;
    std::vector<uint32_t> rowStarts;
    for (int row : blockRows) {
      rowStarts.push_back(uint32_t(table.bytes.size()));
      while (next < cells.size() && cells[next].row < row) ++next;
      while (next < cells.size() && cells[next].row == row)
        table.bytes.append(cells[next++].records);
    }
    const uint32_t dbCell = uint32_t(table.bytes.size());
    Body b;
    b.u32(dbCell - blockStart);
    uint32_t previous = secondRow;
    for (uint32_t start : rowStarts) {
      b.u16(unsigned(start - previous));
      previous = start;
    }
    table.dbCells.push_back(dbCell);
    RecordWriter w;
    w.record(rec::kDbCell, b);
    table.bytes.append(w.bytes());
  }
  return table;
}

}  // namespace excel::xls
