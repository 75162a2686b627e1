// Rows with borders of their own (table property exceptions, w:tblPrEx/w:tblBorders, which WPS
// writes on every row): lines set on the whole table reach them, and reads see what Word draws.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include "readers.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// The six edges come out in schema order; `top` sets w:top, `inside` sets the other five, except
// w:insideH when `insideH` is given. Edges("double", "single", "single") gives a double top and
// single lines elsewhere.
QString Edges(const QString& top, const QString& inside, const QString& insideH = {}) {
  auto edge = [](const char* name, const QString& val) {
    return QStringLiteral("<w:%1 w:val=\"%2\" w:color=\"auto\" w:sz=\"4\" w:space=\"0\"/>")
        .arg(QString::fromUtf8(name), val);
  };
  return QStringLiteral("<w:tblBorders>") + edge("top", top) + edge("left", inside) +
         edge("bottom", inside) + edge("right", inside) +
         edge("insideH", insideH.isEmpty() ? inside : insideH) + edge("insideV", inside) +
         QStringLiteral("</w:tblBorders>");
}

// Left and right margins of 108, so tests can check the exceptions survive once their borders are
// gone.
const QString kCellMargins = QStringLiteral(
    "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
    "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar>");

// A table as WPS writes it: the table's borders, and each row repeating them as its exceptions,
// with its cell margins. `rowBorders` gives each row's exception borders (default: single lines).
QString WpsTable(const QStringList& rows, const QString& tableBorders,
                 const QStringList& rowBorders = {}) {
  // The table's own borders go at the end of w:tblPr.
  QString xml = Table(rows);
  xml.replace(QStringLiteral("</w:tblPr>"), tableBorders + QStringLiteral("</w:tblPr>"));
  qsizetype at = 0;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    // A row with no entry in `rowBorders` gets single lines on all six edges.
    const QString borders = r < rowBorders.size()
                                ? rowBorders[r]
                                : Edges(QStringLiteral("single"), QStringLiteral("single"));
    const QString exceptions =
        QStringLiteral("<w:tblPrEx>") + borders + kCellMargins + QStringLiteral("</w:tblPrEx>");
    // 6 is the length of "<w:tr>", so each row's exceptions become its first child; searching on
    // from the last insertion point reaches the next row.
    at = xml.indexOf(QStringLiteral("<w:tr>"), at) + 6;
    xml.insert(at, exceptions);
  }
  return xml;
}

// The exception edges left in each row, e.g. "top left bottom right insideH insideV".
std::vector<std::string> ExceptionEdges(Opened& w) {
  // One string per row of the saved document; substr(2) strips the "w:" prefix, and a row with no
  // exception borders gives an empty string.
  std::vector<std::string> out;
  for (pugi::xpath_node tr : w.saved().select_nodes("//w:tr")) {
    std::string names;
    for (pugi::xml_node e : tr.node().child("w:tblPrEx").child("w:tblBorders").children()) {
      if (!names.empty()) names += ' ';
      names += std::string(e.name()).substr(2);
    }
    out.push_back(names);
  }
  return out;
}

// Each cell's four edges as LibreOffice lays out the document: rows of cells of
// {"top": "dotted", ...} with "solid", "dotted", "double" or "none".
const char* const kLibreOfficeEdges = R"PY(
import json, re, sys
x = open(sys.argv[1], encoding='utf-8').read()
kinds = {}
for m in re.finditer(r'<style:style style:name="([^"]+)" style:family="table-cell">(.*?)</style:style>', x, re.S):
    props = dict(re.findall(r'fo:(border[-a-z]*)="([^"]+)"', m.group(2)))
    def kind(side):
        v = props.get('border-' + side, props.get('border', 'none'))
        for k in ('dotted', 'double', 'solid'):
            if k in v: return k
        return 'none'
    kinds[m.group(1)] = {s: kind(s) for s in ('top', 'bottom', 'left', 'right')}
table = x[x.find('<table:table '):]
table = table[:table.find('</table:table>')]
rows = []
for row in re.findall(r'<table:table-row.*?</table:table-row>', table, re.S):
    rows.append([kinds.get(c, {}) for c in re.findall(r'<table:table-cell table:style-name="([^"]+)"', row)])
print(json.dumps(rows))
)PY";

