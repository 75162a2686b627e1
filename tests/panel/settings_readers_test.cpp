// The readers of typed settings: each row puts one control into a state and checks what the
// operation is handed. Lists hold any typed text, so the rows include texts that are no item.
#include <gtest/gtest.h>

#include <QLocale>

#include <initializer_list>
#include <utility>

#include "panel/font_sizes.h"
#include "panel/paragraph_settings.h"
#include "panel/table_settings.h"

namespace panel {
namespace {

QString Show(std::optional<float> number) {
  return number ? QString::number(*number) : QStringLiteral("none");
}
QString Show(std::optional<double> number) {
  return number ? QString::number(*number) : QStringLiteral("none");
}
QString Show(const std::optional<QString>& text) {
  return text ? *text : QStringLiteral("none");
}
template <class Enum>
QString Show(Enum value) {
  return QString::number(static_cast<int>(value));
}

// One list or check box state and the field it gives, shown as text ("none" for nothing).
template <class Settings>
struct Row {
  const char* control;
  const char* text;  // a list's text, or a check box's value "0", "1", "2"
  QString (*field)(const Settings&);
  QString expected;
  const char* locale = "C";
};

template <class Settings>
void Put(Panel& panel, const Row<Settings>& row) {
  if (FindControl(row.control)->kind == ControlKind::List) {
    panel.SetText(row.control, QString::fromUtf8(row.text));
  } else {
    panel.SetValue(row.control, QByteArrayView(row.text).toInt());
  }
}

using T = TablePassSettings;
using W = TableWidthMode;
using TR = TitleRowAlignment;
using TC = TitleColumnAlignment;
using OC = OtherCellsAlignment;

QString Width(const T& s) {
  return Show(s.widthMode);
}
QString TitleRowOf(const T& s) {
  return Show(s.titleRow);
}
QString TitleColumnOf(const T& s) {
  return Show(s.titleColumn);
}
QString Other(const T& s) {
  return Show(s.otherCells);
}
QString TextFont(const T& s) {
  return Show(s.textFont);
}
QString DigitFont(const T& s) {
  return Show(s.digitFont);
}
QString Size(const T& s) {
  return Show(s.fontSizePoints);
}
QString RowHeight(const T& s) {
  return Show(s.rowHeightCm);
}
QString LineSpacing(const T& s) {
  return Show(s.lineSpacingLines);
}
QString RightMargin(const T& s) {
  return Show(s.cellRightMarginCm);
}
QString WidthCm(const T& s) {
  return Show(s.widthCm);
}
QString IndentCm(const T& s) {
  return Show(s.leftIndentCm);
}
QString Repeat(const T& s) {
  return Show(s.repeatTitleRow);
}
QString Special(const T& s) {
  return Show(s.includeSpecialTables);
}
QString Thousands(const T& s) {
  return Show(s.thousandsSeparators);
}
QString Blanks(const T& s) {
  return Show(s.removeBlanks);
}
QString Total(const T& s) {
  return Show(s.centreTotalCell);
}

TEST(TableSettings, EachControlStateGivesItsTypedSetting) {
  const Row<T> rows[] = {
      {"Combo7", "不变", Width, Show(W::Unchanged)},
      {"Combo7", "调整到页面宽度", Width, Show(W::FitToPage)},
      {"Combo7", "指定宽度", Width, Show(W::GivenWidth)},
      {"Combo7", "指定宽度 ", Width, Show(W::NoItem)},
      {"Combo7", "", Width, Show(W::NoItem)},
      {"Combo9", "不变", TitleRowOf, Show(TR::Unchanged)},
      {"Combo9", "居中", TitleRowOf, Show(TR::Centre)},
      {"Combo9", "居中 黑体", TitleRowOf, Show(TR::CentreBold)},
      {"Combo9", "居中黑体", TitleRowOf, Show(TR::NoItem)},
      {"Combo10", "不变", TitleColumnOf, Show(TC::Unchanged)},
      {"Combo10", "居左", TitleColumnOf, Show(TC::Left)},
      {"Combo10", "居左 ", TitleColumnOf, Show(TC::NoItem)},
      {"Combo11", "不变", Other, Show(OC::Unchanged)},
      {"Combo11", "居中", Other, Show(OC::Centre)},
      {"Combo11", "居右", Other, Show(OC::Right)},
      {"Combo11", "数字居右,其他居中", Other, Show(OC::NumbersRightElseCentre)},
      {"Combo11", "数字居右，其他居中", Other, Show(OC::NoItem)},  // full-width comma
      {"Combo2", "宋体", TextFont, "宋体"},
      {"Combo2", "不变", TextFont, "none"},
      {"Combo2", "黑体", TextFont, "none"},  // typed, no item
      {"Combo12", "Arial Narrow", DigitFont, "Arial Narrow"},
      {"Combo12", "arial narrow", DigitFont, "none"},
      {"Combo3", "四号", Size, "14"},
      {"Combo3", "小四", Size, "12"},
      {"Combo3", "五号", Size, "10.5"},
      {"Combo3", "小五", Size, "9"},
      {"Combo3", "五号 ", Size, "none"},
      {"Combo3", "小三", Size, "none"},  // a Chinese size, but none of the list's items
      {"Combo3", "10.5", Size, "none"},
      {"Combo3", "不变", Size, "none"},
      {"Combo8", "不变", RowHeight, "none"},
      {"Combo8", "0.50", RowHeight, "0.5"},
      {"Combo8", "0,55", RowHeight, "0.55", "de_DE"},
      {"Combo8", "0.55", RowHeight, "0.55", "de_DE"},  // the items' own full stop
      {"Combo1", "1.5", LineSpacing, "1.5"},
      {"Combo1", "不变", LineSpacing, "none"},
      {"Combo5", "0.3", RightMargin, "0.3"},
      {"Combo5", "0,3", RightMargin, "0.3", "fr_FR"},
      {"Combo5", "不变", RightMargin, "none"},
      {"Combo13", "16", WidthCm, "16"},
      {"Combo13", "指定宽度", WidthCm, "none"},  // the prompt text
      {"Combo6", "0,4", IndentCm, "0.4", "de_DE"},
      {"Combo6", "左缩进", IndentCm, "none"},
      {"Check2", "0", Repeat, "0"},
      {"Check2", "1", Repeat, "1"},
      {"Check2", "2", Repeat, "0"},  // greyed is not ticked
      {"Check3", "1", Special, "1"},
      {"Check4", "1", Thousands, "1"},
      {"Check5", "0", Blanks, "0"},
      {"Check6", "0", Total, "0"},
  };
  for (const Row<T>& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " = \"" + row.text + "\" under " + row.locale);
    Panel panel{QLocale(QString::fromLatin1(row.locale))};
    Put(panel, row);
    const auto read = ReadTablePassSettings(panel);
    ASSERT_TRUE(read.settings) << read.problem.toStdString();
    EXPECT_TRUE(read.problem.isEmpty());
    EXPECT_EQ(row.field(*read.settings), row.expected);
  }
}

TEST(TableSettings, AfterLoadingEveryChoiceLeavesItsFormatExceptWidthAndChecks) {
  const Panel panel(QLocale::c());
  const T s = ReadTablePassSettings(panel).settings.value();
  EXPECT_EQ(s.widthMode, W::FitToPage);
  EXPECT_EQ(s.titleRow, TR::Unchanged);
  EXPECT_EQ(s.titleColumn, TC::Unchanged);
  EXPECT_EQ(s.otherCells, OC::Unchanged);
  EXPECT_FALSE(s.rowHeightCm || s.lineSpacingLines || s.cellRightMarginCm);
  EXPECT_FALSE(s.widthCm || s.leftIndentCm || s.textFont || s.digitFont || s.fontSizePoints);
  EXPECT_TRUE(s.repeatTitleRow && s.removeBlanks && s.centreTotalCell);
  EXPECT_FALSE(s.includeSpecialTables || s.thousandsSeparators);
}

TEST(TableSettings, BordersAndTheLocaleComeAlong) {
  Panel panel{QLocale(QStringLiteral("de_DE"))};
  panel.borders().LeftRightChoice = {QString(), QString()};
  panel.borders().InnerChoice = {QStringLiteral("7"), QStringLiteral("4")};
  const T s = ReadTablePassSettings(panel).settings.value();
  EXPECT_EQ(s.borders.LeftRightChoice, panel.borders().LeftRightChoice);
  EXPECT_EQ(s.borders.InnerChoice, panel.borders().InnerChoice);
  EXPECT_EQ(s.borders.TopBottomChoice, panel.borders().TopBottomChoice);
  EXPECT_EQ(s.numberLocale, panel.locale());
}

// A numeric list that holds no number stops the pass: no settings, and the message the user
// reads names the first such list in reading order.
TEST(SettingsReaders, ANonNumberGivesTheMessageInsteadOfSettings) {
  struct Bad {
    std::initializer_list<std::pair<const char*, const char*>> lists;
    const char* locale;
    const char16_t* message;
  };
  const Bad tables[] = {
      {{{"Combo8", "abc"}}, "C", u"行高“abc”不是数字，请重新选择或输入。表格未作任何改动。"},
      {{{"Combo1", ""}}, "C", u"行距“”不是数字，请重新选择或输入。表格未作任何改动。"},
      {{{"Combo5", "不变 "}},
       "C",
       u"单元格右边距“不变 ”不是数字，请重新选择或输入。表格未作任何改动。"},
      {{{"Combo5", "x"}, {"Combo1", "y"}, {"Combo8", "z"}},
       "C",
       u"行高“z”不是数字，请重新选择或输入。表格未作任何改动。"},
      {{{"Combo8", "0,5cm"}},
       "de_DE",
       u"行高“0,5cm”不是数字，请重新选择或输入。表格未作任何改动。"},
  };
  for (const Bad& bad : tables) {
    Panel panel{QLocale(QString::fromLatin1(bad.locale))};
    for (const auto& [list, text] : bad.lists) panel.SetText(list, QString::fromUtf8(text));
    const auto read = ReadTablePassSettings(panel);
    EXPECT_FALSE(read.settings);
    EXPECT_EQ(read.problem, QStringView(bad.message));
  }
  const Bad paragraphs[] = {
      {{{"Combo19", "abc"}}, "C", u"行距“abc”不是数字，请重新选择或输入。段落未作任何改动。"},
      {{{"Combo15", "半行"}}, "C", u"段前“半行”不是数字，请重新选择或输入。段落未作任何改动。"},
      {{{"Combo20", "inf"}}, "C", u"段后“inf”不是数字，请重新选择或输入。段落未作任何改动。"},
      {{{"Combo16", "两字符"}, {"Combo20", "q"}},
       "C",
       u"段后“q”不是数字，请重新选择或输入。段落未作任何改动。"},
  };
  for (const Bad& bad : paragraphs) {
    Panel panel{QLocale(QString::fromLatin1(bad.locale))};
    for (const auto& [list, text] : bad.lists) panel.SetText(list, QString::fromUtf8(text));
    const auto read = ReadParagraphPassSettings(panel);
    EXPECT_FALSE(read.settings);
    EXPECT_EQ(read.problem, QStringView(bad.message));
  }
}

using P = ParagraphPassSettings;

QString Bold(const P& s) {
  return Show(s.bold);
}
QString PTextFont(const P& s) {
  return Show(s.textFont);
}
QString PDigitFont(const P& s) {
  return Show(s.digitFont);
}
QString PSize(const P& s) {
  return Show(s.fontSizePoints);
}
QString PLineSpacing(const P& s) {
  return Show(s.lineSpacingLines);
}
QString Before(const P& s) {
  return Show(s.spaceBeforeLines);
}
QString After(const P& s) {
  return Show(s.spaceAfterLines);
}
QString Indent(const P& s) {
  return Show(s.firstIndentChars);
}
QString Regions(const P& s) {
  QString ticked;
  for (bool r : s.regions) ticked += r ? QLatin1Char('1') : QLatin1Char('0');
  return ticked + (s.bodyText ? QStringLiteral("+body") : QString());
}

TEST(ParagraphSettings, EachControlStateGivesItsTypedSetting) {
  const Row<P> rows[] = {
      {"Combo21", "不变", Bold, Show(BoldChoice::Unchanged)},
      {"Combo21", "true", Bold, Show(BoldChoice::Bold)},
      {"Combo21", "false", Bold, Show(BoldChoice::NotBold)},
      {"Combo21", "True", Bold, Show(BoldChoice::NoItem)},
      {"Combo18", "仿宋_GB2312", PTextFont, "仿宋_GB2312"},
      {"Combo18", "仿宋", PTextFont, "none"},
      {"Combo14", "Times New Roman", PDigitFont, "Times New Roman"},
      {"Combo14", "不变", PDigitFont, "none"},
      {"Combo17", "小四", PSize, "12"},
      {"Combo17", "小四 ", PSize, "none"},
      {"Combo17", "不变", PSize, "none"},
      {"Combo19", "1.5", PLineSpacing, "1.5"},
      {"Combo19", "不变", PLineSpacing, "none"},
      {"Combo15", "0.5", Before, "0.5"},
      {"Combo20", "0", After, "0"},
      {"Combo16", "2,0", Indent, "2", "de_DE"},
      {"Combo16", "2.0", Indent, "2", "de_DE"},
      {"Check7", "1", Regions, "100000"},
      {"Check9", "1", Regions, "001000"},
      {"Check12", "1", Regions, "000001"},
      {"Check12", "2", Regions, "000000"},  // greyed is not ticked
      {"Check13", "1", Regions, "000000+body"},
  };
  for (const Row<P>& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " = \"" + row.text + "\" under " + row.locale);
    Panel panel{QLocale(QString::fromLatin1(row.locale))};
    Put(panel, row);
    const auto read = ReadParagraphPassSettings(panel);
    ASSERT_TRUE(read.settings) << read.problem.toStdString();
    EXPECT_EQ(row.field(*read.settings), row.expected);
  }
}

