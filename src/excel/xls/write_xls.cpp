/*
 * Builds BIFF8 streams: a worksheet substream from a model Sheet, and a whole new workbook made of
 * globals followed by its worksheets. writeWorksheet turns each cell into a record through a
 * SheetContext. The context maps model formats to file XF indices and adds texts to a shared
 * string table, so every sheet has to be written before the globals whose SST lists those strings.
 * Fields of a sheet that hold stream offsets are first written relative to the sheet's own start
 * and listed in offsetSlots; rebase adds the sheet's final position once the globals and the
 * sheets before it are laid out. NewWorkbookWriter ties these together and patches each BOUNDSHEET
 * offset as it appends a sheet.
 */
#include "excel/xls/write_xls.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "excel/xls/biff_cells.h"
#include "excel/xls/biff_writer.h"
#include "excel/xls/record_types.h"

namespace excel::xls {

namespace {

// The cell formats that Excel keeps before the first cell format: the Normal style (0), the
// outline level styles (1-14), the default cell format (15) and the Comma, Comma [0],
// Currency, Currency [0] and Percent styles (16-20).
constexpr int kStyleXfCount = 21;
constexpr int kDefaultCellXf = 15;

// A BOF record body; this file passes kind 0x0005 for the globals substream and 0x0010 for each
// worksheet.
QByteArray bofBody(uint16_t kind) {
  Body b;
  // BIFF8, built by Excel 2003's build number, as files that Excel 2003 writes say.
  b.u16(0x0600).u16(kind).u16(0x18AF).u16(0x07CD).u32(0x000100C1).u32(0x00000406);
  return b.bytes();
}

// The body of a record that holds a single 16-bit value, as most of the settings records below do.
Body small(unsigned value) {
  Body b;
  b.u16(value);
  return b;
}

// Rows and columns come in zero-based and are reported one-based, so a cell at row index 65536 is
// named as row 65537. Rows are checked before columns, so a cell beyond both limits is reported by
// its row.
void checkCell(const Sheet& sheet, int row, int col) {
  if (row >= kXlsMaxRows) {
    throw Unwritable(QStringLiteral("the sheet \"%1\" uses row %2, beyond the 65,536 rows of an "
                                    ".xls workbook: save it as .xlsx")
                         .arg(sheet.name)
                         .arg(row + 1));
  }
  if (col >= kXlsMaxColumns) {
    throw Unwritable(QStringLiteral("the sheet \"%1\" uses column %2, beyond the 256 columns of "
                                    "an .xls workbook: save it as .xlsx")
                         .arg(sheet.name)
                         .arg(col + 1));
  }
}

}  // namespace

// Writes one COLINFO per ColumnInfo, in the model's order. A range that starts past column 255 is
// dropped, and one that runs past it is cut to end at 255. The width is stored in 1/256 of a
// character, rounded and kept in 0..65535: 8.43 characters gives lround(2158.08) = 2158. Every
// record gets the custom width flag, plus the hidden flag when the column is hidden.
void writeColumns(RecordWriter& out, const Sheet& sheet, const SheetContext& context) {
  for (const ColumnInfo& c : sheet.columns) {
    if (c.firstCol >= kXlsMaxColumns) continue;
    Body b;
    b.u16(unsigned(c.firstCol)).u16(unsigned(std::min(c.lastCol, kXlsMaxColumns - 1)));
    b.u16(unsigned(std::clamp(std::lround(c.widthChars * 256), 0L, 65535L)));
    b.u16(unsigned(context.xf(c.xf)));
    b.u16((c.hidden ? 0x0001 : 0) | 0x0002);  // custom width
    b.u16(0);
    out.record(rec::kColInfo, b);
  }
}

namespace {

// Builds one unit per model cell, in the sheet's order, each holding its row, its column and the
// full bytes of its cell record. Text cells go through context.sharedString, so this call adds
// their texts to the workbook's table and counts a reference for each one, repeats included.
std::vector<CellUnit> cellUnits(const Sheet& sheet, const SheetContext& context) {
  std::vector<CellUnit> units;
  units.reserve(sheet.cells.size());
  for (const Cell& c : sheet.cells) {
    const int xf = context.xf(c.xf);
    QByteArray bytes;
    switch (c.type) {
      case CellType::Number:
        bytes = numberCell(c.row, c.col, xf, c.number);
        break;
      case CellType::Text:
        bytes = sharedStringCell(c.row, c.col, xf, context.sharedString(c.text));
        break;
      case CellType::Boolean:
        bytes = booleanCell(c.row, c.col, xf, c.boolean);
        break;
      case CellType::Error:
        bytes = errorCell(c.row, c.col, xf, c.errorCode);
        break;
      case CellType::Blank:
        bytes = blankCell(c.row, c.col, xf);
        break;
    }
    units.push_back({c.row, c.col, bytes});
  }
  return units;
}

// Writes WINDOW2 and then one SELECTION record.
void writeWindow(RecordWriter& out, const Sheet& sheet) {
  Body w;
  // Grid lines, headers, zeros, default header colour, outline symbols; selected and shown
  // when this is the active sheet.
  w.u16(0x00B6 | (sheet.tabSelected ? 0x0600 : 0)).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0);
  out.record(rec::kWindow2, w);

