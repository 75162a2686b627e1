// The table pass on small documents, checked in the XML the engine saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "panel/panel.h"
#include "panel/table_settings.h"
#include "recording_ui.h"
#include "tables/table_pass.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

struct Pass {
  panel::Panel settings{QLocale::c()};
  RecordingUi ui;
  tables::TablePassState state;
  tables::TableScope scope = tables::TableScope::WholeDocument;
  Pass() { settings.Load(); }
  // As the panel runs the pass: the settings read first, a list without a number reported.
  tables::PassResult run(Opened& w) {
    const auto read = panel::ReadTablePassSettings(settings);
    if (!read.settings) {
      ui.ShowMessage(read.problem);
      return tables::PassResult::InvalidNumber;
    }
    return tables::RunTablePass(*read.settings, scope, ui, *w.app, state);
  }
};

std::string TableXml(Opened& w, int n) {
  const pugi::xpath_node_set tables = w.saved().select_nodes("/w:document/w:body/w:tbl");
  std::ostringstream out;
  tables[static_cast<size_t>(n - 1)].node().print(out, "", pugi::format_raw);
  return out.str();
}

const QString kNoLines =
    "<w:tblBorders><w:top w:val=\"none\"/><w:left w:val=\"none\"/><w:bottom w:val=\"none\"/>"
    "<w:right w:val=\"none\"/><w:insideH w:val=\"none\"/><w:insideV "
    "w:val=\"none\"/></w:tblBorders>";

}  // namespace

TEST(TablePass, DefaultsGiveEveryVisibleTableTheStandardLook) {
  auto w =
      OpenBody(P("intro") + TableGrid({"项目|2025年", "收入|1,234.5", "合计|1,234.5"}) + P(""));
  Pass pass;
  EXPECT_EQ(pass.run(*w), tables::PassResult::Completed);
  EXPECT_EQ(pass.ui.messages, QStringList{QStringLiteral("完成")});
  EXPECT_TRUE(pass.ui.IsWindowVisible(QStringLiteral("Form4")));
  EXPECT_EQ(w->count("//w:tblBorders/*[@w:val='single'][@w:sz='8']"), 6u);
  EXPECT_EQ(w->at("//w:tblW/@w:type"), "pct");
  EXPECT_EQ(w->at("//w:tblW/@w:w"), "5000");
  EXPECT_EQ(w->at("//w:tblLayout/@w:type"), "fixed");
  EXPECT_EQ(w->at("//w:tblCellMar/w:left/@w:w"), "108");
  EXPECT_EQ(w->at("//w:tblCellMar/w:top/@w:w"), "0");
  EXPECT_EQ(w->count("//w:tc/w:tcPr/w:vAlign[@w:val='center']"), 6u);
  EXPECT_EQ(w->count("//w:tr[1]/w:trPr/w:tblHeader"), 1u);
  // The total cell is centred; nothing else got an alignment, as the lists read "不变".
  EXPECT_EQ(w->at("//w:tr[3]/w:tc[1]/w:p/w:pPr/w:jc/@w:val"), "center");
  EXPECT_EQ(w->count("//w:tr[2]//w:jc"), 0u);
  EXPECT_EQ(w->at("//w:p[1]/w:r/w:t"), "intro");
  EXPECT_EQ(w->count("/w:document/w:body/w:p[1]/w:pPr"), 0u);  // text outside tables untouched
}

TEST(TablePass, TablesWithoutVisibleLinesAreLeftAloneUnlessIncluded) {
  const QString body =
      TableGrid({"a|b"}) + P("") + Table({"x|y"}, kNoLines) + P("") +
      Table({"l|m"}, "<w:tblBorders><w:left w:val=\"single\" w:sz=\"4\"/></w:tblBorders>") + P("");
  {
    auto w = OpenBody(body);
    auto before = OpenBody(body);
    Pass pass;
    pass.run(*w);
    EXPECT_EQ(TableXml(*w, 2), TableXml(*before, 2));
    EXPECT_NE(TableXml(*w, 1), TableXml(*before, 1));
    EXPECT_NE(TableXml(*w, 3), TableXml(*before, 3));  // a left line is enough to be typeset
  }
  {
    auto w = OpenBody(body);
    Pass pass;
    pass.settings.SetValue("Check3", 1);
    pass.run(*w);
    EXPECT_EQ(w->count("//w:tbl[2]/w:tblPr/w:tblBorders/*[@w:val='single']"), 6u);
  }
}

