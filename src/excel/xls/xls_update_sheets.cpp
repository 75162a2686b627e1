// The sheet substreams of an edited .xls: untouched sheets copied with their offsets moved,
// edited ones with their cell table laid out again around the edited cells.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "excel/xls/biff_cells.h"
#include "excel/xls/biff_writer.h"
#include "excel/xls/xls_updater.h"

namespace excel::xls::update {

namespace {

bool sameCell(const Cell& a, const Cell& b) {
  if (a.type != b.type || a.xf != b.xf) return false;
  switch (a.type) {
    case CellType::Number:
      return a.number == b.number;
    case CellType::Text:
      return a.text == b.text;
    case CellType::Boolean:
      return a.boolean == b.boolean;
    case CellType::Error:
      return a.errorCode == b.errorCode;
    case CellType::Blank:
      return true;
  }
  return true;
}

std::set<Position> editedCells(const Sheet& original, const Sheet& current) {
  std::map<Position, const Cell*> before;
  for (const Cell& c : original.cells) before[{c.row, c.col}] = &c;
  std::set<Position> edited;
  for (const Cell& c : current.cells) {
    const auto it = before.find({c.row, c.col});
    if (it == before.end() || !sameCell(*it->second, c)) edited.insert({c.row, c.col});
    if (it != before.end()) before.erase(it);
  }
  for (const auto& [position, cell] : before) edited.insert(position);
  return edited;
}

// Each column's width (in 1/256 characters), hidden state and format, as a sheet's COLINFO
// records give them.
std::map<int, std::tuple<long, bool, int>> columnMap(const std::vector<ColumnInfo>& columns) {
  std::map<int, std::tuple<long, bool, int>> map;
  for (const ColumnInfo& c : columns) {
    for (int col = std::max(0, c.firstCol); col <= std::min(c.lastCol, kXlsMaxColumns - 1); ++col) {
      map[col] = {std::lround(c.widthChars * 256), c.hidden, c.xf};
    }
  }
  return map;
}

}  // namespace

QByteArray Updater::newCellRecords(const Cell& c) {
  const int xf = fileXf(c.xf);
  switch (c.type) {
    case CellType::Number:
      return numberCell(c.row, c.col, xf, c.number);
    case CellType::Text:
      return sharedStringCell(c.row, c.col, xf, sharedString(c.text));
    case CellType::Boolean:
      return booleanCell(c.row, c.col, xf, c.boolean);
    case CellType::Error:
      return errorCell(c.row, c.col, xf, c.errorCode);
    case CellType::Blank:
      break;
  }
  return blankCell(c.row, c.col, xf);
}

std::vector<Unit> Updater::cellUnits(const std::vector<Rec>& records, size_t first, size_t last) {
  std::vector<Unit> units;
  for (size_t i = first; i < last; ++i) {
    const Rec& r = records[i];
    if (!isCellRecord(r.id)) {
      if (followsCell(r.id) && !units.empty()) units.back().records.append(stream_.whole(r));
      continue;
    }
    if (r.size < 6) throw Malformed(QStringLiteral("a cell record is shorter than a cell"));
    const uint8_t* p = stream_.body(r);
    Unit u{le16(p), le16(p + 2), le16(p + 2), r.id, stream_.whole(r)};
    if (r.id == rec::kMulRk || r.id == rec::kMulBlank) u.last = le16(p + r.size - 2);
    units.push_back(u);
  }
  return units;
}

void Updater::patchWindow(QByteArray& bytes, uint32_t base, const std::vector<Rec>& records,
                          bool selected) {
  int depth = 0;
  for (const Rec& r : records) {
    if (r.id == rec::kBof) ++depth;
    if (r.id == rec::kEof) --depth;
    if (depth != 1 || r.id != rec::kWindow2 || r.size < 2) continue;
    const uint32_t at = r.offset - base + 4;
    uint16_t flags = le16(reinterpret_cast<const uint8_t*>(bytes.constData()) + at);
    flags = selected ? (flags | 0x0600) : (flags & ~0x0600);
    bytes[at] = char(flags & 0xFF);
    bytes[at + 1] = char(flags >> 8);
    return;
  }
}

SheetStream Updater::originalSheet(size_t index) {
  const Bound& bound = bounds_[index];
  const std::vector<Rec> records = stream_.substream(bound.offset);
  const Sheet& before = original_.sheets[index];
  const Sheet& now = current_.sheets[size_t(newIndexOf_[index])];
  std::set<Position> edited;
  bool columnsChanged = false;
  if (before.type == SheetType::Worksheet) {
    checkLimits(now);
    edited = editedCells(before, now);
    columnsChanged = columnMap(before.columns) != columnMap(now.columns);
  }
  if (!edited.empty() || columnsChanged) {
    return editedSheet(index, records, edited, now, columnsChanged);
  }

  SheetStream out;
  out.bytes = stream_.bytes().mid(bound.offset, records.back().end() - bound.offset);
  if (before.type == SheetType::Worksheet && before.tabSelected != now.tabSelected) {
    patchWindow(out.bytes, bound.offset, records, now.tabSelected);
  }
  // INDEX holds stream offsets (of DEFCOLWIDTH and of each DBCELL): they move with the sheet.
  for (const Rec& r : records) {
    if (r.id != rec::kIndex || r.size < 16) continue;
    for (uint32_t at = 12; at + 4 <= r.size; at += 4) {
      if (at == 12 && le32(stream_.body(r) + 12) == 0) continue;
      const uint32_t slot = r.offset - bound.offset + 4 + at;
      const uint32_t value = le32(stream_.body(r) + at);
      const uint32_t relative = value - bound.offset;
      for (int b = 0; b < 4; ++b) out.bytes[slot + uint32_t(b)] = char(relative >> (8 * b));
      out.offsetSlots.push_back(slot);
    }
    break;
  }
  return out;
}

SheetStream Updater::editedSheet(size_t index, const std::vector<Rec>& records,
                                 const std::set<Position>& edited, const Sheet& sheet,
                                 bool columnsChanged) {
  // Where the cell table lies: from its first record to its last, at the sheet's own level.
  size_t tableFirst = records.size(), tableLast = 0, dimensions = records.size();
  int depth = 0;
  bool inCell = false;  // the record before belongs to the cell table
  for (size_t i = 0; i < records.size(); ++i) {
    const uint16_t r = records[i].id;
    if (r == rec::kBof) ++depth;
    if (r == rec::kEof) --depth;
    if (depth != 1) continue;
    if (r == rec::kDimensions && dimensions == records.size()) dimensions = i;
    inCell = isCellRecord(r) || r == rec::kRow || r == rec::kDbCell || (inCell && followsCell(r));
    if (inCell) {
      tableFirst = std::min(tableFirst, i);
      tableLast = i + 1;
    }
  }
  if (tableFirst == records.size()) {
    if (dimensions == records.size()) {
      throw Malformed(QStringLiteral("the sheet \"%1\" has no DIMENSIONS record").arg(sheet.name));
    }
    tableFirst = tableLast = dimensions + 1;
  }

  std::map<int, QByteArray> rows;
  for (size_t i = tableFirst; i < tableLast; ++i) {
    if (records[i].id == rec::kRow && records[i].size >= 6) {
      rows[le16(stream_.body(records[i]))] = stream_.whole(records[i]);
    }
  }
  std::map<Position, const Cell*> now;
  for (const Cell& c : sheet.cells) now[{c.row, c.col}] = &c;

  // Cells keep the order the file has them in within a row: where a writer stored a cell twice,
  // the later record is the one readers take, and it stays the later one.
  std::map<int, std::vector<CellUnit>> byRow;
  std::map<int, std::pair<int, int>> extent;
  auto keep = [&](int row, int first, int last, const QByteArray& bytes) {
    byRow[row].push_back({row, first, bytes});
    auto [it, added] = extent.emplace(row, std::make_pair(first, last));
    if (!added) {
      it->second.first = std::min(it->second.first, first);
      it->second.second = std::max(it->second.second, last);
    }
  };
  for (const Unit& u : cellUnits(records, tableFirst, tableLast)) {
    bool touched = false;
    for (int c = u.first; c <= u.last && !touched; ++c) touched = edited.count({u.row, c}) > 0;
    if (!touched) {
      keep(u.row, u.first, u.last, u.records);
      continue;
    }
    if (u.kind == rec::kFormula) {
      const auto* p = reinterpret_cast<const uint8_t*>(u.records.constData());
      const qsizetype next = 4 + le16(p + 2);
      const uint16_t following = next + 2 <= u.records.size() ? le16(p + next) : 0;
      if (following == rec::kSharedFormula || following == rec::kArray ||
          following == rec::kTable) {
        throw Unwritable(QStringLiteral("the cell in row %1, column %2 of the sheet \"%3\" holds "
                                        "the formula that other cells share; this program cannot "
                                        "replace it in an .xls")
                             .arg(u.row + 1)
                             .arg(u.first + 1)
                             .arg(sheet.name));
      }
    }
    if (u.kind == rec::kMulRk || u.kind == rec::kMulBlank) {
      // The run is split into single cells; the edited ones are written anew below.
      const auto* p = reinterpret_cast<const uint8_t*>(u.records.constData()) + 4;
      const int step = u.kind == rec::kMulRk ? 6 : 2;
      for (int c = u.first; c <= u.last; ++c) {
        if (edited.count({u.row, c})) continue;
        const uint8_t* item = p + 4 + step * (c - u.first);
        Body b;
        b.u16(unsigned(u.row)).u16(unsigned(c)).u16(le16(item));
        if (u.kind == rec::kMulRk) b.u32(le32(item + 2));
        keep(u.row, c, c, recordBytes(u.kind == rec::kMulRk ? rec::kRk : rec::kBlank, b.bytes()));
      }
    }
  }
  std::map<int, std::vector<CellUnit>> kept = byRow;
  byRow.clear();
  for (const Position& p : edited) {
    const auto it = now.find(p);
    if (it != now.end()) keep(p.first, p.second, p.second, newCellRecords(*it->second));
  }
  // New cells go before the first kept cell to their right.
  for (auto& [row, cells] : byRow) {
    std::vector<CellUnit>& line = kept[row];
    for (CellUnit& c : cells) {
      const auto at =
          std::find_if(line.begin(), line.end(), [&](const CellUnit& k) { return k.col > c.col; });
      line.insert(at, std::move(c));
    }
  }
  std::vector<CellUnit> units;
  for (auto& [row, line] : kept) {
    for (CellUnit& c : line) units.push_back(std::move(c));
  }
  for (auto& [row, record] : rows) {
    if (const auto e = extent.find(row); e != extent.end()) {
      setRowExtent(record, e->second.first, e->second.second);
    }
  }
  for (const auto& [row, span] : extent) {
    if (!rows.count(row)) rows[row] = rowRecord(row, span.first, span.second);
  }
  const CellTable table = writeCellTable(std::move(rows), units);

  // The used block grows to take in the new cells.
  Range used = original_.sheets[index].dimension;
  for (const CellUnit& u : units) {
    const int last = extent[u.row].second;
    if (used.lastRow < used.firstRow) used = {u.row, u.row, u.col, last};
    used.firstRow = std::min(used.firstRow, u.row);
    used.lastRow = std::max(used.lastRow, u.row);
    used.firstCol = std::min(used.firstCol, u.col);
    used.lastCol = std::max(used.lastCol, last);
  }
  const bool empty = used.lastRow < used.firstRow;

  SheetStream out;
  RecordWriter w;
  uint32_t indexAt = 0, defColWidth = 0;
  bool hasIndex = false, windowDone = false, columnsWritten = false;
  depth = 0;
  inCell = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const Rec& r = records[i];
    if (i == tableFirst) {
      const uint32_t at = w.pos();
      w.raw(table.bytes);
      if (hasIndex) {
        for (size_t b = 0; b < table.dbCells.size(); ++b) {
          const uint32_t slot = indexAt + 16 + uint32_t(4 * b);
          w.patch32(slot, at + table.dbCells[b]);
          out.offsetSlots.push_back(slot);
        }
      }
    }
    if (r.id == rec::kBof) ++depth;
    const bool own = depth == 1;
    if (r.id == rec::kEof) --depth;
    if (i >= tableFirst && i < tableLast && own) {
      // Records that some writers leave among the cells keep their place after the table.
      inCell = isCellRecord(r.id) || r.id == rec::kRow || r.id == rec::kDbCell ||
               (inCell && followsCell(r.id));
      if (inCell) continue;
    }
    if (own && r.id == rec::kIndex && !hasIndex) {
      hasIndex = true;
      indexAt = w.pos() + 4;
      Body b;
      b.u32(r.size >= 4 ? le32(stream_.body(r)) : 0);
      b.u32(empty ? 0 : uint32_t(used.firstRow)).u32(empty ? 0 : uint32_t(used.lastRow + 1));
      b.u32(0);
      for (size_t k = 0; k < table.dbCells.size(); ++k) b.u32(0);
      w.record(rec::kIndex, b);
      continue;
    }
    if (own && r.id == rec::kDefColWidth && !defColWidth) defColWidth = w.pos();
    if (own && columnsChanged && (r.id == rec::kColInfo || r.id == rec::kDimensions)) {
      // Changed widths replace the old COLINFO records where the first of them was.
      if (!columnsWritten) {
        const SheetContext context{[this](int xf) { return fileXf(xf); },
                                   [this](const QString& text) { return sharedString(text); }};
        writeColumns(w, sheet, context);
        columnsWritten = true;
      }
      if (r.id == rec::kColInfo) continue;
    }
    if (own && r.id == rec::kDimensions) {
      Body b;
      b.u32(empty ? 0 : uint32_t(used.firstRow)).u32(empty ? 0 : uint32_t(used.lastRow + 1));
      b.u16(empty ? 0 : unsigned(used.firstCol)).u16(empty ? 0 : unsigned(used.lastCol + 1));
      b.u16(0);
      w.record(rec::kDimensions, b);
      continue;
    }
    const uint32_t at = w.pos();
    w.raw(stream_.whole(r));
    if (own && r.id == rec::kWindow2 && !windowDone && r.size >= 2) {
      windowDone = true;
      QByteArray& bytes = w.bytes();
      uint16_t flags = le16(reinterpret_cast<const uint8_t*>(bytes.constData()) + at + 4);
      flags = sheet.tabSelected ? (flags | 0x0600) : (flags & ~0x0600);
      bytes[at + 4] = char(flags & 0xFF);
      bytes[at + 5] = char(flags >> 8);
    }
  }
  if (tableFirst >= records.size()) w.raw(table.bytes);
  if (hasIndex) {
    w.patch32(indexAt + 12, defColWidth);
    if (defColWidth) out.offsetSlots.push_back(indexAt + 12);
  }
  out.bytes = w.bytes();
  return out;
}

}  // namespace excel::xls::update
