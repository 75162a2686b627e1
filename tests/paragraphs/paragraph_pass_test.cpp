// The paragraph pass: which paragraphs the ticked regions select, and the formats F1 to F10 as
// the engine saves them and python-docx reads them back.
#include <gtest/gtest.h>

#include "office/rejected.h"
#include "paragraphs/paragraph_pass.h"
#include "readers.h"
#include "recording_ui.h"
#include "word/embedded_word.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;
using paragraphs::RegionTicks;

namespace {

// Ticks from a list of check box numbers (7..13), as the panel holds them.
RegionTicks Ticks(std::initializer_list<int> boxes) {
  panel::Panel p(QLocale::c());
  p.Load();
  for (int box : boxes) p.SetValue(QStringLiteral("Check%1").arg(box), 1);
  return RegionTicks::FromSettings(*panel::ReadParagraphPassSettings(p).settings);
}

struct Pass {
  panel::Panel settings{QLocale::c()};
  RecordingUi ui;
  Pass() { settings.Load(); }
  // As the panel runs the pass: the settings read first, a list without a number reported.
  paragraphs::PassResult run(Opened& w) {
    const auto read = panel::ReadParagraphPassSettings(settings);
    if (!read.settings) {
      ui.ShowMessage(read.problem);
      return paragraphs::PassResult::InvalidNumber;
    }
    return paragraphs::RunParagraphPass(*read.settings, ui, *w.app);
  }
};

}  // namespace

TEST(IsRegionSelected, FollowsTheTickedRegions) {
  struct Case {
    const char16_t* text;
    std::initializer_list<int> boxes;
    bool selected;
  };
  const Case cases[] = {
      {u"正文内容\r", {13}, true},
      {u"\r", {13}, true},              // an empty paragraph is body text
      {u"　　一、概述\r", {13}, true},  // leading spaces: body text
      {u"一、概述\r", {13}, false},     // numbered, its box not ticked
      {u"一、概述\r", {7, 13}, true},
      {u"1.5倍行距\r", {13}, false},  // ArabicDot without Check9
      {u"1.2、目标\r", {13}, false},
      {u"1.2、目标\r", {9, 13}, true},       // Check9 ticks both of its classes
      {u"第一章第一节\r", {11, 13}, false},  // also ChapterSection, whose box is not ticked
      {u"第一章第一节\r", {11, 12, 13}, true},
      {u"第一章 总则\r", {11, 13}, true},
      {u"正文内容\r", {}, false},  // nothing ticked, nothing selected
      {u"一、概述\r", {}, false},
      {u"一、概述\r", {7}, true},
      {u"一般、特殊\r", {7}, true},  // 一般、 reads as ChineseComma numbering
      {u"正文内容\r", {7, 8, 9, 10, 11, 12}, false},
      {u"（一）总则\r", {8}, true},
      {u"（1）项目\r", {10}, true},
      {u"（1）项目\r", {8}, false},
      {u"1.5倍行距\r", {9}, true},
      {u"第二节 范围\r", {12}, true},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(paragraphs::IsRegionSelected(text, Ticks(c.boxes)), c.selected) << text.toStdString();
  }
}

