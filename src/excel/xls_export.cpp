#include "excel/xls_export.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "excel/biff_vocabulary.h"
#include "excel/book.h"
#include "excel/colors.h"
#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_writer.h"
#include "excel/xls/write_xls.h"
#include "excel/xls/xls_update.h"
#include "excel/xls_import.h"
#include "excel/xml_util.h"
#include "office/rejected.h"

namespace excel {

namespace {

// A colour element as a palette index: its own index when it has one, the nearest palette
// colour otherwise; `automatic` when it gives none.
int colorIndex(const ColorResolver& colors, pugi::xml_node color, int automatic) {
  if (!color || xml::boolAttr(color, "auto", false)) return automatic;
  if (color.attribute("indexed")) {
    const int i = xml::intAttr(color, "indexed", automatic);
    return i >= 0 && i < 64 ? i : automatic;
  }
  const std::optional<unsigned> rgb = colors.resolve(color);
  return rgb ? NearestPaletteIndex(*rgb) : automatic;
}

int underlineCode(pugi::xml_node u) {
  return u ? UnderlineCode(xml::value(u.attribute("val"))) : 0;
}

bool flag(pugi::xml_node parent, const char* name) {
  const pugi::xml_node n = xml::child(parent, name);
  return n && xml::boolAttr(n, "val", true);
}

xls::Font fontOf(const ColorResolver& colors, pugi::xml_node f) {
  xls::Font font;
  font.name = xml::value(xml::child(f, "name").attribute("val"));
  if (font.name.isEmpty()) font.name = QStringLiteral("Calibri");
  font.heightPoints = xml::doubleAttr(xml::child(f, "sz"), "val", 11);
  font.bold = flag(f, "b");
  font.italic = flag(f, "i");
  font.strikeout = flag(f, "strike");
  font.underline = underlineCode(xml::child(f, "u"));
  const QString vert = xml::value(xml::child(f, "vertAlign").attribute("val"));
  font.escapement = vert == QLatin1String("superscript") ? 1
                    : vert == QLatin1String("subscript") ? 2
                                                         : 0;
  font.colorIndex = colorIndex(colors, xml::child(f, "color"), 0x7FFF);
  return font;
}

auto fontKey(const xls::Font& f) {
  return std::make_tuple(f.name, f.heightPoints, f.bold, f.italic, f.strikeout, f.underline,
                         f.colorIndex, f.escapement);
}

// Number formats whose code follows the locale: a .xls carries their codes in FORMAT records,
// so the file shows what the workbook shows here.
bool localeFormat(int id) {
  return (id >= 5 && id <= 8) || (id >= 23 && id <= 36) || (id >= 41 && id <= 44) ||
         (id >= 50 && id <= 81);
}

void readStyles(Book& book, xls::Workbook& out) {
  Styles& styles = book.styles();
  const ColorResolver colors(book);
  std::map<decltype(fontKey(xls::Font{})), int> fonts;
  const int count = std::max(1, styles.xfCount());
  for (int i = 0; i < count; ++i) {
    xls::Xf xf;
    const xls::Font font = fontOf(colors, styles.font(i));
    auto [it, added] = fonts.emplace(fontKey(font), int(out.fonts.size()));
    if (added) out.fonts.push_back(font);
    xf.fontIndex = it->second;
    xf.formatIndex = styles.numFmtId(i);
    if (xf.formatIndex >= 164) {
      out.formats[xf.formatIndex] = styles.formatCode(i);
    } else if (localeFormat(xf.formatIndex)) {
      out.formats[xf.formatIndex] = styles.displayCode(i);
    }
    const pugi::xml_node a = styles.alignment(i);
    xf.hAlign = HorizontalAlignmentCode(xml::value(a.attribute("horizontal")));
    xf.vAlign = VerticalAlignmentCode(xml::value(a.attribute("vertical")));
    xf.wrap = xml::boolAttr(a, "wrapText", false);
    xf.rotation = std::clamp(xml::intAttr(a, "textRotation", 0), 0, 255);
    xf.indent = std::clamp(xml::intAttr(a, "indent", 0), 0, 15);
    xf.shrink = xml::boolAttr(a, "shrinkToFit", false);
    xf.readingOrder = std::clamp(xml::intAttr(a, "readingOrder", 0), 0, 2);
    const pugi::xml_node border = styles.border(i);
    xf.borderLeft = BorderStyleCode(xml::value(xml::child(border, "left").attribute("style")));
    xf.borderRight = BorderStyleCode(xml::value(xml::child(border, "right").attribute("style")));
    xf.borderTop = BorderStyleCode(xml::value(xml::child(border, "top").attribute("style")));
    xf.borderBottom = BorderStyleCode(xml::value(xml::child(border, "bottom").attribute("style")));
    const pugi::xml_node pattern = xml::child(styles.fill(i), "patternFill");
    xf.fillPattern = FillPatternCode(xml::value(pattern.attribute("patternType")));
    if (xf.fillPattern != 0)
      xf.patternColor = colorIndex(colors, xml::child(pattern, "fgColor"), 64);
    out.xfs.push_back(xf);
  }
}

xls::Range rangeOf(const CellArea& a) {
  return {a.top - 1, a.bottom - 1, a.left - 1, a.right - 1};
}

void readCells(SheetModel& model, xls::Sheet& sheet) {
  if (!model.hasCells()) return;
  model.forEachCell([&](int row, int column) {
    const CellValue v = model.value(row, column);
    xls::Cell cell;
    cell.row = row - 1;
    cell.col = column - 1;
    cell.xf = model.styleAt(row, column);
    cell.isFormula = v.formula;
    switch (v.kind) {
      case CellValue::Number:
        cell.type = xls::CellType::Number;
        cell.number = v.number;
        break;
      case CellValue::Text:
        cell.type = xls::CellType::Text;
        cell.text = v.text;
        break;
      case CellValue::Boolean:
        cell.type = xls::CellType::Boolean;
        cell.boolean = v.number != 0;
        break;
      case CellValue::Error:
        cell.type = xls::CellType::Error;
        cell.errorCode = CellErrorCode(v.text);
        break;
      case CellValue::Empty:
        cell.type = xls::CellType::Blank;
        break;
    }
    sheet.cells.push_back(cell);
  });
}

void readLayout(SheetModel& model, xls::Sheet& sheet) {
  if (!model.hasCells()) return;
  const pugi::xml_node ws = model.root();
  const pugi::xml_node format = xml::child(ws, "sheetFormatPr");
  sheet.defaultColumnWidth = xml::doubleAttr(format, "baseColWidth", 8);
  sheet.standardWidthChars = xml::doubleAttr(format, "defaultColWidth", 0);
  for (pugi::xml_node col = xml::child(xml::child(ws, "cols"), "col"); col;
       col = xml::next(col, "col")) {
    xls::ColumnInfo c;
    c.firstCol = xml::intAttr(col, "min", 1) - 1;
    c.lastCol = std::min(xml::intAttr(col, "max", 1), xls::kXlsMaxColumns) - 1;
    if (c.firstCol < 0 || c.firstCol > c.lastCol) continue;
    c.widthChars = xml::doubleAttr(col, "width",
                                   sheet.standardWidthChars > 0 ? sheet.standardWidthChars : 8.43);
    c.hidden = xml::boolAttr(col, "hidden", false);
    c.xf = xml::intAttr(col, "style", 0);
    sheet.columns.push_back(c);
  }
  for (const CellArea& m : model.merges()) sheet.merged.push_back(rangeOf(m));
  for (const CellArea& s : model.selection()) sheet.selection.push_back(rangeOf(s));
  const auto [row, column] = model.activeCell();
  sheet.activeRow = row - 1;
  sheet.activeCol = column - 1;
  const pugi::xml_node view = xml::child(xml::child(ws, "sheetViews"), "sheetView");
  sheet.tabSelected = xml::boolAttr(view, "tabSelected", false);
  if (!sheet.cells.empty()) {
    xls::Range& d = sheet.dimension;
    d = {sheet.cells.front().row, sheet.cells.front().row, sheet.cells.front().col,
         sheet.cells.front().col};
    for (const xls::Cell& c : sheet.cells) {
      d.firstRow = std::min(d.firstRow, c.row);
      d.lastRow = std::max(d.lastRow, c.row);
      d.firstCol = std::min(d.firstCol, c.col);
      d.lastCol = std::max(d.lastCol, c.col);
    }
  }
}

xls::SheetType typeOf(SheetKind kind) {
  switch (kind) {
    case SheetKind::Chart:
      return xls::SheetType::Chart;
    case SheetKind::Macro:
    case SheetKind::Dialog:
      return xls::SheetType::Macro;
    default:
      return xls::SheetType::Worksheet;
  }
}

}  // namespace

xls::Workbook xlsFromBook(Book& book) {
  xls::Workbook out;
  out.date1904 = book.date1904();
  out.activeSheet = book.activeSheet();
  out.fullPrecision = book.fullPrecision();
  readStyles(book, out);
  for (int i = 0; i < book.sheetCount(); ++i) {
    SheetModel& model = book.sheet(i);
    xls::Sheet sheet;
    sheet.name = book.sheetName(i);
    sheet.type = typeOf(model.kind());
    sheet.visibility = book.sheetVisibility(i);
    readCells(model, sheet);
    readLayout(model, sheet);
    sheet.tabSelected = i == out.activeSheet;
    out.sheets.push_back(std::move(sheet));
  }
  return out;
}

QByteArray xlsBytes(Book& book, const QString& fileName) {
  try {
    const xls::Workbook current = xlsFromBook(book);
    if (const XlsOrigin* origin = book.xlsOrigin()) {
      std::vector<int> sources;
      for (int i = 0; i < book.sheetCount(); ++i) {
        const auto it = std::find(origin->sheets.begin(), origin->sheets.end(), &book.sheet(i));
        sources.push_back(it == origin->sheets.end() ? -1 : int(it - origin->sheets.begin()));
      }
      return xls::updateXls(origin->file, origin->read, current, sources);
    }
    if (book.hasMacros()) {
      throw xls::Unwritable(
          QStringLiteral("the workbook has macros, which this program cannot "
                         "write into an .xls: save it as .xlsm"));
    }
    xls::CompoundNode root;
    root.storage = true;
    xls::CompoundNode stream;
    stream.name = QStringLiteral("Workbook");
    stream.data = xls::paddedWorkbookStream(xls::writeNewBiffStream(current));
    root.children.push_back(std::move(stream));
    return xls::writeCompoundFile(root);
  } catch (const xls::Unwritable& e) {
    office::rejectFile(office::RejectCode::FileNotSaved, fileName, e.problem());
  } catch (const xls::Malformed& e) {
    office::rejectFile(office::RejectCode::FileNotSaved, fileName, e.problem());
  }
}

}  // namespace excel
