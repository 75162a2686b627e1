#include "excel/xls/xls_update.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "excel/xls/biff_cells.h"
#include "excel/xls/biff_records.h"
#include "excel/xls/biff_strings.h"
#include "excel/xls/biff_writer.h"
#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_file.h"
#include "excel/xls/compound_writer.h"
#include "excel/xls/write_xls.h"

namespace excel::xls {

namespace {

namespace id {
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kIndex = 0x020B;
constexpr uint16_t kDbCell = 0x00D7;
constexpr uint16_t kRow = 0x0208;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kDefColWidth = 0x0055;
constexpr uint16_t kColInfo = 0x007D;
constexpr uint16_t kWindow2 = 0x023E;
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kArray = 0x0221;
constexpr uint16_t kSharedFormula = 0x04BC;
constexpr uint16_t kTable = 0x0236;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kMulBlank = 0x00BE;
constexpr uint16_t kFont = 0x0031;
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kExtSst = 0x00FF;
constexpr uint16_t kExternSheet = 0x0017;
constexpr uint16_t kSupBook = 0x01AE;
constexpr uint16_t kName = 0x0018;
constexpr uint16_t kTabId = 0x013D;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kPrecision = 0x000E;
}  // namespace id

// A record of the original stream.
struct Rec {
  uint16_t id = 0;
  uint32_t offset = 0;  // of its header
  uint16_t size = 0;
  uint32_t end() const { return offset + 4 + size; }
};

bool isCellRecord(uint16_t r) {
  switch (r) {
    case id::kFormula:
    case 0x0203:  // NUMBER
    case 0x027E:  // RK
    case id::kMulRk:
    case id::kMulBlank:
    case 0x00FD:  // LABELSST
    case 0x0204:  // LABEL
    case 0x00D6:  // RSTRING
    case 0x0205:  // BOOLERR
    case 0x0201:  // BLANK
      return true;
    default:
      return false;
  }
}

// Records that belong to the cell record before them.
bool followsCell(uint16_t r) {
  return r == id::kString || r == id::kArray || r == id::kSharedFormula || r == id::kTable ||
         r == id::kContinue;
}

class Stream {
 public:
  explicit Stream(const QByteArray& bytes) : bytes_(bytes) {}

  const QByteArray& bytes() const { return bytes_; }
  const uint8_t* body(const Rec& r) const {
    return reinterpret_cast<const uint8_t*>(bytes_.constData()) + r.offset + 4;
  }
  QByteArray whole(const Rec& r) const { return bytes_.mid(r.offset, 4 + r.size); }
  QByteArray bodyBytes(const Rec& r) const { return bytes_.mid(r.offset + 4, r.size); }

  // The record at `offset`; Malformed when it runs past the end of the stream.
  Rec at(uint32_t offset) const {
    if (uint64_t(offset) + 4 > uint64_t(bytes_.size())) {
      throw Malformed(QStringLiteral("the workbook stream ends inside a record"));
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bytes_.constData()) + offset;
    Rec r{le16(p), offset, le16(p + 2)};
    if (r.end() > uint64_t(bytes_.size())) {
      throw Malformed(QStringLiteral("the workbook stream ends inside a record"));
    }
    return r;
  }

  // The records of the substream that begins at `offset` with a BOF, up to its EOF, nested
  // substreams included.
  std::vector<Rec> substream(uint32_t offset) const {
    std::vector<Rec> records;
    int depth = 0;
    uint32_t pos = offset;
    do {
      const Rec r = at(pos);
      if (r.id == id::kBof) ++depth;
      if (r.id == id::kEof) --depth;
      records.push_back(r);
      pos = r.end();
    } while (depth > 0 && pos + 4 <= uint32_t(bytes_.size()));
    if (depth > 0) throw Malformed(QStringLiteral("a sheet of the workbook has no end"));
    return records;
  }