  // Clamping keeps every position inside the sheet and inside the 16-bit row and 8-bit column
  // fields written below.
  const auto clampRow = [](int r) { return unsigned(std::clamp(r, 0, kXlsMaxRows - 1)); };
  const auto clampCol = [](int c) { return unsigned(std::clamp(c, 0, kXlsMaxColumns - 1)); };
  // Ranges whose last row or column comes before the first are dropped; when none is left, the
  // selection is the active cell alone.
  std::vector<Range> refs;
  for (const Range& r : sheet.selection) {
    if (r.lastRow >= r.firstRow && r.lastCol >= r.firstCol) refs.push_back(r);
  }
  if (refs.empty())
    refs.push_back({sheet.activeRow, sheet.activeRow, sheet.activeCol, sheet.activeCol});
  // At most 1000 ranges are kept, so the body is at most 9 + 6 × 1000 = 6009 bytes.
  refs.resize(std::min<size_t>(refs.size(), 1000));
  // The active range is the first one that holds the active cell, or 0 when none does: with ranges
  // A1:B2 and D4:D9 and the active cell D5, it is 1.
  unsigned active = 0;
  for (size_t i = 0; i < refs.size(); ++i) {
    const Range& r = refs[i];
    if (sheet.activeRow >= r.firstRow && sheet.activeRow <= r.lastRow &&
        sheet.activeCol >= r.firstCol && sheet.activeCol <= r.lastCol) {
      active = unsigned(i);
      break;
    }
  }
  Body s;
  s.u8(3).u16(clampRow(sheet.activeRow)).u16(clampCol(sheet.activeCol)).u16(active);
  s.u16(unsigned(refs.size()));
  // Each range takes two 16-bit rows and two 8-bit columns, the six bytes counted above.
  for (const Range& r : refs) {
    s.u16(clampRow(r.firstRow)).u16(clampRow(r.lastRow)).u8(clampCol(r.firstCol));
    s.u8(clampCol(r.lastCol));
  }
  out.record(rec::kSelection, s);
}

// Splits the merged blocks into MERGEDCELLS records of at most 1026 ranges each, since 2 + 8 ×
// 1026 = 8210 bytes is the body of a full one. For example, 2100 blocks give records of 1026, 1026
// and 48. A sheet without merges gets no record.
void writeMerges(RecordWriter& out, const Sheet& sheet) {
  constexpr size_t kPerRecord = 1026;  // what fits in one record body
  for (size_t first = 0; first < sheet.merged.size(); first += kPerRecord) {
    const size_t last = std::min(sheet.merged.size(), first + kPerRecord);
    Body b;
    b.u16(unsigned(last - first));
    for (size_t i = first; i < last; ++i) {
      const Range& r = sheet.merged[i];
      b.u16(unsigned(r.firstRow)).u16(unsigned(r.lastRow)).u16(unsigned(r.firstCol));
      b.u16(unsigned(r.lastCol));
    }
    out.record(rec::kMergedCells, b);
  }
}

// The settings records that Excel writes at the top of every worksheet: calculation,
// printing and the default row height.
void writeSheetSettings(RecordWriter& out) {
  out.record(rec::kCalcMode, small(1));  // automatic
  out.record(rec::kCalcCount, small(100));
  out.record(rec::kRefMode, small(1));    // A1
  out.record(rec::kIteration, small(0));  // off
  Body delta;
  // DELTA holds an 8-byte floating-point value, unlike the 16-bit settings around it.
  delta.f64(0.001);
  out.record(rec::kDelta, delta);
  out.record(rec::kSaveRecalc, small(1));
  out.record(rec::kPrintHeaders, small(0));
  out.record(rec::kPrintGridlines, small(0));
  out.record(rec::kGridSet, small(1));
  Body guts;
  guts.u16(0).u16(0).u16(0).u16(0);
  out.record(rec::kGuts, guts);  // no outline
  Body height;
  height.u16(0).u16(0x00FF);
  out.record(rec::kDefaultRowHeight, height);
  out.record(rec::kWsBool, small(0x04C1));
  out.record(rec::kHCenter, small(0));
  out.record(rec::kVCenter, small(0));
  Body setup;
  // Paper, scale 100, first page 1, fit 1x1, no printer settings kept, margins 0.5 in.
  setup.u16(0).u16(100).u16(1).u16(1).u16(1).u16(0x0004).u16(0).u16(0).f64(0.5).f64(0.5);
  setup.u16(1);
  out.record(rec::kSetup, setup);
}

}  // namespace

