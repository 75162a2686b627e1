// Borders, table geometry, paragraph formats and fonts: what the engine reads and what it writes.
#include <gtest/gtest.h>

#include "office/rejected.h"
#include "office/units.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

const QString kGridStyle =
    "<w:style w:type=\"table\" w:styleId=\"TableGrid\"><w:name w:val=\"Table Grid\"/>"
    "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" "
    "w:sz=\"4\"/>"
    "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
    "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" "
    "w:sz=\"4\"/></w:tblBorders>"
    "</w:tblPr></w:style>";

int Style(const ow::TableRef& t, int which) {
  return t->Borders()->Item(which)->LineStyle();
}

}  // namespace

TEST(WordBorders, EffectiveBordersComeFromStyleDirectAndCellFormatting) {
  struct Case {
    const char* what;
    QString table;
    int left, top;
  };
  const std::vector<Case> cases = {
      {"no borders at all", Table({"a|b"}), ow::wdLineStyleNone, ow::wdLineStyleNone},
      {"table grid style", Table({"a|b"}, "<w:tblStyle w:val=\"TableGrid\"/>"), 1, 1},
      {"direct borders", TableGrid({"a|b"}), 1, 1},
      {"style borders removed directly",
       Table({"a|b"},
             "<w:tblStyle w:val=\"TableGrid\"/>"
             "<w:tblBorders><w:top w:val=\"nil\"/><w:left w:val=\"none\"/></w:tblBorders>"),
       ow::wdLineStyleNone, ow::wdLineStyleNone},
      {"dotted left only",
       Table({"a|b"}, "<w:tblBorders><w:left w:val=\"dotted\" w:sz=\"4\"/></w:tblBorders>"),
       ow::wdLineStyleDot, ow::wdLineStyleNone},
  };
  for (const Case& c : cases) {
    auto w = OpenBody(c.table + P(""), kGridStyle);
    const ow::TableRef t = w->doc->Tables()->Item(1);
    EXPECT_EQ(Style(t, ow::wdBorderLeft), c.left) << c.what;
    EXPECT_EQ(Style(t, ow::wdBorderTop), c.top) << c.what;
  }
}

TEST(WordBorders, CellsThatDisagreeReadAsUndefined) {
  QString table = TableGrid({"a|b", "c|d"});
  table.replace(
      QStringLiteral(
          "<w:tcW w:w=\"1500\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t xml:space=\"preserve\">c"),
      QStringLiteral(
          "<w:tcW w:w=\"1500\" w:type=\"dxa\"/><w:tcBorders><w:left w:val=\"nil\"/></w:tcBorders>"
          "</w:tcPr><w:p><w:r><w:t xml:space=\"preserve\">c"));
  auto w = OpenBody(table + P(""));
  EXPECT_EQ(Style(w->doc->Tables()->Item(1), ow::wdBorderLeft), ow::wdUndefined);
}

TEST(WordBorders, WholeTableSelectionSetsTableBordersAndClearsHidingCellBorders) {
  QString table = Table({"a|b", "c|d"});
  table.replace(
      QStringLiteral(
          "<w:tcW w:w=\"1500\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t xml:space=\"preserve\">a"),
      QStringLiteral(
          "<w:tcW w:w=\"1500\" w:type=\"dxa\"/><w:tcBorders><w:top w:val=\"nil\"/>"
          "<w:left w:val=\"nil\"/></w:tcBorders></w:tcPr><w:p><w:r><w:t xml:space=\"preserve\">a"));
  auto w = OpenBody(table + P(""));
  w->doc->Tables()->Item(1)->Select();
  const ow::BordersRef b = w->app->Selection()->Borders();
  for (int which : {ow::wdBorderLeft, ow::wdBorderRight, ow::wdBorderTop, ow::wdBorderBottom,
                    ow::wdBorderHorizontal, ow::wdBorderVertical}) {
    b->Item(which)->SetLineStyle(QStringLiteral("1"));
    b->Item(which)->SetLineWidth(QStringLiteral("8"));
  }
  EXPECT_EQ(b->Item(ow::wdBorderLeft)->LineStyle(), ow::wdLineStyleSingle);
  EXPECT_EQ(b->Item(ow::wdBorderVertical)->LineWidth(), 8);
  EXPECT_EQ(w->count("//w:tblBorders/*[@w:val='single'][@w:sz='8']"), 6u);
  EXPECT_EQ(w->count("//w:tcBorders/*"), 0u);
  // The schema order of the new elements inside w:tblPr.
  EXPECT_EQ(std::string(w->saved().select_node("//w:tblPr").node().last_child().name()),
            "w:tblBorders");
}