 private:
  const QByteArray& bytes_;
};

// A unit of the cell table of an edited sheet: a cell, or a run of cells of a MULRK or
// MULBLANK record, with the records that follow it.
struct Unit {
  int row = 0, first = 0, last = 0;
  uint16_t kind = 0;
  QByteArray records;
};

using Position = std::pair<int, int>;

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

QByteArray recordBytes(uint16_t type, const QByteArray& body) {
  RecordWriter w;
  w.record(type, body);
  return w.bytes();
}

auto fontKey(const Font& f) {
  return std::make_tuple(f.name, f.heightPoints, f.bold, f.italic, f.strikeout, f.underline,
                         f.colorIndex, f.escapement);
}

// Where the last of `count` strings of a shared string table ends: the part (the SST body or
// one of its CONTINUE bodies) and the position in it. Strings added after an old table go
// there, so that bytes some writers leave after the last string are not read as a string.
std::pair<size_t, qsizetype> endOfStrings(const std::vector<QByteArray>& parts, size_t count) {
  size_t part = 0;
  qsizetype pos = 8;  // after the two counts
  auto avail = [&] { return parts[part].size() - pos; };
  auto nextPart = [&] {
    do {
      ++part;
      pos = 0;
    } while (part < parts.size() && parts[part].isEmpty());
    return part < parts.size();
  };
  auto byte = [&]() -> int {
    while (avail() <= 0) {
      if (!nextPart()) throw Malformed(QStringLiteral("the shared string table is cut short"));
    }
    return uint8_t(parts[part][pos++]);
  };
  auto skip = [&](uint64_t n) {
    while (n > 0) {
      while (avail() <= 0) {
        if (!nextPart()) throw Malformed(QStringLiteral("the shared string table is cut short"));
      }
      const uint64_t step = std::min<uint64_t>(n, uint64_t(avail()));
      pos += qsizetype(step);
      n -= step;
    }
  };
  for (size_t i = 0; i < count; ++i) {
    uint32_t chars = uint32_t(byte());
    chars |= uint32_t(byte()) << 8;
    const int flags = byte();
    uint32_t runs = 0, extra = 0;
    if (flags & 0x08) runs = uint32_t(byte()) | (uint32_t(byte()) << 8);
    if (flags & 0x04) {
      for (int b = 0; b < 4; ++b) extra |= uint32_t(byte()) << (8 * b);
    }
    int unit = (flags & 0x01) ? 2 : 1;
    while (chars > 0) {
      if (avail() <= 0 || (unit == 2 && avail() == 1)) {
        if (!nextPart()) throw Malformed(QStringLiteral("the shared string table is cut short"));
        unit = (byte() & 0x01) ? 2 : 1;
        continue;
      }
      const uint32_t take = std::min<uint32_t>(chars, uint32_t(avail() / unit));
      pos += qsizetype(take) * unit;
      chars -= take;
    }
    skip(uint64_t(runs) * 4 + extra);
  }
  return {part, pos};
}

class Updater {
 public:
  Updater(const QByteArray& workbook, const Workbook& original, const Workbook& current,
          const std::vector<int>& sources)
      : stream_(workbook), original_(original), current_(current), sources_(sources) {}

  QByteArray run();

 private:
  void readGlobals();
  void planSheetOrder();
  SheetStream originalSheet(size_t index);
  SheetStream editedSheet(size_t index, const std::vector<Rec>& records,
                          const std::set<Position>& edited, const Sheet& sheet,
                          bool columnsChanged);
  std::vector<Unit> cellUnits(const std::vector<Rec>& records, size_t first, size_t last);
  void patchWindow(QByteArray& bytes, uint32_t base, const std::vector<Rec>& records,
                   bool selected);
  QByteArray newCellRecords(const Cell& cell);
  int fileXf(int xf);
  int fileFont(int font);
  uint32_t sharedString(const QString& text);
  QByteArray writeGlobals(std::vector<uint32_t>& offsetSlots);
  void remapSheets(const Rec& r, QByteArray& record);

  Stream stream_;
  const Workbook& original_;
  const Workbook& current_;
  const std::vector<int>& sources_;

  std::vector<Rec> globals_;
  struct Bound {
    Rec record;
    uint32_t offset = 0;
    bool hasSubstream = false;
  };
  std::vector<Bound> bounds_;    // original BOUNDSHEETs, in order
  std::vector<int> newIndexOf_;  // original sheet -> position in the new tab order
  bool reordered_ = false;
  bool windowPatched_ = false;

