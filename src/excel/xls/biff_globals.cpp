#include "excel/xls/biff_globals.h"

#include "excel/xls/biff_strings.h"

namespace excel::xls {

namespace {

// Font index 4 is never written: XFs count it, so indices past it are one too high.
constexpr int kMissingFont = 4;
constexpr int kNoParent = 0xFFF;

Font readFont(const Record& record) {
  ByteCursor c = record.cursor("FONT");
  Font font;
  font.heightPoints = c.u16() / 20.0;
  const uint16_t flags = c.u16();
  font.italic = (flags & 0x02) != 0;
  font.strikeout = (flags & 0x08) != 0;
  font.colorIndex = c.u16();
  font.bold = c.u16() >= 700;
  font.escapement = c.u16();
  font.underline = c.u8();
  c.skip(3);  // family, character set, reserved
  font.name = readUnicodeString(c, 1);
  return font;
}

Xf readXf(const Record& record) {
  ByteCursor c = record.cursor("XF");
  Xf xf;
  xf.fontIndex = c.u16();
  xf.formatIndex = c.u16();
  const uint16_t kind = c.u16();
  xf.isStyle = (kind & 0x0004) != 0;
  const int parent = kind >> 4;
  xf.parent = (xf.isStyle || parent == kNoParent) ? -1 : parent;
  const uint8_t align = c.u8();
  xf.hAlign = align & 0x07;
  xf.wrap = (align & 0x08) != 0;
  xf.vAlign = (align >> 4) & 0x07;
  xf.rotation = c.u8();
  const uint8_t indent = c.u8();
  xf.indent = indent & 0x0F;
  xf.shrink = (indent & 0x10) != 0;
  xf.readingOrder = (indent >> 6) & 0x03;
  c.skip(1);  // which attributes differ from the parent
  const uint32_t borders = c.u32();
  xf.borderLeft = borders & 0x0F;
  xf.borderRight = (borders >> 4) & 0x0F;
  xf.borderTop = (borders >> 8) & 0x0F;
  xf.borderBottom = (borders >> 12) & 0x0F;
  const uint32_t more = c.u32();
  xf.fillPattern = (more >> 26) & 0x3F;
  xf.patternColor = c.u16() & 0x7F;
  return xf;
}

SheetEntry readBoundSheet(const Record& record) {
  ByteCursor c = record.cursor("BOUNDSHEET");
  SheetEntry entry;
  entry.offset = c.u32();
  entry.visibility = c.u8() & 0x03;
  switch (c.u8()) {
    case 0x01:
      entry.type = SheetType::Macro;
      break;
    case 0x02:
      entry.type = SheetType::Chart;
      break;
    case 0x06:
      entry.type = SheetType::VisualBasic;
      break;
    default:
      entry.type = SheetType::Worksheet;
      break;  // 0: worksheet or dialog sheet
  }
  entry.name = readUnicodeString(c, 1);
  return entry;
}

// Font indices as XFs store them point past the missing font 4; make them index the list.
void fixFontIndices(Workbook& book) {
  const int count = int(book.fonts.size());
  for (Xf& xf : book.xfs) {
    int index = xf.fontIndex > kMissingFont ? xf.fontIndex - 1 : xf.fontIndex;
    if (xf.fontIndex == kMissingFont || index >= count) index = 0;
    xf.fontIndex = index;
  }
}

}  // namespace

QString codepageName(int codepage) {
  switch (codepage) {
    case 367:
      return QStringLiteral("US-ASCII");
    case 437:
      return QStringLiteral("IBM437");
    case 850:
      return QStringLiteral("IBM850");
    case 932:
      return QStringLiteral("Shift_JIS");
    case 936:
      return QStringLiteral("GBK");
    case 949:
      return QStringLiteral("windows-949");
    case 950:
      return QStringLiteral("Big5");
    case 1200:
      return QStringLiteral("UTF-16LE");
    case 10000:
    case 32768:
      return QStringLiteral("macintosh");
    case 32769:
      return QStringLiteral("windows-1252");
    case 65001:
      return QStringLiteral("UTF-8");
    default:
      break;
  }
  if (codepage >= 1250 && codepage <= 1258) return QStringLiteral("windows-%1").arg(codepage);
  return QStringLiteral("cp%1").arg(codepage);
}

Globals readGlobals(RecordStream& stream) {
  Globals globals;
  Workbook& book = globals.book;
  bool windowSeen = false;
  while (true) {
    const Record record = stream.next();
    switch (record.id) {
      case rec::kEof:
        fixFontIndices(book);
        return globals;
      case rec::kFilePass:
        throw Malformed(QStringLiteral("the workbook is password-protected (encrypted)"));
      case rec::kCodePage:
        book.codepageName = codepageName(record.cursor("CODEPAGE").u16());
        break;
      case rec::kDateMode:
        book.date1904 = record.cursor("DATEMODE").u16() != 0;
        break;
      case rec::kPrecision:
        book.fullPrecision = record.cursor("PRECISION").u16() != 0;
        break;
      case rec::kFont:
        book.fonts.push_back(readFont(record));
        break;
      case rec::kXf:
        book.xfs.push_back(readXf(record));
        break;
      case rec::kBoundSheet:
        globals.sheets.push_back(readBoundSheet(record));
        break;
      case rec::kFormat: {
        ContinuedReader reader(withContinuations(record, stream), "FORMAT");
        const int id = reader.u16();
        book.formats[id] = readUnicodeString(reader, 2);
        break;
      }
      case rec::kSst:
        globals.sharedStrings = readSharedStrings(withContinuations(record, stream));
        break;
      case rec::kWindow1:
        if (!windowSeen) {
          ByteCursor c = record.cursor("WINDOW1");
          c.skip(10);  // position, size and options of the window
          book.activeSheet = c.u16();
          windowSeen = true;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace excel::xls