// Reads each slot as a little-endian 32-bit value, adds base and writes the sum back in place,
// wrapping modulo 2^32: a slot holding 120 in a sheet placed at 5000 ends up holding 5120. Every
// slot must start at least four bytes before the end of bytes. A second call adds base again.
void SheetStream::rebase(uint32_t base) {
  for (uint32_t slot : offsetSlots) {
    auto* p = reinterpret_cast<uint8_t*>(bytes.data()) + slot;
    const uint32_t v =
        uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    const uint32_t moved = v + base;
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(moved >> (8 * i));
  }
}

// Checks each cell's position, and the length of each text cell counted in UTF-16 units of the
// QString. Merged blocks are checked by their last row and column only.
void checkLimits(const Sheet& sheet) {
  for (const Cell& c : sheet.cells) {
    checkCell(sheet, c.row, c.col);
    if (c.type == CellType::Text && c.text.size() > kXlsMaxTextLength) {
      throw Unwritable(QStringLiteral("the text in row %1, column %2 of the sheet \"%3\" is longer "
                                      "than the 32,767 characters of an .xls cell")
                           .arg(c.row + 1)
                           .arg(c.col + 1)
                           .arg(sheet.name));
    }
  }
  for (const Range& r : sheet.merged) checkCell(sheet, r.lastRow, r.lastCol);
}