  // What the edits add to the globals.
  std::vector<QString> strings_;  // the original shared strings, then the new ones
  size_t originalStringCount_ = 0;
  std::map<QString, uint32_t> stringIndex_;
  uint32_t newReferences_ = 0;
  int fontRecords_ = 0;  // FONT records in the file, old and new
  std::vector<QByteArray> newFonts_;
  std::map<int, int> fontMap_;  // current font -> file index
  std::vector<QByteArray> newFormats_;
  std::set<int> formatIds_;
  std::vector<QByteArray> newXfs_;
  std::map<int, int> xfMap_;  // current XF -> file index of an added XF
};

void Updater::readGlobals() {
  uint32_t pos = 0;
  for (;;) {
    const Rec r = stream_.at(pos);
    if (pos == 0 && r.id != id::kBof) throw Malformed(QStringLiteral("the workbook has no BOF"));
    globals_.push_back(r);
    pos = r.end();
    if (r.id == id::kEof) break;
  }
  for (size_t i = 0; i < globals_.size(); ++i) {
    const Rec& r = globals_[i];
    if (r.id == id::kBoundSheet && r.size >= 6) {
      Bound b{r, le32(stream_.body(r))};
      b.hasSubstream =
          b.offset + 4 <= uint32_t(stream_.bytes().size()) && stream_.at(b.offset).id == id::kBof;
      bounds_.push_back(b);
    } else if (r.id == id::kFont) {
      ++fontRecords_;
    } else if (r.id == id::kFormat && r.size >= 2) {
      formatIds_.insert(le16(stream_.body(r)));
    } else if (r.id == id::kSst) {
      RecordStream records(stream_.bytes());
      records.seek(r.offset);
      const Record sst = records.next();
      strings_ = readSharedStrings(withContinuations(sst, records));
      originalStringCount_ = strings_.size();
      for (size_t s = 0; s < strings_.size(); ++s) stringIndex_.emplace(strings_[s], uint32_t(s));
    }
  }
  if (bounds_.size() != original_.sheets.size()) {
    throw Malformed(QStringLiteral("the workbook's list of sheets changed while it was open"));
  }
}

void Updater::planSheetOrder() {
  newIndexOf_.assign(bounds_.size(), -1);
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i] >= 0) newIndexOf_[size_t(sources_[i])] = int(i);
  }
  for (size_t j = 0; j < newIndexOf_.size(); ++j) {
    if (newIndexOf_[j] < 0) {
      throw Unwritable(QStringLiteral("the sheet \"%1\" was removed, which this program cannot "
                                      "write into the .xls it came from")
                           .arg(original_.sheets[j].name));
    }
    if (newIndexOf_[j] != int(j)) reordered_ = true;
  }
}

uint32_t Updater::sharedString(const QString& text) {
  ++newReferences_;
  auto [it, added] = stringIndex_.emplace(text, uint32_t(strings_.size()));
  if (added) strings_.push_back(text);
  return it->second;
}

int Updater::fileFont(int font) {
  if (font < 0 || font >= int(current_.fonts.size())) return 0;
  if (auto it = fontMap_.find(font); it != fontMap_.end()) return it->second;
  const Font& f = current_.fonts[size_t(font)];
  for (size_t i = 0; i < original_.fonts.size(); ++i) {
    if (fontKey(original_.fonts[i]) == fontKey(f)) {
      return fontMap_[font] = i < 4 ? int(i) : int(i) + 1;
    }
  }
  // The file has no font 4: the index after four fonts is 5.
  const int index = fontRecords_ < 4 ? fontRecords_ : fontRecords_ + 1;
  ++fontRecords_;
  newFonts_.push_back(recordBytes(id::kFont, fontBody(f)));
  return fontMap_[font] = index;
}