TEST(TablePass, WidthModes) {
  struct Case {
    const char* mode;
    const char* width;
    const char* indent;
    const char* tblWType;
    const char* tblW;
    const char* tblInd;  // "" when absent
  };
  const std::vector<Case> cases = {
      {"指定宽度", "16", "0.4", "dxa", "9071", "227"},
      {"指定宽度", "指定宽度", "左缩进", "dxa", "3000", ""},  // prompts: no width, no indent
      {"不变", "", "", "auto", "0", ""},
  };
  for (const Case& c : cases) {
    auto w = OpenBody(TableGrid({"a|b"}) + P(""));
    Pass pass;
    pass.settings.SetText("Combo7", QString::fromUtf8(c.mode));
    if (*c.width) pass.settings.SetText("Combo13", QString::fromUtf8(c.width));
    if (*c.indent) pass.settings.SetText("Combo6", QString::fromUtf8(c.indent));
    pass.run(*w);
    EXPECT_EQ(w->at("//w:tblW/@w:type"), c.tblWType) << c.mode << c.width;
    EXPECT_EQ(w->at("//w:tblW/@w:w"), c.tblW) << c.mode << c.width;
    EXPECT_EQ(w->at("//w:tblInd/@w:w"), c.tblInd) << c.mode << c.width;
    EXPECT_EQ(w->at("//w:tblCellMar/w:right/@w:w"), "108") << c.mode;
    EXPECT_EQ(w->count("//w:tblLayout[@w:type='fixed']"), std::string(c.mode) == "不变" ? 0u : 1u);
  }
}