TEST(WordBorders, NoLineMeansNoWidthAndStaysWithoutLine) {
  auto w = OpenBody(TableGrid({"a|b"}) + P(""));
  w->doc->Tables()->Item(1)->Select();
  const ow::BorderRef top = w->app->Selection()->Borders()->Item(ow::wdBorderTop);
  top->SetLineStyle(QStringLiteral("0"));
  EXPECT_FALSE(office::SkipRejected([&] { top->SetLineWidth(QStringLiteral("8")); }));
  EXPECT_EQ(top->LineStyle(), ow::wdLineStyleNone);
  EXPECT_EQ(w->at("//w:tblBorders/w:top/@w:val"), "none");
  EXPECT_FALSE(office::SkipRejected([&] { top->SetLineStyle(QStringLiteral("abc")); }));
  EXPECT_FALSE(office::SkipRejected([&] { top->SetLineWidth(7); }));
}

TEST(WordBorders, BlockOfCellsGetsCellBorders) {
  auto w = OpenBody(Table({"a|b|c", "d|e|f"}) + P(""));
  const ow::TableRef t = w->doc->Tables()->Item(1);
  w->doc->Range(t->Cell(1, 2)->Range()->Start(), t->Cell(2, 3)->Range()->End())->Select();
  w->app->Selection()->Borders()->Item(ow::wdBorderLeft)->SetLineStyle(ow::wdLineStyleDouble);
  EXPECT_EQ(w->count("//w:tcBorders/w:left[@w:val='double']"), 2u);
  EXPECT_EQ(w->count("//w:tr/w:tc[2]/w:tcPr/w:tcBorders/w:left"), 2u);
  EXPECT_EQ(w->count("//w:tblBorders"), 0u);
}

TEST(WordTables, FitToWindowSpansTheTextWidthInGridAndCells) {
  auto w = OpenBody(Table({"a|b|c"}, {}, 1000) + P(""));
  const ow::TableRef t = w->doc->Tables()->Item(1);
  t->SetPreferredWidthType(ow::wdPreferredWidthAuto);
  t->SetPreferredWidth(0);
  t->AutoFitBehavior(ow::wdAutoFitWindow);
  t->SetAllowAutoFit(false);
  EXPECT_EQ(w->at("//w:tblW/@w:type"), "pct");
  EXPECT_EQ(w->at("//w:tblW/@w:w"), "5000");
  EXPECT_EQ(w->at("//w:tblLayout/@w:type"), "fixed");
  // A4 with 1800-twip margins: 8306 twips of text, shared out evenly.
  long grid = 0;
  for (auto n : w->saved().select_nodes("//w:gridCol")) grid += n.node().attribute("w:w").as_int();
  EXPECT_EQ(grid, 8306);
  EXPECT_EQ(w->at("//w:tc[1]/w:tcPr/w:tcW/@w:w"), "2769");
}