// The line is set through the selection covering the whole first table; the width is set only when
// a line is drawn, since none takes no width.
void SetWholeTable(Opened& w, int which, int style, int width) {
  w.doc->Tables()->Item(1)->Select();
  const ow::BorderRef b = w.app->Selection()->Borders()->Item(which);
  b->SetLineStyle(style);
  if (style != ow::wdLineStyleNone) b->SetLineWidth(width);
}

const int kAllBorders[] = {ow::wdBorderTop,   ow::wdBorderLeft,       ow::wdBorderBottom,
                           ow::wdBorderRight, ow::wdBorderHorizontal, ow::wdBorderVertical};

}  // namespace

TEST(WordRowExceptionBorders, AWholeTableLineTakesTheRowsEdgesThatWouldDrawInsteadOfIt) {
  // Word draws a row's exception w:top only on the first row and w:bottom only on the last, the
  // inner lines with w:insideH; LibreOffice draws w:top and w:bottom on every row. Every edge that
  // would draw in place of the new line, in either, goes; the others stay.
  const std::string all = "top left bottom right insideH insideV";
  struct Case {
    int which;
    std::vector<std::string> left;  // exception edges left in rows 1, 2, 3
  };
  // For Horizontal, the middle row loses top and bottom (drawn between rows by LibreOffice) and
  // insideH (drawn by Word), while the first row keeps its top and the last its bottom, which are
  // outer edges.
  const Case cases[] = {
      {ow::wdBorderTop, {"left bottom right insideH insideV", all, all}},
      {ow::wdBorderBottom, {all, all, "top left right insideH insideV"}},
      {ow::wdBorderLeft,
       {"top bottom right insideH insideV", "top bottom right insideH insideV",
        "top bottom right insideH insideV"}},
      {ow::wdBorderRight,
       {"top left bottom insideH insideV", "top left bottom insideH insideV",
        "top left bottom insideH insideV"}},
      {ow::wdBorderHorizontal,
       {"top left right insideV", "left right insideV", "left bottom right insideV"}},
      {ow::wdBorderVertical,
       {"top left bottom right insideH", "top left bottom right insideH",
        "top left bottom right insideH"}},
  };
  // Each case opens a new document so only one line is changed per table.
  for (const Case& c : cases) {
    auto w = OpenBody(
        WpsTable({"a|b", "c|d", "e|f"}, Edges(QStringLiteral("single"), QStringLiteral("single"))) +
        P(""));
    SetWholeTable(*w, c.which, ow::wdLineStyleDot, 4);
    EXPECT_EQ(ExceptionEdges(*w), c.left) << c.which;
    // The table-level read must report the new line even though the rows' remaining exceptions
    // still hold single lines elsewhere.
    EXPECT_EQ(w->doc->Tables()->Item(1)->Borders()->Item(c.which)->LineStyle(), ow::wdLineStyleDot)
        << c.which;
    // All three rows keep w:tblCellMar, so w:tblPrEx itself is never removed while it holds
    // margins.
    EXPECT_EQ(w->count("//w:tr/w:tblPrEx/w:tblCellMar"), 3u) << c.which;
  }
}

