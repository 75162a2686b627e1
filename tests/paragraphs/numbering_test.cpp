/*
 * Checks the numbering classifier from several sides. First it checks the pattern table's size,
 * its per-class counts and the shape of its patterns. Then ClassifyNumbering,
 * MatchesNumberingClass and MatchesNumberingClassByTable must all classify a list of worked texts
 * alike, and on a large set of generated texts the fast matcher must agree with the table. The
 * wildcard matcher is tested on its own, and the panel's regions are checked to group the classes
 * and carry their captions. In a pattern '?' stands for one UTF-16 code unit and '*' for any run,
 * and a match must cover the whole text.
 */
#include "paragraphs/numbering.h"

#include <gtest/gtest.h>

#include <QSet>

#include <random>
#include <string>
#include <vector>

namespace paragraphs {
namespace {

using C = NumberingClass;

std::string Show(QStringView text) {
  return text.toString().toStdString();
}

NumberingClassSet SetOf(std::initializer_list<C> classes) {
  NumberingClassSet set;
  for (C c : classes) set.insert(c);
  return set;
}

// Walks kNumberingClasses in its fixed order, so equal sets print the same string whatever their
// insertion order, and an empty set prints "(none)" to keep failure messages readable.
std::string Names(NumberingClassSet set) {
  std::string names;
  for (C c : kNumberingClasses) {
    if (set.contains(c)) names += NumberingClassName(c).toStdString() + " ";
  }
  return names.empty() ? "(none)" : names;
}

TEST(NumberingPatternTable, HoldsTheCountsOfEveryClass) {
  // Five classes with 47 patterns and two with 4 add up to 5 × 47 + 2 × 4 = 243, the whole table.
  const std::pair<C, int> counts[] = {
      {C::ChineseComma, 47}, {C::ChineseParen, 47}, {C::ArabicComma, 47},  {C::ArabicDot, 47},
      {C::ArabicParen, 47},  {C::Chapter, 4},       {C::ChapterSection, 4}};
  EXPECT_EQ(NumberingPatternTable().size(), 243u);
  for (const auto& [numberingClass, count] : counts) {
    int found = 0;
    for (const NumberingPattern& entry : NumberingPatternTable()) {
      found += entry.numberingClass == numberingClass ? 1 : 0;
    }
    EXPECT_EQ(found, count) << Show(NumberingClassName(numberingClass));
  }
}

TEST(NumberingPatternTable, IsBuiltAsTheSchemesSay) {
  QSet<QString> patterns;
  for (const NumberingPattern& entry : NumberingPatternTable()) {
    // Matching covers the whole text, so the trailing '*' turns each pattern into a prefix test.
    EXPECT_TRUE(entry.pattern.endsWith(u'*')) << Show(entry.pattern);
    // Keyed by class name plus pattern, so 243 distinct keys means no class lists a pattern twice.
    patterns.insert(NumberingClassName(entry.numberingClass) + u' ' + entry.pattern);
  }
  EXPECT_EQ(patterns.size(), 243) << "no pattern is listed twice";
  const char* present[] = {"ChineseComma 一、*",
                           "ChineseComma 一????、*",
                           "ChineseComma 九???、*",
                           "ChineseComma 十、*",
                           "ChineseComma 十?、*",
                           "ChineseParen （一）*",
                           "ChineseParen （五????）*",
                           "ChineseParen （十?）*",
                           "ArabicComma 1、*",
                           "ArabicComma 9????、*",
                           "ArabicComma 10、*",
                           "ArabicComma 10?、*",
                           "ArabicDot 1.*",
                           "ArabicDot 7??.*",
                           "ArabicDot 10?.*",
                           "ArabicParen （1）*",
                           "ArabicParen （10?）*",
                           "Chapter 第?章*",
                           "Chapter 第????章*",
                           "ChapterSection 第??节*",
                           "ChapterSection 第????节*"};
  for (const char* pattern : present) {
    EXPECT_TRUE(patterns.contains(QString::fromUtf8(pattern))) << pattern;
  }
  // Each absent pattern exceeds the table's bounds: more than one extra unit after 十 or 10, a
  // number starting at 0, an empty chapter number, or five units inside 第…章.
  const char* absent[] = {"ChineseComma 十??、*", "ArabicComma 10??、*", "ArabicComma 0、*",
                          "Chapter 第章*", "Chapter 第?????章*"};
  for (const char* pattern : absent) {
    EXPECT_FALSE(patterns.contains(QString::fromUtf8(pattern))) << pattern;
  }
}

// (text, the classes it carries). "\r" is the paragraph mark that callers pass along.
struct ClassRow {
  const char16_t* text;
  std::initializer_list<C> classes;
};

const ClassRow kClassRows[] = {
    {u"一、概述\r", {C::ChineseComma}},
    {u"十一、其他事项\r", {C::ChineseComma}},
    {u"一百二十三、\r", {C::ChineseComma}},
    {u"十二三四、\r", {}},
    {u"十、", {C::ChineseComma}},
    {u"一、", {C::ChineseComma}},
    {u"一、二、三\r", {C::ChineseComma}},
    {u"一般、特殊\r", {C::ChineseComma}},
    {u"三是、加强管理\r", {C::ChineseComma}},
    {u"九abcd、\r", {C::ChineseComma}},
    {u"九abcde、\r", {}},
    {u"一，概述\r", {}},
    {u"（一）总则\r", {C::ChineseParen}},
    {u"(一)总则\r", {}},
    {u"（十二）\r", {C::ChineseParen}},
    {u"（十二三）\r", {}},
    {u"（一二三四五）\r", {C::ChineseParen}},
    {u"1、收入\r", {C::ArabicComma}},
    {u"11、\r", {C::ArabicComma}},
    {u"105、\r", {C::ArabicComma}},
    {u"12345、\r", {C::ArabicComma}},
    {u"123456、\r", {}},
    {u"0、\r", {}},
    {u"10、\r", {C::ArabicComma}},
    {u"１、\r", {}},
    {u"1.2、目标\r", {C::ArabicComma, C::ArabicDot}},
    {u"1. 概况\r", {C::ArabicDot}},
    {u"3.2\r", {C::ArabicDot}},
    {u"12.5%\r", {C::ArabicDot}},
    {u"2025.1.1\r", {C::ArabicDot}},
    {u"1.5倍\r", {C::ArabicDot}},
    {u"1．概况\r", {}},
    {u"（1）\r", {C::ArabicParen}},
    {u"（12）明细\r", {C::ArabicParen}},
    {u"(1)明细\r", {}},
    {u"（1)明细\r", {}},
    {u"第一章 总则\r", {C::Chapter}},
    {u"第十二章\r", {C::Chapter}},
    {u"第3章\r", {C::Chapter}},
    {u"第一节\r", {C::ChapterSection}},
    {u"第二十节\r", {C::ChapterSection}},
    {u"第一章第一节\r", {C::Chapter, C::ChapterSection}},
    {u"第章\r", {}},
    {u"第一二三四五章\r", {}},
    {u"　　一、概述\r", {}},
    {u" 1、\r", {}},
    {u"\t第一章\r", {}},
    {u"公司概况\r", {}},
    {u"\r", {}},
    {u"", {}},
    {u"一", {}},
    {u"一😀、\r", {C::ChineseComma}},  // the emoji is two code units: "一??、*"
    {u"一😀😀😀、\r", {}},               // six code units before 、 are too many
};

TEST(MatchesNumberingClass, AgreesWithEveryExample) {
  // Each row is checked three ways: the whole set from ClassifyNumbering, then each class through
  // both MatchesNumberingClass and the table-driven matcher.
  for (const ClassRow& row : kClassRows) {
    const QStringView text(row.text);
    const NumberingClassSet expected = SetOf(row.classes);
    EXPECT_EQ(Names(ClassifyNumbering(text)), Names(expected)) << Show(text);
    for (C c : kNumberingClasses) {
      EXPECT_EQ(MatchesNumberingClass(text, c), expected.contains(c))
          << Show(text) << " " << Show(NumberingClassName(c));
      EXPECT_EQ(MatchesNumberingClassByTable(text, c), expected.contains(c))
          << Show(text) << " " << Show(NumberingClassName(c));
    }
  }
}

// Texts built from the characters the patterns name, their look-alikes and a lone surrogate: every
// text of up to three characters, then random longer ones.
std::vector<QString> GeneratedTexts() {
  // The alphabet mixes pattern characters, look-alikes (full-width digit and space, half-width
  // bracket), the wildcard signs as plain text and a lone high surrogate; its 23 letters give 1 +
  // 23 + 529 + 12167 = 12720 texts of length 0 to 3.
  const std::u16string alphabet = u"一二九十1095、.（）第章节?*a 　１(\xD83D";
  std::vector<QString> texts = {QString()};
  // begin and end bound the texts of the previous length; each of them is extended by every
  // letter, and the next round starts where this round's new texts begin.
  for (size_t begin = 0, length = 1; length <= 3; ++length) {
    const size_t end = texts.size();
    for (size_t i = begin; i < end; ++i) {
      for (char16_t c : alphabet) texts.push_back(texts[i] + QChar(c));
    }
    begin = end;
  }
  // A fixed seed makes the 30000 random texts the same on every run, so any failure can be
  // repeated.
  std::mt19937 random(20250101);
  std::uniform_int_distribution<size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> size(4, 10);
  for (int i = 0; i < 30000; ++i) {
    QString text;
    for (int n = size(random); n > 0; --n) text += QChar(alphabet[letter(random)]);
    texts.push_back(text);
  }
  return texts;
}

TEST(MatchesNumberingClass, FastPathAgreesWithEveryPattern) {
  int matched = 0;
  for (const QString& text : GeneratedTexts()) {
    for (C c : kNumberingClasses) {
      const bool byTable = MatchesNumberingClassByTable(text, c);
      // ASSERT stops at the first disagreement instead of reporting thousands of them.
      ASSERT_EQ(MatchesNumberingClass(text, c), byTable)
          << Show(text) << " " << Show(NumberingClassName(c));
      matched += byTable ? 1 : 0;
    }
  }
  // Guards against texts that never match, on which both matchers would agree trivially on false.
  EXPECT_GT(matched, 1000) << "the generated texts must exercise the patterns";
}

// (text, pattern, matches): the wildcard rules on their own, "*" also in the middle.
struct WildcardRow {
  const char16_t* text;
  const char16_t* pattern;
  bool matches;
};

TEST(MatchesWildcard, QuestionMarkIsOneUnitStarAnyRun) {
  const WildcardRow rows[] = {
      {u"", u"*", true},          {u"", u"", true},         {u"a", u"", false},
      {u"", u"?", false},         {u"ab", u"?b", true},     {u"ab", u"a?", true},
      {u"abc", u"a*c", true},     {u"ac", u"a*c", true},    {u"abcbc", u"a*bc", true},
      {u"abcbd", u"a*bc", false}, {u"abc", u"a**", true},   {u"abc", u"*b*", true},
      {u"abc", u"ab", false},     {u"、、", u"?、*", true}, {u"😀", u"?", false},
      {u"😀", u"??", true},        {u"A", u"a*", false},     {u"?x", u"?x", true},
  };
  for (const WildcardRow& row : rows) {
    EXPECT_EQ(MatchesWildcard(row.text, row.pattern), row.matches)
        << Show(QStringView(row.text)) << " / " << Show(QStringView(row.pattern));
  }
}

// The regions in the panel's order; which check box and option button stand for each is the
// panel's to say (see the settings readers' tests).
TEST(NumberingRegions, MapClassesToTheirCaptions) {
  struct RegionRow {
    std::vector<C> classes;
    const char16_t* caption;
  };
  // Six regions in the panel's order; ArabicComma and ArabicDot share the third.
  const RegionRow rows[] = {
      {{C::ChineseComma}, u"一、二、三、四、...      开始的标题或段落"},
      {{C::ChineseParen}, u"（一）（二）（三）（四）.开始的标题或段落"},
      {{C::ArabicComma, C::ArabicDot}, u"1、2、3、4、...          开始的标题或段落"},
      {{C::ArabicParen}, u"（1）（2）（3）（4）...  开始的标题或段落"},
      {{C::Chapter}, u"第一章 第二章...         开始的标题或段落"},
      {{C::ChapterSection}, u"第一节 第二节...         开始的标题或段落"},
  };
  ASSERT_EQ(NumberingRegions().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const NumberingRegion& region = NumberingRegions()[i];
    EXPECT_EQ(region.classes, rows[i].classes);
    EXPECT_EQ(region.caption, QStringView(rows[i].caption));
    for (C c : rows[i].classes) {
      // RegionOf must return the very entry held in NumberingRegions(), checked by address, and
      // RegionIndexOf must give its position there.
      EXPECT_EQ(&RegionOf(c), &region);
      EXPECT_EQ(RegionIndexOf(c), i);
    }
  }
}

}  // namespace
}  // namespace paragraphs