TEST(TablePass, RowHeightLineSpacingFontsAndSize) {
  auto w = OpenBody(TableGrid({"合计|123", "x|4"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo8", QStringLiteral("0.50"));
  pass.settings.SetText("Combo1", QStringLiteral("1.5"));
  pass.settings.SetText("Combo2", QStringLiteral("宋体"));
  pass.settings.SetText("Combo12", QStringLiteral("Times New Roman"));
  pass.settings.SetText("Combo3", QStringLiteral("五号"));
  pass.run(*w);
  EXPECT_EQ(w->count("//w:trHeight[@w:val='283'][not(@w:hRule)]"), 2u);
  EXPECT_EQ(w->count("//w:tc//w:spacing[@w:line='360'][@w:lineRule='auto']"), 4u);
  EXPECT_EQ(w->count("//w:r/w:rPr/w:rFonts[@w:eastAsia='宋体'][@w:ascii='Times New Roman']"), 4u);
  EXPECT_EQ(w->count("//w:r/w:rPr/w:sz[@w:val='21']"), 4u);
}

TEST(TablePass, BorderChoicesReachTheirGroupsOnly) {
  auto w = OpenBody(TableGrid({"a|b", "c|d"}) + P(""));
  Pass pass;
  panel::ChooseOption(pass.settings.borders(), pass.settings.previews(), 20);  // left/right 不显示
  panel::ChooseOption(pass.settings.borders(), pass.settings.previews(), 19);  // top/bottom 不显示
  panel::ChooseOption(pass.settings.borders(), pass.settings.previews(), 50);  // inner dotted 1.5
  pass.run(*w);
  EXPECT_EQ(w->at("//w:tblBorders/w:left/@w:val"), "none");
  EXPECT_EQ(w->at("//w:tblBorders/w:right/@w:val"), "none");
  EXPECT_EQ(w->at("//w:tblBorders/w:top/@w:val"), "none");
  EXPECT_EQ(w->at("//w:tblBorders/w:bottom/@w:val"), "none");
  EXPECT_EQ(w->at("//w:tblBorders/w:insideH/@w:val"), "dotted");
  EXPECT_EQ(w->at("//w:tblBorders/w:insideV/@w:sz"), "12");
}

TEST(TablePass, TotalCellIsCentredOnlyForTheTotalTexts) {
  struct Case {
    const char* text;
    bool centred;
  };
  for (const Case& c : std::vector<Case>{{"合  计", true},
                                         {"合计", true},
                                         {"合     计", true},
                                         {"合计 ", false},
                                         {"总计", false},
                                         {"合　计", false}}) {
    auto w =
        OpenBody(TableGrid({"h|v", QStringLiteral("%1|1").arg(QString::fromUtf8(c.text))}) + P(""));
    Pass pass;
    pass.run(*w);
    EXPECT_EQ(w->at("//w:tr[2]/w:tc[1]//w:jc/@w:val"), c.centred ? "center" : "") << c.text;
  }
}

TEST(TablePass, NumbersRightOthersCentred) {
  auto w = OpenBody(TableGrid({"h|a|b|c", "r1|1,234.56|-12|12.5%", "r2|—||(3.5)"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo11", QStringLiteral("数字居右,其他居中"));
  pass.run(*w);
  const char* expected[2][3] = {{"right", "right", "center"}, {"center", "center", "right"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      const std::string xpath =
          "//w:tr[" + std::to_string(r + 2) + "]/w:tc[" + std::to_string(c + 2) + "]//w:jc/@w:val";
      EXPECT_EQ(w->at(xpath.c_str()), expected[r][c]) << r << "," << c;
    }
  }
  EXPECT_EQ(w->count("//w:tr[1]//w:jc"), 0u);
  EXPECT_EQ(w->count("//w:tc[1]//w:jc"), 0u);
}

TEST(TablePass, BlanksGoOnlyFromTheRestAndThousandsEverywhere) {
  auto w = OpenBody(P("全年1234567.89元") + TableGrid({"项 目|a b", "c d|1 234"}) + P(""));
  Pass pass;
  pass.settings.SetValue("Check4", 1);
  pass.run(*w);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(),
            "全年1,234,567.89元\r项 目\r\aa b\r\a\r\ac d\r\a1234\r\a\r\a\r");
}

TEST(TablePass, RightAlignmentWithMarginClearsThePaddingOfEveryCell) {
  auto w = OpenBody(TableGrid({"h|a|b", "r|1|2", "s|3|4"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo11", QStringLiteral("居右"));
  pass.settings.SetText("Combo5", QStringLiteral("0.3"));
  pass.run(*w);
  EXPECT_EQ(w->count("//w:tc/w:tcPr/w:tcMar/w:right[@w:w='0']"), 4u);
  EXPECT_EQ(w->count("//w:tc//w:ind[@w:right='170']"), 4u);
  EXPECT_EQ(w->count("//w:tc//w:jc[@w:val='right']"), 4u);
}

TEST(TablePass, TitleRowBoldTogglesAndColumnAlignsLeft) {
  auto w = OpenBody(TableGrid({"项目|2025", "收入|1"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo9", QStringLiteral("居中 黑体"));
  pass.settings.SetText("Combo10", QStringLiteral("居左"));
  pass.settings.SetValue("Check2", 0);
  pass.run(*w);
  EXPECT_EQ(w->count("//w:tr[1]//w:r/w:rPr/w:b[not(@w:val)]"), 2u);
  EXPECT_EQ(w->at("//w:tr[1]/w:tc[1]//w:jc/@w:val"), "center");  // the title row comes after
  EXPECT_EQ(w->at("//w:tr[2]/w:tc[1]//w:jc/@w:val"), "left");
  EXPECT_EQ(w->count("//w:tblHeader"), 0u);
  pass.run(*w);  // a second pass switches the bold off again
  EXPECT_EQ(w->count("//w:tr[1]//w:r/w:rPr/w:b[@w:val='0']"), 2u);
}

TEST(TablePass, OneRowTableFormatsItsOnlyRow) {
  auto w = OpenBody(TableGrid({"a b|c d"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo11", QStringLiteral("居中"));
  pass.run(*w);
  EXPECT_EQ(w->count("//w:tc//w:jc[@w:val='center']"), 2u);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "ab\r\acd\r\a\r\a\r");
}

TEST(TablePass, ANonNumberStopsThePassBeforeAnythingChanges) {
  auto w = OpenBody(TableGrid({"a|b"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo8", QStringLiteral("abc"));
  EXPECT_EQ(pass.run(*w), tables::PassResult::InvalidNumber);
  EXPECT_TRUE(w->doc->Saved());
  ASSERT_EQ(pass.ui.messages.size(), 1);
  EXPECT_TRUE(pass.ui.messages.front().contains(QStringLiteral("abc")));
}

TEST(TablePass, OneTableModeTypesetsTheTableHoldingTheSelection) {
  const QString body =
      TableGrid({"a"}) + P("") + TableGrid({"b"}) + P("") + TableGrid({"c|d", "e|f"}) + P("");
  auto w = OpenBody(body);
  auto before = OpenBody(body);
  const ow::TableRef third = w->doc->Tables()->Item(3);
  w->doc->Range(third->Cell(2, 1)->Range()->Start(), third->Cell(2, 1)->Range()->Start())->Select();
  Pass pass;
  pass.scope = tables::TableScope::SelectedTable;
  pass.settings.SetText("Combo9", QStringLiteral("居中"));
  pass.run(*w);
  EXPECT_EQ(pass.state.TableCount, 1);
  EXPECT_EQ(TableXml(*w, 1), TableXml(*before, 1));
  EXPECT_EQ(TableXml(*w, 2), TableXml(*before, 2));
  EXPECT_EQ(w->at("//w:tbl[3]/w:tr[1]/w:tc[1]//w:jc/@w:val"), "center");
  EXPECT_EQ(w->at("//w:tbl[3]/w:tblPr/w:tblW/@w:type"), "pct");
}

TEST(TablePass, OneTableModeOutsideAnyTableLeavesEveryTableAlone) {
  // No table holds the selection, so the pass has no table: each call through the empty handle
  // is rejected and skipped, in every width mode and with every step that reads the table.
  const QString body = P("before") + TableGrid({"h|v", "合计|1"}) + P("");
  for (const char* mode : {"不变", "调整到页面宽度", "指定宽度"}) {
    auto w = OpenBody(body);
    auto before = OpenBody(body);
    w->doc->Range(0, 0)->Select();
    Pass pass;
    pass.scope = tables::TableScope::SelectedTable;
    pass.settings.SetText("Combo7", QString::fromUtf8(mode));
    pass.settings.SetText("Combo13", QStringLiteral("16"));
    pass.settings.SetText("Combo10", QStringLiteral("居左"));
    pass.settings.SetText("Combo11", QStringLiteral("数字居右,其他居中"));
    pass.settings.SetValue("Check6", 1);
    EXPECT_EQ(pass.run(*w), tables::PassResult::Completed) << mode;
    EXPECT_EQ(pass.state.TableCount, 1);
    EXPECT_EQ(TableXml(*w, 1), TableXml(*before, 1)) << mode;
    EXPECT_EQ(pass.ui.messages.back(), QString::fromUtf16(tables::kDoneMessage));
  }
}

TEST(TablePass, MergedTablesAreTypesetAsFarAsWordAllows) {
  auto w = OpenBody(TableGrid({"[2]标题|x", "a|b|c", "^|合计|e"}) + P(""));
  Pass pass;
  pass.settings.SetText("Combo9", QStringLiteral("居中"));
  pass.settings.SetText("Combo11", QStringLiteral("居中"));
  EXPECT_EQ(pass.run(*w), tables::PassResult::Completed);
  EXPECT_EQ(w->count("//w:tblBorders/*[@w:sz='8']"), 6u);
  // Row 1 alone cannot be selected (vertical merge), so rows 1 and 2 form the title.
  EXPECT_EQ(w->count("//w:tr[1]/w:trPr/w:tblHeader"), 1u);
  EXPECT_EQ(w->count("//w:tr[2]/w:trPr/w:tblHeader"), 1u);
}

namespace {

// The saved main part with every element's attributes in name order: two saves that mean the same
// compare equal even when a pass rewrote an attribute list in another order.
void Canonical(pugi::xml_node node, std::string& out) {
  if (node.type() == pugi::node_pcdata) {
    out += node.value();
    return;
  }
  if (node.type() != pugi::node_element) return;
  std::vector<std::pair<std::string, std::string>> attributes;
  for (pugi::xml_attribute a : node.attributes()) attributes.emplace_back(a.name(), a.value());
  std::sort(attributes.begin(), attributes.end());
  out += '<';
  out += node.name();
  for (const auto& [name, value] : attributes) out += ' ' + name + "=\"" + value + '"';
  out += '>';
  for (pugi::xml_node child : node.children()) Canonical(child, out);
  out += "</>";
}

std::string CanonicalBody(Opened& w) {
  std::string out;
  Canonical(w.saved().document_element(), out);
  return out;
}

// Every setting that writes something, except the bold title row, which a second pass toggles.
void ChooseEverySettingThatWrites(panel::Panel& settings) {
  settings.SetValue("Check3", 1);
  settings.SetValue("Check4", 1);
  settings.SetText("Combo8", QStringLiteral("0.5"));
  settings.SetText("Combo1", QStringLiteral("1.5"));
  settings.SetText("Combo2", QStringLiteral("宋体"));
  settings.SetText("Combo12", QStringLiteral("Times New Roman"));
  settings.SetText("Combo3", QStringLiteral("五号"));
  settings.SetText("Combo5", QStringLiteral("0.3"));
  settings.SetText("Combo9", QStringLiteral("居中"));
  settings.SetText("Combo10", QStringLiteral("居左"));
  settings.SetText("Combo11", QStringLiteral("数字居右,其他居中"));
}

}  // namespace

TEST(TablePass, ASecondPassChangesNothing) {
  TABULO_NEEDS_CORPUS();
  const char* documents[] = {"docx/docx4j/tables.docx", "docx/docling/word_tables.docx",
                             "docx/easypoi/contractDemo.docx", "docx/easypoi/SimpleExcel.docx"};
  for (const char* name : documents) {
    auto w = OpenCopy(corpus(QString::fromUtf8(name)));
    Pass pass;
    ChooseEverySettingThatWrites(pass.settings);
    pass.run(*w);
    const std::string once = CanonicalBody(*w);
    pass.run(*w);
    EXPECT_EQ(CanonicalBody(*w), once) << name;
  }
}

// The same on a table of our own, with a merged title, a column of numbers and an empty row.
TEST(TablePass, ASecondPassOnABuiltTableChangesNothing) {
  auto w = OpenBody(TableGrid({"[3]收入明细表", "项目|本年|上年", "营业收入|1234567.8|-42",
                               "^|0.5|", "合计|1234568.3|-42"}) +
                        P(""),
                    QString());
  Pass pass;
  ChooseEverySettingThatWrites(pass.settings);
  pass.run(*w);
  const std::string once = CanonicalBody(*w);
  pass.run(*w);
  EXPECT_EQ(CanonicalBody(*w), once);
}

TEST(TablePass, CellEdgesOfTheTableStyleGiveWayToTheChosenLines) {
  // A style like Word's "Grid Table 4": grid lines for the whole table and a coloured rule under
  // the header row, drawn by its conditional part as a cell edge.
  const QString styles = QStringLiteral(
      "<w:style w:type=\"table\" w:styleId=\"Grid4\"><w:name w:val=\"Grid Table "
      "4\"/><w:tblPr><w:tblBorders>"
      "<w:top w:val=\"single\" w:sz=\"4\" w:color=\"9CC2E5\"/><w:left w:val=\"single\" w:sz=\"4\" "
      "w:color=\"9CC2E5\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"4\" w:color=\"9CC2E5\"/><w:right w:val=\"single\" "
      "w:sz=\"4\" "
      "w:color=\"9CC2E5\"/><w:insideH w:val=\"single\" w:sz=\"4\" w:color=\"9CC2E5\"/><w:insideV "
      "w:val=\"single\" "
      "w:sz=\"4\" w:color=\"9CC2E5\"/></w:tblBorders></w:tblPr><w:tblStylePr "
      "w:type=\"firstRow\"><w:tcPr><w:tcBorders>"
      "<w:bottom w:val=\"single\" w:sz=\"12\" "
      "w:color=\"5B9BD5\"/></w:tcBorders></w:tcPr></w:tblStylePr></w:style>");
  auto w = OpenBody(
      Table({"项目|金额", "收入|1", "成本|2"}, QStringLiteral("<w:tblStyle w:val=\"Grid4\"/>")) +
          P(""),
      styles);
  Pass pass;
  pass.run(*w);
  // Every cell edge is drawn by the cell itself, single and 1 point, so the style's rule no longer
  // shows.
  EXPECT_EQ(w->count("//w:tc/w:tcPr/w:tcBorders/*[@w:val='single'][@w:sz='8']"), 6u * 4u);
  EXPECT_EQ(w->count("//w:tcBorders/*[@w:sz!='8']"), 0u);
  EXPECT_EQ(w->count("//w:tblBorders/*[@w:val='single'][@w:sz='8']"), 6u);

  // Without such a style the table's own borders do it all and the cells get none.
  auto plain = OpenBody(TableGrid({"项目|金额", "收入|1"}) + P(""));
  Pass again;
  again.run(*plain);
  EXPECT_EQ(plain->count("//w:tcBorders/*"), 0u);
}

TEST(TablePass, BoldOfTheHeaderRowFromTheTableStyleIsToggledOff) {
  // The style makes the header row bold, when the table turns that part on (w:tblLook).
  const QString styles = QStringLiteral(
      "<w:style w:type=\"table\" w:styleId=\"Grid4\"><w:name w:val=\"Grid Table "
      "4\"/><w:tblPr><w:tblBorders>"
      "<w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" "
      "w:sz=\"4\"/></w:tblBorders></w:tblPr>"
      "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>");
  struct Case {
    const char* look;
    const char* titleBold;  // the w:b written on the title row's runs
  };
  for (const Case& c : {Case{"<w:tblLook w:val=\"04A0\" w:firstRow=\"1\" w:noVBand=\"1\"/>", "0"},
                        Case{"<w:tblLook w:val=\"0000\" w:firstRow=\"0\"/>", ""},
                        Case{"<w:tblLook w:val=\"0020\"/>", "0"}}) {
    auto w =
        OpenBody(Table({"项目|金额", "收入|1"}, QStringLiteral("<w:tblStyle w:val=\"Grid4\"/>") +
                                                    QString::fromUtf8(c.look)) +
                     P(""),
                 styles);
    Pass pass;
    pass.settings.SetText("Combo9", QStringLiteral("居中 黑体"));
    pass.run(*w);
    // A bold header loses its bold (w:val="0"); a plain one gains it (w:b without a value).
    EXPECT_EQ(w->count("//w:tr[1]//w:r/w:rPr/w:b"), 2u) << c.look;
    EXPECT_EQ(w->at("//w:tr[1]//w:r/w:rPr/w:b/@w:val"), c.titleBold) << c.look;
    EXPECT_EQ(w->count("//w:tr[2]//w:r/w:rPr/w:b"), 0u) << c.look;
  }
}