TEST(WordRowExceptionBorders, LibreOfficeShowsTheChosenLinesOnEveryRow) {
  auto w = OpenBody(WpsTable({"a|b|c", "d|e|f", "g|h|i"},
                             Edges(QStringLiteral("single"), QStringLiteral("single"))) +
                    P(""));
  for (int which : kAllBorders) {
    const bool inner = which == ow::wdBorderHorizontal || which == ow::wdBorderVertical;
    // Outer lines are single at width 8 and inner lines dotted at width 4, so the rendering below
    // can tell them apart.
    SetWholeTable(*w, which, inner ? ow::wdLineStyleDot : ow::wdLineStyleSingle, inner ? 4 : 8);
  }
  // The rows keep their exceptions (the cell margins) without borders of their own.
  EXPECT_EQ(w->count("//w:tr/w:tblPrEx/w:tblBorders"), 0u);
  EXPECT_EQ(w->count("//w:tr/w:tblPrEx/w:tblCellMar/w:left[@w:w='108']"), 3u);
  for (int which : kAllBorders) {
    const bool inner = which == ow::wdBorderHorizontal || which == ow::wdBorderVertical;
    EXPECT_EQ(w->doc->Tables()->Item(1)->Borders()->Item(which)->LineStyle(),
              inner ? ow::wdLineStyleDot : ow::wdLineStyleSingle)
        << which;
  }

  // The saved file goes through LibreOffice to flat ODT, and the embedded script turns each cell's
  // borders into solid, dotted, double or none.
  const QString saved = w->tmp.path(QStringLiteral("saved.docx"));
  w->doc->SaveAs(saved);
  const QString fodt =
      libreOfficeConvert(saved, QStringLiteral("fodt"), QFileInfo(saved).absolutePath());
  ASSERT_FALSE(fodt.isEmpty()) << "LibreOffice did not open the result";
  const ProcessResult r = runPython(QString::fromUtf8(kLibreOfficeEdges), {fodt});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
  ASSERT_EQ(rows.size(), 3);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QJsonArray cells = rows[i].toArray();
    ASSERT_EQ(cells.size(), 3) << i;
    for (qsizetype j = 0; j < cells.size(); ++j) {
      const QJsonObject cell = cells[j].toObject();
      // A cell's edge is solid only on the table's outside: cell 0,0 has a solid top and left,
      // while cell 1,1 is dotted on all four sides.
      const auto expect = [](bool outer) {
        return outer ? QStringLiteral("solid") : QStringLiteral("dotted");
      };
      EXPECT_EQ(cell[QStringLiteral("top")].toString(), expect(i == 0)) << i << ',' << j;
      EXPECT_EQ(cell[QStringLiteral("bottom")].toString(), expect(i == 2)) << i << ',' << j;
      EXPECT_EQ(cell[QStringLiteral("left")].toString(), expect(j == 0)) << i << ',' << j;
      EXPECT_EQ(cell[QStringLiteral("right")].toString(), expect(j == 2)) << i << ',' << j;
    }
  }
}

// The table itself has no lines, so every value read must come from the rows' exceptions.
TEST(WordRowExceptionBorders, ReadsSeeTheRowsLinesWhereWordDrawsThem) {
  const QString none = Edges(QStringLiteral("none"), QStringLiteral("none"));
  const QString single = Edges(QStringLiteral("single"), QStringLiteral("single"));
  // A middle row's w:top is not drawn: Word uses its w:insideH there.
  const QString middleTopDouble =
      Edges(QStringLiteral("double"), QStringLiteral("single"), QStringLiteral("single"));
  const QString middleInnerDotted =
      Edges(QStringLiteral("single"), QStringLiteral("single"), QStringLiteral("dotted"));
  struct Case {
    const char* what;
    QStringList rows;
    QStringList rowBorders;
    int top, horizontal, vertical;
  };
  // In the third case the middle row's dotted insideH disagrees with the single lines of the
  // others, so Horizontal reads as undefined; in the fourth, a lone row's insideH reads as the
  // table's horizontal line.
  const Case cases[] = {
      {"rows draw lines the table has not",
       {"a|b", "c|d", "e|f"},
       {single, single, single},
       ow::wdLineStyleSingle,
       ow::wdLineStyleSingle,
       ow::wdLineStyleSingle},
      {"a middle row's top is not drawn",
       {"a|b", "c|d", "e|f"},
       {single, middleTopDouble, single},
       ow::wdLineStyleSingle,
       ow::wdLineStyleSingle,
       ow::wdLineStyleSingle},
      {"a middle row's inner lines differ",
       {"a|b", "c|d", "e|f"},
       {single, middleInnerDotted, single},
       ow::wdLineStyleSingle,
       ow::wdUndefined,
       ow::wdLineStyleSingle},
      {"one row: its exception stands for the table's inner lines",
       {"a|b"},
       {middleInnerDotted},
       ow::wdLineStyleSingle,
       ow::wdLineStyleDot,
       ow::wdLineStyleSingle},
  };
  for (const Case& c : cases) {
    // Each case opens a fresh document; the last P("") follows the table in the body.
    auto w = OpenBody(WpsTable(c.rows, none, c.rowBorders) + P(""));
    const ow::BordersRef b = w->doc->Tables()->Item(1)->Borders();
    EXPECT_EQ(b->Item(ow::wdBorderTop)->LineStyle(), c.top) << c.what;
    EXPECT_EQ(b->Item(ow::wdBorderHorizontal)->LineStyle(), c.horizontal) << c.what;
    EXPECT_EQ(b->Item(ow::wdBorderVertical)->LineStyle(), c.vertical) << c.what;
  }
}