TEST(HeadingSettings, TheOptionsGiveTheLevelAndTheRegion) {
  struct Case {
    std::initializer_list<const char*> selected;
    HeadingLevel level;
    const char* regions;
  };
  const Case cases[] = {
      {{}, HeadingLevel::None, "000000"},
      {{"Option4"}, HeadingLevel::Level1, "000000"},
      {{"Option5", "Option7"}, HeadingLevel::Level2, "100000"},
      {{"Option6", "Option9"}, HeadingLevel::Level3, "001000"},
      {{"Option13", "Option12"}, HeadingLevel::Level4, "000001"},
      {{"Option4", "Option13"}, HeadingLevel::Level4, "000000"},  // one level at a time
      {{"Option11"}, HeadingLevel::None, "000010"},
  };
  for (const Case& c : cases) {
    Panel panel(QLocale::c());
    for (const char* option : c.selected) panel.SetSelected(option, true);
    const HeadingPassSettings s = ReadHeadingPassSettings(panel);
    EXPECT_EQ(s.level, c.level) << c.regions;
    QString regions;
    for (bool r : s.regions) regions += r ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(regions, QLatin1StringView(c.regions));
  }
}

TEST(HeadingSettings, RegionCaptionsAreTheControlsCaptions) {
  for (int i = 0; i < kNumberingRegionCount; ++i) {
    const QString number = QString::number(7 + i);
    EXPECT_EQ(NumberingRegionCaption(i), FindControl(QStringLiteral("Check") + number)->caption);
    EXPECT_EQ(NumberingRegionCaption(i), FindControl(QStringLiteral("Option") + number)->caption);
  }
}

TEST(FontSizes, ChineseNamesGiveTheirPoints) {
  const std::pair<const char16_t*, std::optional<double>> rows[] = {
      {u"初号", 42},        {u"小初", 36},       {u"一号", 26},          {u"三号", 16},
      {u"小三", 15},        {u"四号", 14},       {u"小四", 12},          {u"五号", 10.5},
      {u"小五", 9},         {u"六号", 7.5},      {u"八号", 5},           {u"五号 ", std::nullopt},
      {u"5", std::nullopt}, {u"", std::nullopt}, {u"不变", std::nullopt}};
  for (const auto& [name, points] : rows) {
    EXPECT_EQ(ChineseFontSizePoints(QStringView(name)), points)
        << QString::fromUtf16(name).toStdString();
  }
}

}  // namespace
}  // namespace panel