TEST(ParagraphPass, FormatsOnlyTheSelectedParagraphsOutsideTablesAndNotCentred) {
  auto w = OpenBody(P("正文一") + P("一、概述") + P("居中正文", "<w:jc w:val=\"center\"/>") +
                    TableGrid({"表内正文|b"}) + P("居右正文", "<w:jc w:val=\"right\"/>") +
                    P("1.5倍行距") + P(""));
  Pass pass;
  pass.settings.SetValue("Check13", 1);
  pass.settings.SetText("Combo19", QStringLiteral("1.5"));
  EXPECT_EQ(pass.run(*w), paragraphs::PassResult::Completed);
  // Body paragraphs 1, 5 (right-aligned) and 7 (empty) change; the others keep their spacing.
  const char* changed[] = {"/w:document/w:body/w:p[1]", "/w:document/w:body/w:p[4]",
                           "/w:document/w:body/w:p[6]"};
  const char* untouched[] = {"/w:document/w:body/w:p[2]", "/w:document/w:body/w:p[3]",
                             "/w:document/w:body/w:p[5]", "//w:tc//w:p"};
  for (const char* p : changed) {
    EXPECT_EQ(w->at((std::string(p) + "/w:pPr/w:spacing/@w:line").c_str()), "360") << p;
    EXPECT_EQ(w->at((std::string(p) + "/w:pPr/w:ind/@w:left").c_str()), "0") << p;
  }
  for (const char* p : untouched)
    EXPECT_EQ(w->count((std::string(p) + "/w:pPr/w:spacing").c_str()), 0u) << p;
  EXPECT_EQ(pass.ui.messages, QStringList{QStringLiteral("完成！")});
  EXPECT_TRUE(pass.ui.IsWindowVisible(QStringLiteral("Form4")));
}

TEST(ParagraphPass, UnchangedListsOnlyZeroTheLeftIndent) {
  auto w = OpenBody(P("正文", "<w:ind w:left=\"420\" w:leftChars=\"200\"/>"));
  Pass pass;
  pass.settings.SetValue("Check13", 1);
  pass.run(*w);
  EXPECT_EQ(w->at("//w:p/w:pPr/w:ind/@w:left"), "0");
  EXPECT_EQ(w->count("//w:p/w:pPr/w:ind/@w:leftChars"), 0u);
  EXPECT_EQ(w->count("//w:spacing"), 0u);
  EXPECT_EQ(w->count("//w:rPr"), 0u);
}

TEST(ParagraphPass, EachListSetsItsFormat) {
  struct Case {
    const char* control;
    const char16_t* text;
    const char* xpath;
    const char* value;
  };
  const Case cases[] = {
      {"Combo15", u"0.5", "//w:p/w:pPr/w:spacing/@w:beforeLines", "50"},
      {"Combo20", u"0.5", "//w:p/w:pPr/w:spacing/@w:afterLines", "50"},
      {"Combo19", u"1.0", "//w:p/w:pPr/w:spacing/@w:line", "240"},
      {"Combo16", u"2.0", "//w:p/w:pPr/w:ind/@w:firstLineChars", "200"},
      {"Combo18", u"仿宋_GB2312", "//w:r/w:rPr/w:rFonts/@w:eastAsia", "仿宋_GB2312"},
      {"Combo14", u"Arial Narrow", "//w:r/w:rPr/w:rFonts/@w:ascii", "Arial Narrow"},
      {"Combo17", u"四号", "//w:r/w:rPr/w:sz/@w:val", "28"},
      {"Combo17", u"小五", "//w:r/w:rPr/w:sz/@w:val", "18"},
      {"Combo17", u"12", "count(//w:sz)", "0"},  // a bare number names no size
      {"Combo21", u"true", "count(//w:r/w:rPr/w:b[not(@w:val)])", "1"},
      {"Combo21", u"false", "//w:r/w:rPr/w:b/@w:val", "0"},
      {"Combo21", u"是", "count(//w:b)", "0"},
  };
  for (const Case& c : cases) {
    auto w = OpenBody(P("正文123"));
    Pass pass;
    pass.settings.SetValue("Check13", 1);
    pass.settings.SetText(c.control, QString::fromUtf16(c.text));
    pass.run(*w);
    const std::string xpath = c.xpath;
    if (xpath.rfind("count(", 0) == 0) {
      EXPECT_EQ(
          std::to_string(static_cast<int>(pugi::xpath_query(c.xpath).evaluate_number(w->saved()))),
          c.value)
          << c.control;
    } else {
      EXPECT_EQ(w->at(c.xpath), c.value)
          << c.control << " " << QString::fromUtf16(c.text).toStdString();
    }
  }
}