int Updater::fileXf(int xf) {
  const int count = int(original_.xfs.size());
  if (xf >= 0 && xf < count && !original_.xfs[size_t(xf)].isStyle) return xf;
  // The default format of a new cell is the workbook's default cell format.
  if (xf <= 0 && count > 15 && !original_.xfs[15].isStyle) return 15;
  if (auto it = xfMap_.find(xf); it != xfMap_.end()) return it->second;
  const Xf format =
      xf >= 0 && xf < int(current_.xfs.size()) ? current_.xfs[size_t(xf)] : current_.xfs.at(0);
  const auto code = current_.formats.find(format.formatIndex);
  if (code != current_.formats.end() && !formatIds_.count(format.formatIndex)) {
    Body b;
    b.u16(unsigned(format.formatIndex)).string(code->second, 2);
    newFormats_.push_back(recordBytes(id::kFormat, b.bytes()));
    formatIds_.insert(format.formatIndex);
  }
  if (count + int(newXfs_.size()) >= 4050) {
    throw Unwritable(QStringLiteral("the workbook has more cell formats than an .xls holds"));
  }
  newXfs_.push_back(recordBytes(id::kXf, xfBody(format, fileFont(format.fontIndex), false)));
  return xfMap_[xf] = count + int(newXfs_.size()) - 1;
}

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
    if (r.id == id::kMulRk || r.id == id::kMulBlank) u.last = le16(p + r.size - 2);
    units.push_back(u);
  }
  return units;
}