TEST(WordTables, GeometryWritesLandWhereWordPutsThem) {
  auto w = OpenBody(Table({"a|b", "c|d"}) + P(""));
  const ow::TableRef t = w->doc->Tables()->Item(1);
  t->Select();
  const ow::SelectionRef sel = w->app->Selection();
  t->SetTopPadding(0);
  t->SetLeftPadding(office::CentimetersToPoints(0.19));
  t->Rows()->SetLeftIndent(office::CentimetersToPoints(0.4));
  t->SetPreferredWidthType(ow::wdPreferredWidthPoints);
  t->SetPreferredWidth(office::CentimetersToPoints(16));
  sel->Rows()->SetHeightRule(ow::wdRowHeightAtLeast);
  sel->Rows()->SetHeight(office::CentimetersToPoints(0.5));
  sel->Rows()->SetHeadingFormat(true);
  sel->Cells()->SetVerticalAlignment(ow::wdCellAlignVerticalCenter);
  sel->Cells()->Item(2)->SetRightPadding(0);
  EXPECT_EQ(w->at("//w:tblCellMar/w:left/@w:w"), "108");
  EXPECT_EQ(w->at("//w:tblInd/@w:w"), "227");
  EXPECT_EQ(w->at("//w:tblW/@w:type"), "dxa");
  EXPECT_EQ(w->at("//w:tblW/@w:w"), "9071");
  EXPECT_EQ(w->at("//w:tr[1]/w:trPr/w:trHeight/@w:val"), "283");
  EXPECT_EQ(w->count("//w:trHeight[@w:hRule]"), 0u);  // at least: no rule attribute
  EXPECT_EQ(w->count("//w:tblHeader"), 2u);
  EXPECT_EQ(w->count("//w:vAlign[@w:val='center']"), 4u);
  EXPECT_EQ(w->at("//w:tr[1]/w:tc[2]/w:tcPr/w:tcMar/w:right/@w:w"), "0");
  // tcW comes before vAlign and tcMar inside tcPr; trHeight before tblHeader inside trPr.
  const pugi::xml_node tcPr = w->saved().select_node("//w:tr[1]/w:tc[2]/w:tcPr").node();
  EXPECT_STREQ(tcPr.first_child().name(), "w:tcW");
  EXPECT_STREQ(tcPr.last_child().name(), "w:vAlign");
  sel->Rows()->SetHeadingFormat(false);
  EXPECT_EQ(w->count("//w:tblHeader"), 0u);
}

TEST(WordParagraphs, LineSpacingInPointsFollowsTheRule) {
  struct Case {
    const char* spacing;  // inner attributes of w:spacing, or empty
    double points;
    const char* line;
    const char* rule;
  };
  const std::vector<Case> cases = {
      {"", 18, "360", "auto"},                                      // single -> 1.5 lines
      {"w:line=\"480\" w:lineRule=\"auto\"", 12, "240", "auto"},    // double -> single
      {"w:line=\"400\" w:lineRule=\"exact\"", 18, "360", "exact"},  // exactly stays exactly
      {"w:line=\"300\" w:lineRule=\"atLeast\"", 24, "480", "atLeast"},
  };
  for (const Case& c : cases) {
    const QString pPr =
        *c.spacing ? QStringLiteral("<w:spacing %1/>").arg(QLatin1String(c.spacing)) : QString();
    auto w = OpenBody(P("text", pPr));
    w->doc->Content()->ParagraphFormat()->SetLineSpacing(c.points);
    EXPECT_EQ(w->at("//w:spacing/@w:line"), c.line) << c.spacing;
    EXPECT_EQ(w->at("//w:spacing/@w:lineRule"), c.rule) << c.spacing;
  }
}

TEST(WordParagraphs, ResetOfIndentsSpacingAndTabs) {
  const QString styles =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name w:val=\"Normal\"/>"
      "<w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"840\"/></w:tabs><w:jc "
      "w:val=\"center\"/></w:pPr></w:style>";
  auto w = OpenBody(P("x",
                      "<w:tabs><w:tab w:val=\"left\" w:pos=\"2000\"/></w:tabs>"
                      "<w:spacing w:beforeLines=\"50\" w:before=\"156\"/><w:ind "
                      "w:leftChars=\"200\" w:left=\"420\" "
                      "w:firstLineChars=\"200\" w:firstLine=\"420\"/>"),
                    styles);
  const ow::ParagraphFormatRef f = w->doc->Content()->ParagraphFormat();
  EXPECT_EQ(f->Alignment(), ow::wdAlignParagraphCenter);  // from the style
  f->SetLeftIndent(0);
  f->SetCharacterUnitLeftIndent(0);
  f->SetSpaceBefore(0);
  f->SetLineUnitBefore(0);
  f->SetSpaceBeforeAuto(false);
  f->TabStops()->ClearAll();
  f->SetFirstLineIndent(0);
  f->SetCharacterUnitFirstLineIndent(0);
  f->SetWordWrap(true);
  w->doc->SetDefaultTabStop(office::CentimetersToPoints(0.74));
  EXPECT_EQ(w->at("//w:ind/@w:left"), "0");
  EXPECT_EQ(w->at("//w:ind/@w:leftChars"), "0");
  EXPECT_EQ(w->at("//w:ind/@w:firstLineChars"), "0");
  EXPECT_EQ(w->at("//w:ind/@w:firstLine"), "0");
  EXPECT_EQ(w->at("//w:spacing/@w:beforeLines"), "0");
  EXPECT_EQ(w->at("//w:wordWrap/@w:val"), "0");
  // The style's tab is cancelled, the direct one is gone.
  EXPECT_EQ(w->count("//w:tabs/w:tab"), 1u);
  EXPECT_EQ(w->at("//w:tabs/w:tab/@w:val"), "clear");
  EXPECT_EQ(w->at("//w:tabs/w:tab/@w:pos"), "840");
  EXPECT_DOUBLE_EQ(w->doc->DefaultTabStop(), 21.0);
  EXPECT_DOUBLE_EQ(f->LeftIndent(), 0.0);
}