// checkLimits runs first, so a sheet that cannot be written throws before any of its texts reach
// the shared string table. The cell table is built before any record is written because the INDEX
// record needs one slot per DBCELL in it.
SheetStream writeWorksheet(const Sheet& sheet, const SheetContext& context) {
  checkLimits(sheet);
  const CellTable table = writeCellTable({}, cellUnits(sheet, context));
  SheetStream result;
  RecordWriter out;
  out.record(rec::kBof, bofBody(0x0010));

  const Range& dim = sheet.dimension;
  // A dimension whose last row or column comes before its first marks an empty sheet, which is
  // written as all zeros. Otherwise the last row and column are written one past the end: A1:C10
  // gives rows 0 to 10 and columns 0 to 3.
  const bool empty = dim.lastRow < dim.firstRow || dim.lastCol < dim.firstCol;
  Body index;
  // INDEX body: a zero, the first row, the row after the last, then at byte 12 a slot for the
  // position of DEFCOLWIDTH and from byte 16 one zero per DBCELL, all patched below.
  index.u32(0).u32(empty ? 0 : uint32_t(dim.firstRow)).u32(empty ? 0 : uint32_t(dim.lastRow + 1));
  index.u32(0);
  for (size_t i = 0; i < table.dbCells.size(); ++i) index.u32(0);
  // Adding four skips the record header, so indexAt is where the INDEX body starts.
  const uint32_t indexAt = out.pos() + 4;
  out.record(rec::kIndex, index);
  writeSheetSettings(out);
  // The settings end where DEFCOLWIDTH begins, so the current position is that record's offset,
  // counted from the sheet's start until rebase moves it.
  out.patch32(indexAt + 12, out.pos());
  result.offsetSlots.push_back(indexAt + 12);
  // The default width is rounded and kept in 0..255: 8.43 becomes 8.
  out.record(rec::kDefColWidth,
             small(unsigned(std::clamp(std::lround(sheet.defaultColumnWidth), 0L, 255L))));
  writeColumns(out, sheet, context);
  Body d;
  d.u32(empty ? 0 : uint32_t(dim.firstRow)).u32(empty ? 0 : uint32_t(dim.lastRow + 1));
  d.u16(empty ? 0 : unsigned(dim.firstCol)).u16(empty ? 0 : unsigned(dim.lastCol + 1)).u16(0);
  out.record(rec::kDimensions, d);
  // The DBCELL positions from writeCellTable count from the start of the table's bytes, so adding
  // tableAt turns them into sheet offsets.
  const uint32_t tableAt = out.pos();
  out.raw(table.bytes);
  for (size_t i = 0; i < table.dbCells.size(); ++i) {
    const uint32_t slot = indexAt + 16 + uint32_t(4 * i);
    out.patch32(slot, tableAt + table.dbCells[i]);
    result.offsetSlots.push_back(slot);
  }
  writeWindow(out, sheet);
  writeMerges(out, sheet);
  out.record(rec::kEof, QByteArray());
  result.bytes = out.bytes();
  return result;
}

// Height is stored in twentieths of a point and kept in 20..8191, so 11 points gives 220. Bold
// maps to weight 700 and anything else to 400. Italic and strikeout take the bits 0x02 and 0x08.
// Names longer than 255 characters are cut.
QByteArray fontBody(const Font& font) {
  Body b;
  b.u16(unsigned(std::clamp(std::lround(font.heightPoints * 20), 20L, 8191L)));
  b.u16((font.italic ? 0x02 : 0) | (font.strikeout ? 0x08 : 0));
  b.u16(unsigned(font.colorIndex)).u16(font.bold ? 700 : 400).u16(unsigned(font.escapement));
  // Family unknown; a font whose name is not Latin is a Chinese (GB2312) font.
  b.u8(unsigned(font.underline)).u8(0).u8(fitsLatin1(font.name) ? 0 : 134).u8(0);
  b.string(font.name.left(255), 1);
  return b.bytes();
}

