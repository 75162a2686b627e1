#include "excel/xls/biff_sheet.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "excel/xls/biff_cells.h"
#include "excel/xls/biff_strings.h"

namespace excel::xls {

namespace {

constexpr int kMaxNesting = 16;
constexpr int kLastColumn = 255;
constexpr int kDefaultPane = 3;  // the top-left pane, the only one of a window without splits

struct PaneSelection {
  int pane = kDefaultPane;
  int activeRow = 0, activeCol = 0;
  std::vector<Range> blocks;
};

class SheetReader {
 public:
  SheetReader(RecordStream& stream, const Globals& globals, Sheet& sheet)
      : stream_(stream), globals_(globals), sheet_(sheet) {}

  size_t read(size_t offset);

 private:
  void handle(const Record& record);
  void cellRecord(const Record& record);
  Cell& addCell(int row, int col, int xf, CellType type);
  void formula(const Record& record);
  QString formulaString();
  void mulRk(const Record& record);
  void mulBlank(const Record& record);
  void boolErr(const Record& record);
  void labelSst(const Record& record);
  void mergedCells(const Record& record);
  void colInfo(const Record& record);
  void dimensions(const Record& record);
  void selection(const Record& record);
  void finish();

  RecordStream& stream_;
  const Globals& globals_;
  Sheet& sheet_;
  bool window2Seen_ = false;
  int activePane_ = kDefaultPane;
  std::vector<PaneSelection> selections_;
};

size_t SheetReader::read(size_t offset) {
  stream_.seek(offset);
  const Record bof = stream_.next();
  if (bof.id != rec::kBof || bof.offset != offset) {
    throw Malformed(QStringLiteral("the workbook is damaged: the sheet \"%1\" does not begin "
                                   "where the workbook says")
                        .arg(sheet_.name));
  }
  int depth = 1;
  while (depth > 0) {
    const Record record = stream_.next();
    if (record.id == rec::kBof) {
      if (++depth > kMaxNesting) {
        throw Malformed(QStringLiteral("the workbook is damaged: substreams nested too deep"));
      }
    } else if (record.id == rec::kEof) {
      --depth;
    } else if (depth == 1) {
      handle(record);
    }
  }
  finish();
  return stream_.pos();
}

void SheetReader::handle(const Record& record) {
  // A chart sheet may cache its series as cell records; those are not cells of a sheet.
  const bool hasCells = sheet_.type == SheetType::Worksheet || sheet_.type == SheetType::Macro;
  if (!hasCells && record.id != rec::kWindow2) return;
  switch (record.id) {
    case rec::kNumber:
    case rec::kRk:
    case rec::kLabel:
    case rec::kRString:
    case rec::kBlank:
      cellRecord(record);
      break;
    case rec::kLabelSst:
      labelSst(record);
      break;
    case rec::kFormula:
      formula(record);
      break;
    case rec::kMulRk:
      mulRk(record);
      break;
    case rec::kMulBlank:
      mulBlank(record);
      break;
    case rec::kBoolErr:
      boolErr(record);
      break;
    case rec::kMergedCells:
      mergedCells(record);
      break;
    case rec::kColInfo:
      colInfo(record);
      break;
    case rec::kDimensions:
      dimensions(record);
      break;
    case rec::kSelection:
      selection(record);
      break;
    case rec::kDefColWidth:
      sheet_.defaultColumnWidth = record.cursor("DEFCOLWIDTH").u16();
      break;
    case rec::kStandardWidth:
      sheet_.standardWidthChars = record.cursor("STANDARDWIDTH").u16() / 256.0;
      break;
    case rec::kPane: {
      ByteCursor c = record.cursor("PANE");
      c.skip(8);  // split position and first visible cell
      activePane_ = c.u8();
      break;
    }
    case rec::kWindow2:
      if (!window2Seen_) {
        sheet_.tabSelected = (record.cursor("WINDOW2").u16() & 0x0200) != 0;
        window2Seen_ = true;
      }
      break;
    default:
      break;
  }
}

Cell& SheetReader::addCell(int row, int col, int xf, CellType type) {
  Cell cell;
  cell.row = row;
  cell.col = col;
  cell.xf = xf < int(globals_.book.xfs.size()) ? xf : 0;
  cell.type = type;
  sheet_.cells.push_back(std::move(cell));
  return sheet_.cells.back();
}

// The records of one cell that hold a number, a text or only a format.
void SheetReader::cellRecord(const Record& record) {
  ByteCursor c = record.cursor("cell");
  const int row = c.u16(), col = c.u16(), xf = c.u16();
  switch (record.id) {
    case rec::kNumber:
      addCell(row, col, xf, CellType::Number).number = c.f64();
      break;
    case rec::kRk:
      addCell(row, col, xf, CellType::Number).number = fromRk(c.u32());
      break;
    case rec::kLabel:
    case rec::kRString: {
      QString text = readUnicodeString(c, 2);
      addCell(row, col, xf, CellType::Text).text = std::move(text);
      break;
    }
    default:
      addCell(row, col, xf, CellType::Blank);
      break;
  }
}

void SheetReader::labelSst(const Record& record) {
  ByteCursor c = record.cursor("LABELSST");
  const int row = c.u16(), col = c.u16(), xf = c.u16();
  const uint32_t index = c.u32();
  const std::vector<QString>& strings = globals_.sharedStrings;
  if (index >= strings.size()) {
    throw Malformed(QStringLiteral("the workbook is damaged: a cell of the sheet \"%1\" refers to "
                                   "shared string %2, but the table holds %3")
                        .arg(sheet_.name)
                        .arg(index)
                        .arg(strings.size()));
  }
  addCell(row, col, xf, CellType::Text).text = strings[index];
}

// A formula cell keeps the result of its last calculation: a number, or a marker for a
// string (in the STRING record that follows), a boolean, an error or an empty string.
void SheetReader::formula(const Record& record) {
  ByteCursor c = record.cursor("FORMULA");
  const int row = c.u16(), col = c.u16(), xf = c.u16();
  const uint8_t* value = c.take(8);
  Cell* cell = nullptr;
  if (le16(value + 6) != 0xFFFF) {
    cell = &addCell(row, col, xf, CellType::Number);
    cell->number = leDouble(value);
  } else {
    switch (value[0]) {
      case 0x00: {
        QString text = formulaString();
        cell = &addCell(row, col, xf, CellType::Text);
        cell->text = std::move(text);
        break;
      }
      case 0x01:
        cell = &addCell(row, col, xf, CellType::Boolean);
        cell->boolean = value[2] != 0;
        break;
      case 0x02:
        cell = &addCell(row, col, xf, CellType::Error);
        cell->errorCode = value[2];
        break;
      case 0x03:
        cell = &addCell(row, col, xf, CellType::Text);
        break;
      default:
        cell = &addCell(row, col, xf, CellType::Blank);
        break;
    }
  }
  cell->isFormula = true;
}

// The STRING record after a formula with a text result; shared-formula, array and table
// records may stand between them.
QString SheetReader::formulaString() {
  uint16_t id = stream_.peekId();
  while (id == rec::kSharedFormula || id == rec::kArray || id == rec::kTable) {
    stream_.next();
    id = stream_.peekId();
  }
  if (id != rec::kString) return {};
  const Record record = stream_.next();
  ContinuedReader reader(withContinuations(record, stream_), "STRING");
  return readUnicodeString(reader, 2);
}

void SheetReader::mulRk(const Record& record) {
  ByteCursor c = record.cursor("MULRK");
  const int row = c.u16(), first = c.u16();
  const size_t count = c.remaining() / 6;
  for (size_t i = 0; i < count; ++i) {
    const int xf = c.u16();
    addCell(row, first + int(i), xf, CellType::Number).number = fromRk(c.u32());
  }
}

void SheetReader::mulBlank(const Record& record) {
  ByteCursor c = record.cursor("MULBLANK");
  const int row = c.u16(), first = c.u16();
  if (c.remaining() < 2) return;
  const size_t count = c.remaining() / 2 - 1;  // the last column closes the record
  for (size_t i = 0; i < count; ++i) addCell(row, first + int(i), c.u16(), CellType::Blank);
}

void SheetReader::boolErr(const Record& record) {
  ByteCursor c = record.cursor("BOOLERR");
  const int row = c.u16(), col = c.u16(), xf = c.u16();
  const uint8_t value = c.u8();
  if (c.u8() != 0) {
    addCell(row, col, xf, CellType::Error).errorCode = value;
  } else {
    addCell(row, col, xf, CellType::Boolean).boolean = value != 0;
  }
}

void SheetReader::mergedCells(const Record& record) {
  ByteCursor c = record.cursor("MERGEDCELLS");
  const size_t count = std::min<size_t>(c.u16(), c.remaining() / 8);
  for (size_t i = 0; i < count; ++i) {
    Range range;
    range.firstRow = c.u16();
    range.lastRow = c.u16();
    range.firstCol = c.u16();
    range.lastCol = c.u16();
    if (range.firstRow <= range.lastRow && range.firstCol <= range.lastCol) {
      sheet_.merged.push_back(range);
    }
  }
}

void SheetReader::colInfo(const Record& record) {
  ByteCursor c = record.cursor("COLINFO");
  ColumnInfo info;
  info.firstCol = c.u16();
  // Excel writes 256 as the last column of a block that runs to the sheet's edge.
  info.lastCol = std::min<int>(c.u16(), kLastColumn);
  info.widthChars = c.u16() / 256.0;
  const int xf = c.u16();
  info.xf = xf < int(globals_.book.xfs.size()) ? xf : 0;
  info.hidden = (c.u16() & 0x0001) != 0;
  if (info.firstCol <= info.lastCol) sheet_.columns.push_back(info);
}

void SheetReader::dimensions(const Record& record) {
  ByteCursor c = record.cursor("DIMENSIONS");
  const auto clampInt = [](uint32_t v) { return int(std::min<uint32_t>(v, INT_MAX)); };
  Range& d = sheet_.dimension;
  d.firstRow = clampInt(c.u32());
  d.lastRow = clampInt(c.u32()) - 1;
  d.firstCol = c.u16();
  d.lastCol = int(c.u16()) - 1;
  if (d.lastRow < d.firstRow || d.lastCol < d.firstCol) d = Range{};
}

void SheetReader::selection(const Record& record) {
  ByteCursor c = record.cursor("SELECTION");
  PaneSelection s;
  s.pane = c.u8();
  s.activeRow = c.u16();
  s.activeCol = c.u16();
  c.skip(2);  // which block holds the active cell
  const size_t count = std::min<size_t>(c.u16(), c.remaining() / 6);
  for (size_t i = 0; i < count; ++i) {
    Range range;
    range.firstRow = c.u16();
    range.lastRow = c.u16();
    range.firstCol = c.u8();
    range.lastCol = c.u8();
    s.blocks.push_back(range);
  }
  selections_.push_back(std::move(s));
}

void SheetReader::finish() {
  const PaneSelection* chosen = selections_.empty() ? nullptr : &selections_.front();
  for (const PaneSelection& s : selections_) {
    if (s.pane == activePane_) chosen = &s;
  }
  if (chosen) {
    sheet_.activeRow = chosen->activeRow;
    sheet_.activeCol = chosen->activeCol;
    sheet_.selection = chosen->blocks;
  }
  // Cells come in row order from every writer we know; sort anyway, and keep the last record
  // for a position that is written twice, as Excel does when it loads such a file.
  std::vector<Cell>& cells = sheet_.cells;
  const auto before = [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  };
  if (!std::is_sorted(cells.begin(), cells.end(), before)) {
    std::stable_sort(cells.begin(), cells.end(), before);
  }
  const auto samePlace = [](const Cell& a, const Cell& b) {
    return a.row == b.row && a.col == b.col;
  };
  size_t kept = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (kept > 0 && samePlace(cells[kept - 1], cells[i])) {
      cells[kept - 1] = std::move(cells[i]);
    } else {
      if (kept != i) cells[kept] = std::move(cells[i]);
      ++kept;
    }
  }
  cells.erase(cells.begin() + std::ptrdiff_t(kept), cells.end());
}

}  // namespace

size_t readSheet(RecordStream& stream, size_t offset, const Globals& globals, Sheet& sheet) {
  return SheetReader(stream, globals, sheet).read(offset);
}

}  // namespace excel::xls