void Updater::patchWindow(QByteArray& bytes, uint32_t base, const std::vector<Rec>& records,
                          bool selected) {
  int depth = 0;
  for (const Rec& r : records) {
    if (r.id == id::kBof) ++depth;
    if (r.id == id::kEof) --depth;
    if (depth != 1 || r.id != id::kWindow2 || r.size < 2) continue;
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
    if (r.id != id::kIndex || r.size < 16) continue;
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
    if (r == id::kBof) ++depth;
    if (r == id::kEof) --depth;
    if (depth != 1) continue;
    if (r == id::kDimensions && dimensions == records.size()) dimensions = i;
    inCell = isCellRecord(r) || r == id::kRow || r == id::kDbCell || (inCell && followsCell(r));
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
    if (records[i].id == id::kRow && records[i].size >= 6) {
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
    if (u.kind == id::kFormula) {
      const auto* p = reinterpret_cast<const uint8_t*>(u.records.constData());
      const qsizetype next = 4 + le16(p + 2);
      const uint16_t following = next + 2 <= u.records.size() ? le16(p + next) : 0;
      if (following == id::kSharedFormula || following == id::kArray || following == id::kTable) {
        throw Unwritable(QStringLiteral("the cell in row %1, column %2 of the sheet \"%3\" holds "
                                        "the formula that other cells share; this program cannot "
                                        "replace it in an .xls")
                             .arg(u.row + 1)
                             .arg(u.first + 1)
                             .arg(sheet.name));
      }
    }
    if (u.kind == id::kMulRk || u.kind == id::kMulBlank) {
      // The run is split into single cells; the edited ones are written anew below.
      const auto* p = reinterpret_cast<const uint8_t*>(u.records.constData()) + 4;
      const int step = u.kind == id::kMulRk ? 6 : 2;
      for (int c = u.first; c <= u.last; ++c) {
        if (edited.count({u.row, c})) continue;
        const uint8_t* item = p + 4 + step * (c - u.first);
        Body b;
        b.u16(unsigned(u.row)).u16(unsigned(c)).u16(le16(item));
        if (u.kind == id::kMulRk) b.u32(le32(item + 2));
        keep(u.row, c, c, recordBytes(u.kind == id::kMulRk ? 0x027E : 0x0201, b.bytes()));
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
    if (r.id == id::kBof) ++depth;
    const bool own = depth == 1;
    if (r.id == id::kEof) --depth;
    if (i >= tableFirst && i < tableLast && own) {
      // Records that some writers leave among the cells keep their place after the table.
      inCell = isCellRecord(r.id) || r.id == id::kRow || r.id == id::kDbCell ||
               (inCell && followsCell(r.id));
      if (inCell) continue;
    }
    if (own && r.id == id::kIndex && !hasIndex) {
      hasIndex = true;
      indexAt = w.pos() + 4;
      Body b;
      b.u32(r.size >= 4 ? le32(stream_.body(r)) : 0);
      b.u32(empty ? 0 : uint32_t(used.firstRow)).u32(empty ? 0 : uint32_t(used.lastRow + 1));
      b.u32(0);
      for (size_t k = 0; k < table.dbCells.size(); ++k) b.u32(0);
      w.record(id::kIndex, b);
      continue;
    }
    if (own && r.id == id::kDefColWidth && !defColWidth) defColWidth = w.pos();
    if (own && columnsChanged && (r.id == id::kColInfo || r.id == id::kDimensions)) {
      // Changed widths replace the old COLINFO records where the first of them was.
      if (!columnsWritten) {
        const SheetContext context{[this](int xf) { return fileXf(xf); },
                                   [this](const QString& text) { return sharedString(text); }};
        writeColumns(w, sheet, context);
        columnsWritten = true;
      }
      if (r.id == id::kColInfo) continue;
    }
    if (own && r.id == id::kDimensions) {
      Body b;
      b.u32(empty ? 0 : uint32_t(used.firstRow)).u32(empty ? 0 : uint32_t(used.lastRow + 1));
      b.u16(empty ? 0 : unsigned(used.firstCol)).u16(empty ? 0 : unsigned(used.lastCol + 1));
      b.u16(0);
      w.record(id::kDimensions, b);
      continue;
    }
    const uint32_t at = w.pos();
    w.raw(stream_.whole(r));
    if (own && r.id == id::kWindow2 && !windowDone && r.size >= 2) {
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

// Sheet numbers in the globals follow the tab order: when sheets are added before others,
// the numbers that EXTERNSHEET, NAME, TABID and the internal SUPBOOK hold are brought along.
void Updater::remapSheets(const Rec& r, QByteArray& record) {
  auto* body = reinterpret_cast<uint8_t*>(record.data()) + 4;
  auto set16 = [&](uint32_t at, unsigned v) {
    body[at] = uint8_t(v & 0xFF);
    body[at + 1] = uint8_t(v >> 8);
  };
  const int total = int(current_.sheets.size());
  if (r.id == id::kSupBook && r.size == 4 && le16(body + 2) == 0x0401) {
    set16(0, unsigned(total));
  } else if (r.id == id::kName && r.size >= 10 && reordered_) {
    const int itab = le16(body + 8);
    if (itab > 0 && itab <= int(newIndexOf_.size())) set16(8, unsigned(newIndexOf_[itab - 1] + 1));
  } else if (r.id == id::kPrecision && r.size >= 2) {
    // Precision as displayed, as the workbook now has it.
    if ((le16(body) != 0) != current_.fullPrecision) set16(0, current_.fullPrecision ? 1 : 0);
  } else if (r.id == id::kWindow1 && r.size >= 18 && !windowPatched_) {
    // The first window is the workbook's; its active tab follows the model.
    windowPatched_ = true;
    const int active = original_.activeSheet >= 0 && original_.activeSheet < int(newIndexOf_.size())
                           ? newIndexOf_[size_t(original_.activeSheet)]
                           : -1;
    if (active != current_.activeSheet) {
      set16(10, unsigned(current_.activeSheet));
      set16(14, 1);
    }
    const int first = le16(body + 12);
    if (reordered_ && first < int(newIndexOf_.size()))
      set16(12, unsigned(newIndexOf_[size_t(first)]));
  }
}

QByteArray Updater::writeGlobals(std::vector<uint32_t>& offsetSlots) {
  RecordWriter out;
  uint32_t lastFont = 0, lastFormat = 0, lastXf = 0;
  for (size_t i = 0; i < globals_.size(); ++i) {
    if (globals_[i].id == id::kFont) lastFont = uint32_t(i);
    if (globals_[i].id == id::kFormat) lastFormat = uint32_t(i);
    if (globals_[i].id == id::kXf) lastXf = uint32_t(i);
  }
  if (!lastFormat) lastFormat = lastFont;
  bool sheetsWritten = false;
  bool sstSeen = false;
  int selfSupBook = -1, supBooks = 0;
  uint32_t sstStart = 0, oldSstStart = 0;
  std::vector<SstPosition> added;
  offsetSlots.assign(current_.sheets.size(), 0);
  for (size_t i = 0; i < globals_.size(); ++i) {
    const Rec& r = globals_[i];
    if (r.id == id::kBoundSheet) {
      if (sheetsWritten) continue;
      sheetsWritten = true;
      for (size_t s = 0; s < current_.sheets.size(); ++s) {
        const Sheet& sheet = current_.sheets[s];
        const int source = sources_[s];
        QByteArray record;
        if (source >= 0) {
          const Bound& b = bounds_[size_t(source)];
          const Sheet& before = original_.sheets[size_t(source)];
          if (before.name == sheet.name && before.visibility == sheet.visibility) {
            record = stream_.whole(b.record);
          } else {
            Body body;
            body.u32(b.offset).u8(unsigned(sheet.visibility)).u8(stream_.body(b.record)[5]);
            body.string(sheet.name, 1);
            record = recordBytes(id::kBoundSheet, body.bytes());
          }
        } else {
          Body body;
          body.u32(0).u8(unsigned(sheet.visibility)).u8(0).string(sheet.name, 1);
          record = recordBytes(id::kBoundSheet, body.bytes());
        }
        offsetSlots[s] = out.pos() + 4;
        out.raw(record);
      }
      continue;
    }
    if (r.id == id::kSupBook) {
      if (r.size == 4 && le16(stream_.body(r) + 2) == 0x0401) selfSupBook = supBooks;
      ++supBooks;
    }
    if (r.id == id::kEof && !sstSeen && strings_.size() > 0) {
      writeSharedStrings(out, strings_, newReferences_);
    }
    if (r.id == id::kSst) {
      sstSeen = true;
      oldSstStart = r.offset;
      sstStart = out.pos();
      std::vector<Rec> parts{r};
      while (i + 1 < globals_.size() && globals_[i + 1].id == id::kContinue) {
        parts.push_back(globals_[++i]);
      }
      if (strings_.size() == originalStringCount_) {
        for (const Rec& part : parts) out.raw(stream_.whole(part));
        continue;
      }
      std::vector<QByteArray> bodies;
      for (const Rec& part : parts) bodies.push_back(stream_.bodyBytes(part));
      if (bodies[0].size() < 8) throw Malformed(QStringLiteral("the SST record is too short"));
      const auto [endPart, endPos] = endOfStrings(bodies, originalStringCount_);
      auto* p = reinterpret_cast<uint8_t*>(bodies[0].data());
      const uint32_t total = le32(p) + newReferences_;
      const uint32_t unique = uint32_t(strings_.size());
      for (int b = 0; b < 4; ++b) {
        p[b] = uint8_t(total >> (8 * b));
        p[4 + b] = uint8_t(unique >> (8 * b));
      }
      // The old strings stay where they are; the new ones go on from the end of the last one.
      for (size_t k = 0; k < endPart; ++k) out.record(parts[k].id, bodies[k]);
      SstWriter more(out, parts[endPart].id, bodies[endPart].left(endPos));
      for (size_t k = originalStringCount_; k < strings_.size(); ++k) {
        added.push_back(more.add(strings_[k]));
      }
      more.finish();
      continue;
    }
    if (r.id == id::kExtSst && sstSeen && r.size >= 2) {
      // The index's positions move with the table; new strings get buckets of their own.
      QByteArray body = stream_.bodyBytes(r);
      auto* p = reinterpret_cast<uint8_t*>(body.data());
      const uint32_t perBucket = std::max<uint32_t>(1, le16(p));
      uint32_t buckets = 0;
      for (qsizetype at = 2; at + 8 <= body.size(); at += 8, ++buckets) {
        const uint32_t moved = le32(p + at) - oldSstStart + sstStart;
        for (int b = 0; b < 4; ++b) p[at + b] = uint8_t(moved >> (8 * b));
      }
      for (size_t k = originalStringCount_; k < strings_.size(); ++k) {
        if (k % perBucket != 0 || k / perBucket < buckets) continue;
        if (body.size() + 8 > kMaxRecordBody) break;
        const SstPosition& pos = added[k - originalStringCount_];
        Body bucket;
        bucket.u32(pos.streamOffset).u16(pos.recordOffset).u16(0);
        body.append(bucket.bytes());
      }
      out.record(id::kExtSst, body);
      continue;
    }
    QByteArray record = stream_.whole(r);
    if (r.id == id::kExternSheet && reordered_ && r.size >= 2) {
      auto* body = reinterpret_cast<uint8_t*>(record.data()) + 4;
      const int count = le16(body);
      for (int x = 0; x < count && 2 + 6 * x + 6 <= r.size; ++x) {
        uint8_t* xti = body + 2 + 6 * x;
        if (le16(xti) != selfSupBook) continue;
        for (int e = 0; e < 2; ++e) {
          const int16_t tab = int16_t(le16(xti + 2 + 2 * e));
          if (tab < 0 || tab >= int(newIndexOf_.size())) continue;
          const unsigned moved = unsigned(newIndexOf_[size_t(tab)]);
          xti[2 + 2 * e] = uint8_t(moved & 0xFF);
          xti[3 + 2 * e] = uint8_t(moved >> 8);
        }
      }
    } else if (r.id == id::kTabId && current_.sheets.size() != bounds_.size()) {
      const uint8_t* p = stream_.body(r);
      std::vector<unsigned> ids(current_.sheets.size(), 0);
      unsigned next = 0;
      for (uint32_t at = 0; at + 2 <= r.size; at += 2)
        next = std::max<unsigned>(next, le16(p + at));
      for (size_t s = 0; s < current_.sheets.size(); ++s) {
        const int source = sources_[s];
        ids[s] = source >= 0 && uint32_t(2 * source + 2) <= r.size ? le16(p + 2 * source) : ++next;
      }
      Body b;
      for (unsigned tab : ids) b.u16(tab);
      record = recordBytes(id::kTabId, b.bytes());
    } else {
      remapSheets(r, record);
    }
    out.raw(record);
    if (i == lastFont) {
      for (const QByteArray& f : newFonts_) out.raw(f);
    }
    if (i == lastFormat) {
      for (const QByteArray& f : newFormats_) out.raw(f);
    }
    if (i == lastXf) {
      for (const QByteArray& x : newXfs_) out.raw(x);
    }
  }
  return out.bytes();
}

QByteArray Updater::run() {
  readGlobals();
  planSheetOrder();
  // Sheets first, so that the globals know the strings and formats the edits add.
  std::vector<SheetStream> originals(bounds_.size());
  for (size_t j = 0; j < bounds_.size(); ++j) {
    if (bounds_[j].hasSubstream) originals[j] = originalSheet(j);
  }
  std::vector<SheetStream> added(current_.sheets.size());
  const SheetContext context{[this](int xf) { return fileXf(xf); },
                             [this](const QString& text) { return sharedString(text); }};
  for (size_t s = 0; s < current_.sheets.size(); ++s) {
    if (sources_[s] >= 0) continue;
    if (current_.sheets[s].type != SheetType::Worksheet) {
      throw Unwritable(
          QStringLiteral("the added sheet \"%1\" is not a worksheet").arg(current_.sheets[s].name));
    }
    added[s] = writeWorksheet(current_.sheets[s], context);
  }
  std::vector<uint32_t> slots;
  RecordWriter out;
  out.raw(writeGlobals(slots));
  // The sheets keep the order of their substreams; added sheets follow them.
  std::vector<size_t> order;
  for (size_t j = 0; j < bounds_.size(); ++j) order.push_back(j);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return bounds_[a].offset < bounds_[b].offset; });
  for (size_t j : order) {
    const size_t s = size_t(newIndexOf_[j]);
    if (!bounds_[j].hasSubstream) {
      out.patch32(slots[s], bounds_[j].offset);
      continue;
    }
    out.patch32(slots[s], out.pos());
    originals[j].rebase(out.pos());
    out.raw(originals[j].bytes);
  }
  for (size_t s = 0; s < current_.sheets.size(); ++s) {
    if (sources_[s] >= 0) continue;
    out.patch32(slots[s], out.pos());
    added[s].rebase(out.pos());
    out.raw(added[s].bytes);
  }
  return out.bytes();
}

}  // namespace

QByteArray updateXls(const QByteArray& file, const Workbook& original, const Workbook& current,
                     const std::vector<int>& sources) {
  CompoundFile container(file);
  CompoundNode root = container.readTree();
  CompoundNode* workbook = root.child(QStringLiteral("Workbook"));
  if (!workbook || workbook->storage) {
    throw Unwritable(QStringLiteral("the file holds no Excel 97-2003 workbook stream"));
  }
  workbook->data = paddedWorkbookStream(Updater(workbook->data, original, current, sources).run());
  return writeCompoundFile(root);
}

}  // namespace excel::xls
