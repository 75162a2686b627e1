#include "excel/xls_import.h"

#include <QHash>

#include <map>
#include <set>
#include <tuple>

#include "excel/biff_vocabulary.h"
#include "excel/cell_ref.h"
#include "excel/ooxml_names.h"
#include "excel/package_writer.h"
#include "excel/text_escape.h"
#include "excel/xls/xls_workbook.h"
#include "excel/xml_util.h"

namespace excel {

namespace {

using writer::addChild;

void writeFont(pugi::xml_node fonts, const xls::Font& f) {
  pugi::xml_node font = fonts.append_child("font");
  if (f.bold) font.append_child("b");
  if (f.italic) font.append_child("i");
  if (f.strikeout) font.append_child("strike");
  if (const char* u = UnderlineName(f.underline))
    font.append_child("u").append_attribute("val").set_value(u);
  if (f.escapement == 1 || f.escapement == 2) {
    addChild(font, "vertAlign", "val",
             f.escapement == 1 ? QStringLiteral("superscript") : QStringLiteral("subscript"));
  }
  addChild(font, "sz", "val", xml::numberText(f.heightPoints));
  if (f.colorIndex >= 0 && f.colorIndex < 64) {
    addChild(font, "color", "indexed", QString::number(f.colorIndex));
  }
  addChild(font, "name", "val", f.name);
}

// The styles part: every XF of the file becomes a cell format at the same index, so that the
// cells' XF numbers need no translation.
writer::PartXml stylesPart(const xls::Workbook& book) {
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = writer::startPart(*doc, "styleSheet");
  if (!book.formats.empty()) {
    pugi::xml_node numFmts = root.append_child("numFmts");
    numFmts.append_attribute("count").set_value(static_cast<int>(book.formats.size()));
    for (const auto& [id, code] : book.formats) {
      pugi::xml_node f = numFmts.append_child("numFmt");
      f.append_attribute("numFmtId").set_value(id);
      f.append_attribute("formatCode").set_value(code.toUtf8().constData());
    }
  }
  pugi::xml_node fonts = root.append_child("fonts");
  for (const xls::Font& f : book.fonts) writeFont(fonts, f);
  if (book.fonts.empty()) writeFont(fonts, xls::Font{QStringLiteral("Arial")});
  fonts.append_attribute("count").set_value(std::max<size_t>(book.fonts.size(), 1));

  std::map<std::pair<int, int>, int> fillIds{{{0, 64}, 0}, {{17, 64}, 1}};
  std::map<std::tuple<int, int, int, int>, int> borderIds{{{0, 0, 0, 0}, 0}};
  pugi::xml_node fills = root.append_child("fills");
  fills.append_child("fill")
      .append_child("patternFill")
      .append_attribute("patternType")
      .set_value("none");
  fills.append_child("fill")
      .append_child("patternFill")
      .append_attribute("patternType")
      .set_value("gray125");
  pugi::xml_node borders = root.append_child("borders");
  {
    pugi::xml_node b = borders.append_child("border");
    for (const char* edge : {"left", "right", "top", "bottom", "diagonal"}) b.append_child(edge);
  }
  pugi::xml_node cellXfs;
  std::vector<pugi::xml_node> xfs;
  pugi::xml_node styleXfs = root.append_child("cellStyleXfs");
  styleXfs.append_attribute("count").set_value(1);
  pugi::xml_node normal = styleXfs.append_child("xf");
  for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"})
    normal.append_attribute(a).set_value(0);
  cellXfs = root.append_child("cellXfs");
  for (const xls::Xf& x : book.xfs) {
    const auto fillKey = std::make_pair(x.fillPattern, x.fillPattern == 0 ? 64 : x.patternColor);
    auto [fill, newFill] = fillIds.emplace(fillKey, static_cast<int>(fillIds.size()));
    if (newFill) {
      pugi::xml_node p = fills.append_child("fill").append_child("patternFill");
      p.append_attribute("patternType").set_value(FillPatternName(x.fillPattern));
      if (x.patternColor >= 0 && x.patternColor < 64) {
        addChild(p, "fgColor", "indexed", QString::number(x.patternColor));
      }
    }
    const auto borderKey =
        std::make_tuple(x.borderLeft, x.borderRight, x.borderTop, x.borderBottom);
    auto [border, newBorder] = borderIds.emplace(borderKey, static_cast<int>(borderIds.size()));
    if (newBorder) {
      pugi::xml_node b = borders.append_child("border");
      const int codes[] = {x.borderLeft, x.borderRight, x.borderTop, x.borderBottom};
      const char* edges[] = {"left", "right", "top", "bottom"};
      for (int i = 0; i < 4; ++i) {
        pugi::xml_node e = b.append_child(edges[i]);
        if (const char* s = BorderStyleName(codes[i])) e.append_attribute("style").set_value(s);
      }
      b.append_child("diagonal");
    }
    pugi::xml_node xf = cellXfs.append_child("xf");
    xf.append_attribute("numFmtId").set_value(x.formatIndex);
    xf.append_attribute("fontId").set_value(
        x.fontIndex >= 0 && x.fontIndex < static_cast<int>(book.fonts.size()) ? x.fontIndex : 0);
    xf.append_attribute("fillId").set_value(fill->second);
    xf.append_attribute("borderId").set_value(border->second);
    xf.append_attribute("xfId").set_value(0);
    pugi::xml_node a = xf.append_child("alignment");
    if (const char* h = HorizontalAlignmentName(x.hAlign))
      a.append_attribute("horizontal").set_value(h);
    if (const char* v = VerticalAlignmentName(x.vAlign))
      a.append_attribute("vertical").set_value(v);
    if (x.rotation != 0) a.append_attribute("textRotation").set_value(x.rotation);
    if (x.wrap) a.append_attribute("wrapText").set_value(1);
    if (x.indent != 0) a.append_attribute("indent").set_value(x.indent);
    if (x.shrink) a.append_attribute("shrinkToFit").set_value(1);
    if (x.readingOrder != 0) a.append_attribute("readingOrder").set_value(x.readingOrder);
    if (!a.first_attribute()) xf.remove_child(a);
  }
  if (book.xfs.empty()) {
    pugi::xml_node xf = cellXfs.append_child("xf");
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
      xf.append_attribute(a).set_value(0);
  }
  cellXfs.append_attribute("count").set_value(std::max<size_t>(book.xfs.size(), 1));
  fills.append_attribute("count").set_value(static_cast<int>(fillIds.size()));
  borders.append_attribute("count").set_value(static_cast<int>(borderIds.size()));
  return doc;
}

class SharedStringBuilder {
 public:
  int index(const QString& text) {
    auto [it, added] = indexes_.emplace(text, static_cast<int>(texts_.size()));
    if (added) texts_.push_back(text);
    return it->second;
  }
  bool empty() const { return texts_.empty(); }
  writer::PartXml part() const {
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_node sst = writer::startPart(*doc, "sst");
    sst.append_attribute("uniqueCount").set_value(static_cast<int>(texts_.size()));
    for (const QString& t : texts_) {
      pugi::xml_node node = sst.append_child("si").append_child("t");
      const QString escaped = escapeXString(t);
      if (escaped != escaped.trimmed() || escaped.contains(QLatin1Char('\n'))) {
        node.append_attribute("xml:space").set_value("preserve");
      }
      node.text().set(escaped.toUtf8().constData());
    }
    return doc;
  }