// The fields, in order: font and number format, the type word, then alignment, wrap and vertical
// alignment packed in one byte. Rotation, indent with shrink and reading order, and the attribute
// byte at offset 9 follow. Last come two words of borders and fill, and the fill colours. Each
// field is masked to its bit width, so an out-of-range value loses its high bits instead of
// spilling into its neighbours.
QByteArray xfBody(const Xf& xf, int fileFont, bool style) {
  Body b;
  b.u16(unsigned(fileFont)).u16(unsigned(xf.formatIndex));
  b.u16(style ? 0xFFF5 : 0x0001);  // locked; a style has no parent, a cell format has Normal
  b.u8(unsigned((xf.hAlign & 0x07) | (xf.wrap ? 0x08 : 0) | ((xf.vAlign & 0x07) << 4)));
  b.u8(unsigned(xf.rotation));
  b.u8(unsigned((xf.indent & 0x0F) | (xf.shrink ? 0x10 : 0) | ((xf.readingOrder & 3) << 6)));
  // A cell format sets every attribute itself rather than taking it from the style.
  b.u8(style ? 0x00 : 0xFC);
  // A side with a line gets colour index 8 and a side without one gets 0. Line styles take four
  // bits per side; with only a left line of style 1 the first word is 1 | 8 << 16 = 0x00080001.
  const auto colorOf = [](int line) { return line != 0 ? 8u : 0u; };  // black lines
  b.u32(uint32_t(xf.borderLeft & 0x0F) | (uint32_t(xf.borderRight & 0x0F) << 4) |
        (uint32_t(xf.borderTop & 0x0F) << 8) | (uint32_t(xf.borderBottom & 0x0F) << 12) |
        (colorOf(xf.borderLeft) << 16) | (colorOf(xf.borderRight) << 23));
  b.u32(colorOf(xf.borderTop) | (colorOf(xf.borderBottom) << 7) |
        (uint32_t(xf.fillPattern & 0x3F) << 26));
  // With no fill pattern the foreground colour is 64 whatever patternColor holds; the background
  // is always 65, stored from bit 7 up.
  const unsigned fore = xf.fillPattern == 0 ? 64 : unsigned(xf.patternColor & 0x7F);
  b.u16(fore | (65u << 7));
  return b.bytes();
}

QByteArray paddedWorkbookStream(QByteArray stream) {
  constexpr qsizetype kMiniCutoff = 4096;
  // Appends zero bytes after the stream's last record up to 4096 bytes: a 3000-byte stream gains
  // 1096 zeros, and one of 4096 bytes or more comes back unchanged.
  if (stream.size() < kMiniCutoff) stream.append(kMiniCutoff - stream.size(), '\0');
  return stream;
}