TEST(ParagraphPass, TextFontThenDigitFontLeavesChineseInTheTextFont) {
  auto w = OpenBody(P("收入123万元"));
  Pass pass;
  pass.settings.SetValue("Check13", 1);
  pass.settings.SetText("Combo18", QStringLiteral("宋体"));
  pass.settings.SetText("Combo14", QStringLiteral("Times New Roman"));
  pass.run(*w);
  EXPECT_EQ(w->at("//w:rFonts/@w:eastAsia"), "宋体");
  EXPECT_EQ(w->at("//w:rFonts/@w:ascii"), "Times New Roman");
  EXPECT_EQ(w->at("//w:rFonts/@w:hAnsi"), "Times New Roman");
}

TEST(ParagraphPass, AListThatHoldsNoNumberChangesNothing) {
  auto w = OpenBody(P("正文", "<w:ind w:left=\"420\"/>"));
  Pass pass;
  pass.settings.SetValue("Check13", 1);
  pass.settings.SetText("Combo20", QStringLiteral("半行"));
  EXPECT_EQ(pass.run(*w), paragraphs::PassResult::InvalidNumber);
  EXPECT_EQ(
      pass.ui.messages,
      QStringList{QStringLiteral("段后“半行”不是数字，请重新选择或输入。段落未作任何改动。")});
  EXPECT_TRUE(pass.ui.progress.isEmpty());
  EXPECT_EQ(w->at("//w:ind/@w:left"), "420");
}

TEST(ParagraphPass, NoRegionTickedStillWalksAndCompletes) {
  auto w = OpenBody(P("正文") + P("一、概述"));
  Pass pass;
  pass.settings.SetText("Combo19", QStringLiteral("1.5"));
  EXPECT_EQ(pass.run(*w), paragraphs::PassResult::Completed);
  EXPECT_EQ(w->count("//w:pPr"), 0u);
  EXPECT_EQ(pass.ui.messages, QStringList{QStringLiteral("完成！")});
  EXPECT_EQ(pass.ui.progress, (QList<QPair<int, int>>{{0, 2}}));
}

TEST(ParagraphPass, ProgressCountsEveryParagraphAndReportsTheChangedOnes) {
  auto w = OpenBody(P("一、概述") + P("正文") + P("居中", "<w:jc w:val=\"center\"/>") + P("正文"));
  Pass pass;
  pass.settings.SetValue("Check13", 1);
  pass.run(*w);
  EXPECT_EQ(pass.ui.progress, (QList<QPair<int, int>>{{0, 4}, {2, 4}, {4, 4}}));
  EXPECT_EQ(pass.ui.eventRuns, 2);
}

TEST(ParagraphPass, WordsRejectionStopsThePassWhereItHappens) {
  auto w = OpenBody(P("正文一") + P("正文二"));
  Pass pass;
  pass.settings.SetValue("Check13", 1);
  pass.settings.SetText("Combo16", QStringLiteral("5000"));  // beyond what Word takes
  EXPECT_THROW(pass.run(*w), office::Rejected);
  EXPECT_TRUE(pass.ui.messages.isEmpty());
  // The first paragraph got F1 before F2 failed; the second was never reached.
  EXPECT_EQ(w->at("/w:document/w:body/w:p[1]/w:pPr/w:ind/@w:left"), "0");
  EXPECT_EQ(w->count("/w:document/w:body/w:p[2]/w:pPr"), 0u);
}

TEST(ParagraphPass, WithoutADocumentWordRejects) {
  const auto word = word::CreateEmbeddedWord();
  panel::Panel settings(QLocale::c());
  settings.Load();
  RecordingUi ui;
  EXPECT_THROW(
      paragraphs::RunParagraphPass(*panel::ReadParagraphPassSettings(settings).settings, ui, *word),
      office::Rejected);
}