 private:
  std::map<QString, int> indexes_;
  std::vector<QString> texts_;
};

QString areaOf(const xls::Range& r) {
  return areaName(CellArea{r.firstRow + 1, r.firstCol + 1, r.lastRow + 1, r.lastCol + 1});
}

void writeView(pugi::xml_node root, const xls::Sheet& sheet) {
  pugi::xml_node view = root.append_child("sheetViews").append_child("sheetView");
  if (sheet.tabSelected) view.append_attribute("tabSelected").set_value(1);
  view.append_attribute("workbookViewId").set_value(0);
  pugi::xml_node sel = view.append_child("selection");
  sel.append_attribute("activeCell")
      .set_value(cellName(sheet.activeRow + 1, sheet.activeCol + 1).toUtf8().constData());
  QStringList refs;
  for (const xls::Range& r : sheet.selection) {
    if (r.lastRow >= r.firstRow && r.lastCol >= r.firstCol) refs << areaOf(r);
  }
  if (refs.isEmpty()) refs << cellName(sheet.activeRow + 1, sheet.activeCol + 1);
  sel.append_attribute("sqref").set_value(refs.join(QLatin1Char(' ')).toUtf8().constData());
}

void writeColumns(pugi::xml_node root, const xls::Sheet& sheet) {
  pugi::xml_node format = root.append_child("sheetFormatPr");
  format.append_attribute("baseColWidth").set_value(sheet.defaultColumnWidth);
  if (sheet.standardWidthChars > 0) {
    format.append_attribute("defaultColWidth").set_value(sheet.standardWidthChars);
  }
  format.append_attribute("defaultRowHeight").set_value(15);
  if (sheet.columns.empty()) return;
  pugi::xml_node cols = root.append_child("cols");
  for (const xls::ColumnInfo& c : sheet.columns) {
    pugi::xml_node col = cols.append_child("col");
    col.append_attribute("min").set_value(c.firstCol + 1);
    col.append_attribute("max").set_value(c.lastCol + 1);
    col.append_attribute("width").set_value(c.widthChars);
    if (c.xf != 0) col.append_attribute("style").set_value(c.xf);
    if (c.hidden) col.append_attribute("hidden").set_value(1);
    col.append_attribute("customWidth").set_value(1);
  }
}

void writeCell(pugi::xml_node row, const xls::Cell& cell, SharedStringBuilder& strings) {
  pugi::xml_node c = row.append_child("c");
  char name[24];
  cellNameChars(cell.row + 1, cell.col + 1, name);
  c.append_attribute("r").set_value(name);
  if (cell.xf != 0) c.append_attribute("s").set_value(cell.xf);
  switch (cell.type) {
    case xls::CellType::Blank:
      break;
    case xls::CellType::Number: {
      char number[32];
      xml::numberChars(cell.number, number);
      c.append_child("v").text().set(number);
      break;
    }
    case xls::CellType::Text:
      if (cell.isFormula) {
        c.append_attribute("t").set_value("str");
        c.append_child("v").text().set(escapeXString(cell.text).toUtf8().constData());
      } else {
        c.append_attribute("t").set_value("s");
        c.append_child("v").text().set(strings.index(cell.text));
      }
      break;
    case xls::CellType::Boolean:
      c.append_attribute("t").set_value("b");
      c.append_child("v").text().set(cell.boolean ? "1" : "0");
      break;
    case xls::CellType::Error:
      c.append_attribute("t").set_value("e");
      c.append_child("v").text().set(CellErrorText(cell.errorCode));
      break;
  }
}

writer::PartXml worksheetPart(const xls::Sheet& sheet, SharedStringBuilder& strings) {
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = writer::startPart(*doc, "worksheet");
  if (sheet.dimension.lastRow >= sheet.dimension.firstRow &&
      sheet.dimension.lastCol >= sheet.dimension.firstCol) {
    addChild(root, "dimension", "ref", areaOf(sheet.dimension));
  }
  writeView(root, sheet);
  writeColumns(root, sheet);
  pugi::xml_node data = root.append_child("sheetData");
  pugi::xml_node row;
  int rowNumber = -1;
  for (const xls::Cell& cell : sheet.cells) {
    if (cell.row < 0 || cell.row >= kMaxRows || cell.col < 0 || cell.col >= kMaxColumns) continue;
    if (cell.row != rowNumber) {
      row = data.append_child("row");
      row.append_attribute("r").set_value(cell.row + 1);
      rowNumber = cell.row;
    }
    writeCell(row, cell, strings);
  }
  if (!sheet.merged.empty()) {
    pugi::xml_node merges = root.append_child("mergeCells");
    merges.append_attribute("count").set_value(static_cast<int>(sheet.merged.size()));
    for (const xls::Range& r : sheet.merged) addChild(merges, "mergeCell", "ref", areaOf(r));
  }
  return doc;
}

const char* relationshipOf(xls::SheetType type) {
  switch (type) {
    case xls::SheetType::Chart:
      return "chartsheet";
    case xls::SheetType::Macro:
    case xls::SheetType::VisualBasic:
      return "xlMacrosheet";
    default:
      return "worksheet";
  }
}

}  // namespace

package::Package packageFromXls(const xls::Workbook& book) {
  package::Package pkg = writer::newPackage();
  auto wb = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = writer::startPart(*wb, "workbook");
  if (book.date1904) root.append_child("workbookPr").append_attribute("date1904").set_value(1);
  pugi::xml_node view = root.append_child("bookViews").append_child("workbookView");
  if (book.activeSheet > 0) view.append_attribute("activeTab").set_value(book.activeSheet);
  pugi::xml_node sheets = root.append_child("sheets");
  SharedStringBuilder strings;
  int n = 0;
  for (const xls::Sheet& sheet : book.sheets) {
    ++n;
    const QString part = QStringLiteral("/xl/worksheets/sheet%1.xml").arg(n);
    QString rid;
    if (sheet.type == xls::SheetType::Worksheet) {
      rid = writer::addWorkbookPart(pkg, part, worksheetPart(sheet, strings), kWorksheetContentType,
                                    "worksheet");
    } else {
      // Chart and macro sheets keep their place and name; their content is not brought in.
      rid = pkg.addRelationship(QStringLiteral("/xl/workbook.xml"),
                                relationshipType(false, relationshipOf(sheet.type)), part);
    }
    pugi::xml_node s = sheets.append_child("sheet");
    s.append_attribute("name").set_value(sheet.name.toUtf8().constData());
    s.append_attribute("sheetId").set_value(n);
    if (sheet.visibility == 1) s.append_attribute("state").set_value("hidden");
    if (sheet.visibility == 2) s.append_attribute("state").set_value("veryHidden");
    s.append_attribute("r:id").set_value(rid.toUtf8().constData());
  }
  if (!book.fullPrecision) {
    root.append_child("calcPr").append_attribute("fullPrecision").set_value(0);
  }
  writer::addWorkbookPart(pkg, QStringLiteral("/xl/styles.xml"), stylesPart(book),
                          kStylesContentType, "styles");
  if (!strings.empty()) {
    writer::addWorkbookPart(pkg, QStringLiteral("/xl/sharedStrings.xml"), strings.part(),
                            kSharedStringsContentType, "sharedStrings");
  }
  pkg.setPartXml(QStringLiteral("/xl/workbook.xml"), std::move(wb),
                 QString::fromLatin1(kWorkbookContentType));
  return pkg;
}

}  // namespace excel
