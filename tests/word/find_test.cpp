// Find and Replace in the engine: scopes, run boundaries, formatting kept, repeated rules.
#include <gtest/gtest.h>

#include "office/rejected.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

int ReplaceAll(const ow::FindRef& find, const QString& what, const QString& with,
               bool wildcards = false) {
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  find->SetMatchWildcards(wildcards);
  find->Execute({what, with, ow::wdReplaceAll});
  return find->ReplacementsMade();
}

}  // namespace

TEST(WordFind, ReplacementAcrossRunsKeepsTheFormattingOfTheFirstRun) {
  auto w = OpenBody(PRuns({{QStringLiteral("合"), QStringLiteral("<w:b/>")},
                           {QStringLiteral("计 100"), QStringLiteral("<w:i/>")}}));
  EXPECT_EQ(ReplaceAll(w->doc->Content()->Find(), QStringLiteral("合计"), QStringLiteral("总计")),
            1);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "总计 100\r");
  EXPECT_EQ(w->at("//w:r[w:rPr/w:b]/w:t"), "总计");
  EXPECT_EQ(w->at("//w:r[w:rPr/w:i]/w:t"), " 100");
}

TEST(WordFind, ThousandsSeparatorsByRepeatedWildcardReplacement) {
  auto w = OpenBody(P("收入1234567.89元，增长12345.6789，日期1998.7.25，编号1234567") +
                    Table({"9876543.21|x"}) + P(""));
  for (int guard = 0; guard < 10; ++guard) {
    const ow::FindRef find = w->doc->Content()->Find();
    find->SetMatchWildcards(true);
    if (!find->Execute({QStringLiteral("([0-9])([0-9]{3})([.,])"), {}, {}})) break;
    find->Execute({{}, QStringLiteral("\\1,\\2\\3"), ow::wdReplaceAll});
  }
  EXPECT_EQ(w->doc->Content()->Text().toStdString(),
            "收入1,234,567.89元，增长12,345.6789，日期1,998.7.25，编号1234567\r9,876,543."
            "21\r\ax\r\a\r\a\r");
}

TEST(WordFind, FindMovesTheRangeOntoTheMatch) {
  auto w = OpenBody(P("one two one"));
  const ow::RangeRef r = w->doc->Content();
  const ow::FindRef f = r->Find();
  EXPECT_TRUE(f->Execute({QStringLiteral("two"), {}, {}}));
  EXPECT_EQ(r->Start(), 4);
  EXPECT_EQ(r->End(), 7);
  EXPECT_FALSE(w->doc->Content()->Find()->Execute({QStringLiteral("three"), {}, {}}));
}

TEST(WordFind, SelectionOfCellsLimitsTheReplacement) {
  auto w = OpenBody(Table({"a b|c d", "e f|1 234"}) + P("g h"));
  const ow::TableRef t = w->doc->Tables()->Item(1);
  w->doc->Range(t->Cell(2, 2)->Range()->Start(), t->Cell(2, 2)->Range()->End())->Select();
  EXPECT_EQ(ReplaceAll(w->app->Selection()->Find(), QStringLiteral(" "), QString()), 1);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "a b\r\ac d\r\a\r\ae f\r\a1234\r\a\r\ag h\r");
}

TEST(WordFind, InvalidWildcardPatternIsRejected) {
  auto w = OpenBody(P("x"));
  const ow::FindRef f = w->doc->Content()->Find();
  f->SetMatchWildcards(true);
  EXPECT_THROW(f->Execute({QStringLiteral("[z-a]"), QStringLiteral("y"), ow::wdReplaceAll}),
               office::Rejected);
}

TEST(WordFind, ParagraphMarksAreNeverRemovedByAReplacement) {
  auto w = OpenBody(P("a") + P("b"));
  EXPECT_EQ(ReplaceAll(w->doc->Content()->Find(), QStringLiteral("a^p"), QStringLiteral("x")), 0);
  EXPECT_EQ(ReplaceAll(w->doc->Content()->Find(), QStringLiteral("a^p"), QStringLiteral("x^p")), 1);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "x\rb\r");
}

TEST(WordFind, TheLastParagraphOfASectionEndsInASectionBreak) {
  const QString sectionEnd =
      QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
  auto w = OpenBody(P("第一节", sectionEnd) + P("第二节"));
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "第一节\f第二节\r");
  // ^b finds the break and ^p does not; a replacement that leaves the break out ends the section,
  // and the paragraph keeps an ordinary mark.
  const ow::RangeRef found = w->doc->Content();
  EXPECT_TRUE(found->Find()->Execute({QStringLiteral("^b"), {}, {}}));
  EXPECT_EQ(found->Start(), 3);
  EXPECT_EQ(found->Text().toStdString(), "\f");
  EXPECT_EQ(ReplaceAll(w->doc->Content()->Find(), QStringLiteral("节^p"), QStringLiteral("章^p")),
            1);
  EXPECT_EQ(ReplaceAll(w->doc->Content()->Find(), QStringLiteral("节^b"), QStringLiteral("段")), 1);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "第一段\r第二章\r");
  EXPECT_EQ(w->count("//w:p[1]/w:pPr/w:sectPr"), 0u);
  EXPECT_EQ(w->count("//w:body/w:sectPr"), 1u);
}