namespace {

// The number formats whose codes depend on the locale: Excel writes a FORMAT record for each
// of them in every workbook, and its file format expects at least these eight.
const std::map<int, const char*>& localeFormats() {
  // Built once, on first use, and shared by every later call.
  static const std::map<int, const char*> formats = {
      {5, "\"$\"#,##0_);\\(\"$\"#,##0\\)"},
      {6, "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
      {7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
      {8, "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
      {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
      {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
      {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
      {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"}};
  return formats;
}

// Writes one new workbook from book, which it holds by reference and which must outlive it. Its
// string table fills while the sheets are written and is emitted with the globals afterwards.
class NewWorkbookWriter {
 public:
  explicit NewWorkbookWriter(const Workbook& book) : book_(book) {}

  QByteArray write() {
    // The first cell format becomes the default one among the 21 records every workbook has;
    // each other one takes a record of its own.
    const int records = kStyleXfCount + int(book_.xfs.size()) - 1;
    // Each model format after the first adds one record. With 4050 records at most, the model may
    // hold up to 4050 - 21 + 1 = 4030 formats, the number the message gives.
    if (records > kXlsMaxXfRecords) {
      throw Unwritable(QStringLiteral("the workbook has %1 cell formats, more than the %2 an "
                                      ".xls holds: save it as .xlsx")
                           .arg(book_.xfs.size())
                           .arg(kXlsMaxXfRecords - kStyleXfCount + 1));
    }
    // The sheets reach the workbook only through this context, which maps their formats and
    // collects their texts into this writer.
    const SheetContext context{[this](int xf) { return fileXf(xf); },
                               [this](const QString& text) { return sharedString(text); }};
    std::vector<SheetStream> sheets;
    // A sheet that is not a worksheet throws before the globals are written.
    for (const Sheet& sheet : book_.sheets) {
      if (sheet.type != SheetType::Worksheet) {
        throw Unwritable(QStringLiteral("the sheet \"%1\" is not a worksheet, and only "
                                        "worksheets can be saved as .xls: save it as .xlsx")
                             .arg(sheet.name));
      }
      sheets.push_back(writeWorksheet(sheet, context));
    }
    RecordWriter out;
    // The globals come first in the stream, so each sheet's position is known only after they are
    // written. Each BOUNDSHEET offset is then patched to where its sheet starts, and the sheet's
    // own offsets are moved by the same amount.
    std::vector<uint32_t> offsetAt = writeGlobals(out);
    for (size_t i = 0; i < sheets.size(); ++i) {
      out.patch32(offsetAt[i], out.pos());
      sheets[i].rebase(out.pos());
      out.raw(sheets[i].bytes);
    }
    return out.bytes();
  }

 private:
  // Model format 0 and any index outside the model become the default cell format 15. Model format
  // i from 1 on becomes 21 + i - 1, the order in which writeFormatting writes them: model 1 is
  // file XF 21 and model 5 is 25.
  int fileXf(int xf) const {
    if (xf <= 0 || xf >= int(book_.xfs.size())) return kDefaultCellXf;
    return kStyleXfCount + xf - 1;
  }

  // The file skips font index 4, so model fonts 0 to 3 keep their numbers and later ones move up
  // by one: model font 4 is file font 5.
  int fileFont(int font) const { return font < 4 ? font : font + 1; }

  // Returns the index of text in first-seen order and counts every call as a reference. The texts
  // a, b, a get 0, 1, 0, giving three references and two unique strings.
  uint32_t sharedString(const QString& text) {
    ++references_;
    auto [it, added] = stringIndex_.emplace(text, uint32_t(strings_.size()));
    if (added) strings_.push_back(text);
    return it->second;
  }

  std::vector<uint32_t> writeGlobals(RecordWriter& out);
  void writeFormatting(RecordWriter& out);

  const Workbook& book_;
  std::vector<QString> strings_;
  std::map<QString, uint32_t> stringIndex_;
  uint32_t references_ = 0;
};

// Writes the fonts, the FORMAT records, the 21 style-area XFs, the model's other cell formats and
// the STYLE records, in that order, so that XF indices match what fileXf hands out.
void NewWorkbookWriter::writeFormatting(RecordWriter& out) {
  std::vector<Font> fonts = book_.fonts;
  // A model without fonts gets Arial; a model with fewer than four fonts is padded with copies of
  // the first, so the file always has at least four.
  if (fonts.empty()) fonts.push_back(Font{QStringLiteral("Arial")});
  while (fonts.size() < 4) fonts.push_back(fonts[0]);
  for (const Font& f : fonts) out.record(rec::kFont, fontBody(f));

  // Locale formats go in first and any model format with the same number replaces them; the map
  // then writes them in ascending number order.
  std::map<int, QString> formats;
  for (const auto& [number, code] : localeFormats()) formats[number] = QString::fromUtf8(code);
  for (const auto& [number, code] : book_.formats) formats[number] = code;
  for (const auto& [number, code] : formats) {
    Body b;
    b.u16(unsigned(number)).string(code, 2);
    out.record(rec::kFormat, b);
  }

  // XF 15 takes model format 0 with its own font, while the Normal style takes the same attributes
  // with font 0.
  const Xf normal = book_.xfs.empty() ? Xf{} : book_.xfs[0];
  Xf styleNormal = normal;
  styleNormal.fontIndex = 0;
  for (int i = 0; i < kStyleXfCount; ++i) {
    if (i == kDefaultCellXf) {
      out.record(rec::kXf, xfBody(normal, fileFont(normal.fontIndex), false));
      continue;
    }
    Xf style;
    // Style XFs 16 to 20 carry number formats 43, 41, 44, 42 and 9; the outline styles carry
    // format 0.
    style.formatIndex = i == 16 ? 43 : i == 17 ? 41 : i == 18 ? 44 : i == 19 ? 42 : i == 20 ? 9 : 0;
    QByteArray body = xfBody(i == 0 ? styleNormal : style, 0, true);
    // The outline and number styles define only what they change from Normal.
    if (i != 0) body[9] = char(i > 15 ? 0xF8 : 0xF4);
    out.record(rec::kXf, body);
  }
  for (size_t i = 1; i < book_.xfs.size(); ++i) {
    const Xf& xf = book_.xfs[i];
    // A font index outside the written fonts falls back to font 0.
    const int font = xf.fontIndex >= 0 && xf.fontIndex < int(fonts.size()) ? xf.fontIndex : 0;
    out.record(rec::kXf, xfBody(xf, fileFont(font), false));
  }
  // Built-in styles: Normal, Comma, Comma [0], Currency, Currency [0], Percent.
  const int styles[][2] = {{0, 0}, {16, 3}, {17, 6}, {18, 4}, {19, 7}, {20, 5}};
  for (const auto& s : styles) {
    Body b;
    // Each STYLE record names an XF with the built-in flag 0x8000 set, then the built-in style
    // number, then 0xFF as its level byte.
    b.u16(0x8000u | unsigned(s[0])).u8(unsigned(s[1])).u8(0xFF);
    out.record(rec::kStyle, b);
  }
}

// Writes the globals and returns, for each sheet, the position of its BOUNDSHEET offset field. The
// field still holds zero until write patches it.
std::vector<uint32_t> NewWorkbookWriter::writeGlobals(RecordWriter& out) {
  out.record(rec::kBof, bofBody(0x0005));
  out.record(rec::kInterfaceHdr, small(1200));
  Body mms;
  mms.u8(0).u8(0);
  out.record(rec::kMms, mms);
  out.record(rec::kInterfaceEnd, QByteArray());
  Body access;
  access.string(QStringLiteral("Tabulo"), 2);
  while (access.size() < 112) access.u8(0x20);
  out.record(rec::kWriteAccess, access);
  out.record(rec::kCodePage, small(1200));  // UTF-16
  out.record(rec::kDsf, small(0));
  Body tabs;
  // Tab ids run 1, 2, 3 and so on, one per sheet in book order.
  for (size_t i = 0; i < book_.sheets.size(); ++i) tabs.u16(unsigned(i + 1));
  out.record(rec::kTabId, tabs);
  out.record(rec::kFnGroupCount, small(14));
  out.record(rec::kWindowProtect, small(0));
  out.record(rec::kProtect, small(0));
  out.record(rec::kPassword, small(0));
  out.record(rec::kProt4Rev, small(0));
  out.record(rec::kProt4RevPass, small(0));
  Body window;
  window.u16(0x01E0).u16(0x005A).u16(0x3FCF).u16(0x2A4E).u16(0x0038);
  // A negative active sheet is written as the first one.
  window.u16(unsigned(std::max(0, book_.activeSheet))).u16(0).u16(1).u16(0x0258);
  out.record(rec::kWindow1, window);
  out.record(rec::kBackup, small(0));
  out.record(rec::kHideObj, small(0));
  out.record(rec::kDateMode, small(book_.date1904 ? 1 : 0));
  out.record(rec::kPrecision, small(book_.fullPrecision ? 1 : 0));
  out.record(rec::kRefreshAll, small(0));
  out.record(rec::kBookBool, small(0));
  writeFormatting(out);
  out.record(rec::kUsesElfs, small(0));
  std::vector<uint32_t> offsets;
  for (const Sheet& sheet : book_.sheets) {
    // Sheet names are checked only here, after every sheet substream has already been built.
    if (sheet.name.isEmpty() || sheet.name.size() > 31) {
      throw Unwritable(QStringLiteral("the sheet name \"%1\" is empty or longer than 31 "
                                      "characters")
                           .arg(sheet.name));
    }
    // Adding four skips the record header, so the slot is the first four bytes of the body, which
    // hold the sheet's stream offset.
    offsets.push_back(out.pos() + 4);
    Body b;
    b.u32(0).u8(unsigned(sheet.visibility)).u8(0).string(sheet.name, 1);
    out.record(rec::kBoundSheet, b);
  }
  Body country;
  country.u16(1).u16(86);
  out.record(rec::kCountry, country);
  // The table goes last, once every sheet has added its texts; references_ gives the total number
  // of cells that point into it.
  writeSharedStrings(out, strings_, references_);
  out.record(rec::kEof, QByteArray());
  return offsets;
}

}  // namespace

// Each call uses a writer of its own, so no strings carry over between workbooks.
QByteArray writeNewBiffStream(const Workbook& book) {
  return NewWorkbookWriter(book).write();
}

}  // namespace excel::xls