TEST(WordFonts, EastAsianNameSetsBothSlotsLatinNameOnlyLatin) {
  auto w =
      OpenBody(P("合计123", {}, "<w:rFonts w:asciiTheme=\"minorHAnsi\" w:eastAsia=\"黑体\"/>"));
  const ow::FontRef font = w->doc->Content()->Font();
  font->SetName(QStringLiteral("宋体"));
  EXPECT_EQ(w->at("//w:r/w:rPr/w:rFonts/@w:eastAsia"), "宋体");
  EXPECT_EQ(w->at("//w:r/w:rPr/w:rFonts/@w:ascii"), "宋体");
  EXPECT_EQ(w->count("//w:r/w:rPr/w:rFonts/@w:asciiTheme"), 0u);
  font->SetName(QStringLiteral("Times New Roman"));
  EXPECT_EQ(w->at("//w:r/w:rPr/w:rFonts/@w:eastAsia"), "宋体");
  EXPECT_EQ(w->at("//w:r/w:rPr/w:rFonts/@w:ascii"), "Times New Roman");
  EXPECT_EQ(w->at("//w:r/w:rPr/w:rFonts/@w:hAnsi"), "Times New Roman");
  font->SetSize(10.5);
  EXPECT_EQ(w->at("//w:r/w:rPr/w:sz/@w:val"), "21");
  EXPECT_EQ(w->at("//w:r/w:rPr/w:szCs/@w:val"), "21");
  EXPECT_FALSE(office::SkipRejected([&] { font->SetSize(5000); }));
}

TEST(WordFonts, FormatOfPartOfARunSplitsIt) {
  auto w = OpenBody(P("abcdef", {}, "<w:i/>"));
  w->doc->Range(2, 4)->Font()->SetBold(-1);
  EXPECT_EQ(w->count("//w:r"), 3u);
  EXPECT_EQ(w->at("//w:r[2]/w:t"), "cd");
  EXPECT_EQ(w->count("//w:r[2]/w:rPr/w:b"), 1u);
  EXPECT_EQ(w->count("//w:r/w:rPr/w:i"), 3u);  // every piece keeps its italics
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "abcdef\r");
}

TEST(WordFonts, BoldToggleActsOnTheRangeAsAWhole) {
  auto w = OpenBody(
      PRuns({{QStringLiteral("bold"), QStringLiteral("<w:b/>")}, {QStringLiteral("plain"), {}}}));
  w->doc->Content()->Font()->SetBold(ow::wdToggle);  // partly bold becomes all bold
  EXPECT_EQ(w->count("//w:r/w:rPr/w:b[not(@w:val)]"), 2u);
  EXPECT_EQ(w->doc->Content()->Font()->Bold(), -1);
  w->doc->Content()->Font()->SetBold(ow::wdToggle);  // all bold becomes not bold
  EXPECT_EQ(w->count("//w:r/w:rPr/w:b[@w:val='0']"), 2u);
  EXPECT_EQ(w->doc->Content()->Font()->Bold(), 0);
}
