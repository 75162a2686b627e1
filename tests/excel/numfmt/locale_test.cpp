// What a Chinese Excel shows where the text depends on the locale: month and weekday names,
// AM/PM, the system's long date and time and short date, the tags that force a locale, and the
// Chinese numerals of [DBNum1..3]. Tables of (code, value, text).
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

#include "excel/numfmt/numfmt.h"
#include "format_cases.h"

using namespace excel::numfmt;

namespace {

using numfmt_test::Case;
using numfmt_test::expectAll;

Options under(const Locale& locale) {
  Options o;
  o.locale = locale;
  return o;
}

// 2026-12-13 (a Sunday) 15:04:05, and 2020-01-01 (a Wednesday) 01:01:01.
constexpr double kSunday = 46369 + (15 * 3600 + 4 * 60 + 5) / 86400.0;
constexpr double kNewYear = 43831.0423726852;

}  // namespace

TEST(Locale, ChineseNamesOfMonthsWeekdaysAndHalvesOfTheDay) {
  // The names a Chinese Excel shows; easyexcel's dataformat.xlsx has 1-一月 for d-mmm, 一月/20
  // for mmmm/yy, 一/20 for mmmmm/yy and 1:01 上午 for h:mm AM/PM under Chinese.
  expectAll(
      {
          {"d-mmm", kNewYear, "1-一月"},
          {"mmmm/yy", kNewYear, "一月/20"},
          {"mmmmm/yy", kNewYear, "一/20"},
          {"mmmmm", 46000, "十"},  // 2025-12-09: 十二月 begins with 十
          {"h:mm AM/PM", kNewYear, "1:01 上午"},
          {"yyyy/m/d\\ h:mm\\ AM/PM", kNewYear, "2020/1/1 1:01 上午"},
          {"h:mm AM/PM", kSunday, "3:04 下午"},
          {"ddd", kSunday, "周日"},
          {"dddd", kSunday, "星期日"},
          {"A/P", kSunday, "P"},  // one letter in the case written, in every locale
          {"上午/下午h\"时\"mm\"分\"", kNewYear, "上午1时01分"},
      },
      under(Locale::chineseChina()));
}

TEST(Locale, EnglishStaysAsItWas) {
  expectAll(
      {
          {"d-mmm", kNewYear, "1-Jan"},
          {"mmmm/yy", kNewYear, "January/20"},
          {"mmmmm", kNewYear, "J"},
          {"h:mm AM/PM", kSunday, "3:04 PM"},
          {"ddd dddd", kSunday, "Sun Sunday"},
          {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", kSunday, "Sunday, December 13, 2026"},
          {"[$-F400]h:mm:ss\\ AM/PM", kSunday, "3:04:05 PM"},
          // The code a Chinese Excel writes still says 上午/下午 in English.
          {"上午/下午h\"时\"", kSunday, "下午3时"},
      },
      Options{});
}

TEST(Locale, TagsInsideACodeForceTheirLocale) {
  const std::vector<Case> english = {
      {"[$-409]d\\-mmm;@", kNewYear, "1-Jan"},
      {"[$-en-US]mmmm", kNewYear, "January"},
      {"[$-409]h:mm AM/PM", kSunday, "3:04 PM"},
  };
  const std::vector<Case> chinese = {
      {"[$-804]mmmm", kNewYear, "一月"},
      {"[$-zh-CN]dddd", kSunday, "星期日"},
      {"[$-804]h:mm AM/PM", kSunday, "3:04 下午"},
      {"[$-804]General", 12323, "12323"},  // a tag alone keeps Western digits
  };
  for (const Locale* system : {&Locale::englishUS(), &Locale::chineseChina()}) {
    expectAll(english, under(*system));
    expectAll(chinese, under(*system));
  }
  // An unknown tag leaves the system's names.
  expectAll({{"[$-7F7F]mmmm", kNewYear, "一月"}}, under(Locale::chineseChina()));
}

TEST(Locale, SystemLongDateLongTimeAndShortDate) {
  // Windows' Chinese (China) long date is yyyy年M月d日 and its long time H:mm:ss; the code
  // after [$-F800] or [$-F400] is only the English fallback Excel writes for other programs.
  expectAll(
      {
          {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", kSunday, "2026年12月13日"},
          {"[$-x-sysdate]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", kSunday, "2026年12月13日"},
          {"[$-F400]h:mm:ss\\ AM/PM", kSunday, "15:04:05"},
          {"[$-x-systime]h:mm:ss\\ AM/PM", kNewYear, "1:01:01"},
      },
      under(Locale::chineseChina()));
  EXPECT_EQ(BuiltInFormatCode(14, Locale::chineseChina()), QStringLiteral("yyyy/m/d"));
  EXPECT_EQ(BuiltInFormatCode(22, Locale::chineseChina()), QStringLiteral("yyyy/m/d h:mm"));
  EXPECT_EQ(BuiltInFormatCode(14, Locale::englishUS()), QStringLiteral("m/d/yyyy"));
  EXPECT_EQ(BuiltInFormatCode(31, Locale::chineseChina()),
            QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
  EXPECT_EQ(BuiltInFormatCode(5, Locale::englishUS()), BuiltInFormatCode(5));
}

TEST(Locale, OtherLocalesUseQtsNamesAndFormats) {
  const Locale german = Locale::of(QLocale(QStringLiteral("de_DE")));
  const QLocale qt(QStringLiteral("de_DE"));
  EXPECT_EQ(FormatValue(QStringLiteral("mmmm"), kNewYear, under(german)),
            qt.monthName(1, QLocale::LongFormat));
  EXPECT_EQ(FormatValue(QStringLiteral("dddd"), kSunday, under(german)),
            qt.dayName(7, QLocale::LongFormat));
  // The short date is Qt's, turned into Excel's letters.
  EXPECT_EQ(FormatValue(BuiltInFormatCode(14, german), kNewYear, under(german)),
            QDate(2020, 1, 1).toString(qt.dateFormat(QLocale::ShortFormat)));
  // The C locale, what a machine without LANG has, shows English (United States).
  EXPECT_EQ(Locale::of(QLocale::c()).name, QStringLiteral("en_US"));
  EXPECT_EQ(Locale::of(QLocale(QStringLiteral("zh_CN"))).name, QStringLiteral("zh_CN"));
  EXPECT_EQ(excelCodeOfQtFormat(QStringLiteral("yyyy'年'M'月'd'日' dddd")),
            QStringLiteral("yyyy\"年\"m\"月\"d\"日\" dddd"));
  EXPECT_EQ(excelCodeOfQtFormat(QStringLiteral("h:mm:ss AP t")), QStringLiteral("h:mm:ss AM/PM"));
}

TEST(Locale, TheCacheKeepsLocalesApart) {
  const QString code = QStringLiteral("[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(FormatValue(code, kSunday, under(Locale::chineseChina())),
              QStringLiteral("2026年12月13日"));
    EXPECT_EQ(FormatValue(code, kSunday, Options{}), QStringLiteral("Sunday, December 13, 2026"));
  }
}

// [DBNum1], [DBNum2] and [DBNum3] under a Chinese locale. Sources: Excel's own formats in a
// Chinese Excel — 中文小写数字 is [DBNum1][$-804]General and shows 123 as 一百二十三, 中文大写数字
// is [DBNum2][$-804]General and shows 123 as 壹佰贰拾叁, and the date type
// [DBNum1][$-804]yyyy"年"m"月"d"日" shows 2012-03-14 as 二〇一二年三月十四日; 12323 is the cell
// of poi's 49273.xlsx that carries [DBNum1][$-804]General, and the amounts in words that users
// build with [DBNum2]0角0分 write each digit alone. Zeros collapse as written Chinese does
// (一万零二百零三); the decimals are written digit by digit after the point.
TEST(DBNum, ChineseNumeralsForNumbers) {
  expectAll(
      {
          {"[DBNum1][$-804]General", 12323, "一万二千三百二十三"},
          {"[DBNum1][$-804]General", 123, "一百二十三"},
          {"[DBNum1][$-804]General", 10, "十"},
          {"[DBNum1][$-804]General", 15, "十五"},
          {"[DBNum1][$-804]General", 20, "二十"},
          {"[DBNum1][$-804]General", 110, "一百一十"},
          {"[DBNum1][$-804]General", 10203, "一万零二百零三"},
          {"[DBNum1][$-804]General", 100000, "十万"},
          {"[DBNum1][$-804]General", 100010, "十万零一十"},
          {"[DBNum1][$-804]General", 100000001, "一亿零一"},
          {"[DBNum1][$-804]General", 2030, "二千零三十"},
          {"[DBNum1][$-804]General", 0, "〇"},
          {"[DBNum1][$-804]General", -123, "-一百二十三"},
          {"[DBNum1][$-804]General", 123.45, "一百二十三.四五"},
          {"[DBNum1][$-804]General", 10.05, "十.〇五"},
          {"[DBNum2][$-804]General", 123, "壹佰贰拾叁"},
          {"[DBNum2][$-804]General", 10, "壹拾"},
          {"[DBNum2][$-804]General", 10203, "壹万零贰佰零叁"},
          {"[DBNum2][$-804]General", 0, "零"},
          {"[DBNum2][$-804]General", 123.45, "壹佰贰拾叁.肆伍"},
          {"[DBNum2]0角0分", 45, "肆角伍分"},
          {"[DBNum2]0角0分", 5, "零角伍分"},
          {"[DBNum1]0", 123, "一百二十三"},
          {"[DBNum1]#,##0", 12345, "一万二千三百四十五"},
          {"[DBNum1]0.00", 3.5, "三.五〇"},
          {"[DBNum1]000", 12, "〇一二"},
          {"[DBNum1]0%", 0.25, "二十五%"},
          {"[DBNum3][$-804]General", 123, "１２３"},
          {"[DBNum3]0.0", 12.5, "１２.５"},
      },
      under(Locale::chineseChina()));
}

TEST(DBNum, ChineseNumeralsForDates) {
  expectAll(
      {
          {"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\"", 40982, "二〇一二年三月十四日"},
          {"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\"", kSunday, "二〇二六年十二月十三日"},
          {"[DBNum1][$-804]yyyy\"年\"m\"月\"", kNewYear, "二〇二〇年一月"},
          {"[DBNum1][$-804]m\"月\"d\"日\"", kNewYear, "一月一日"},
          {"[DBNum2][$-804]yyyy\"年\"m\"月\"d\"日\"", kSunday, "贰零贰陆年壹拾贰月壹拾叁日"},
          {"[DBNum1]h\"时\"mm\"分\"", kSunday, "十五时四分"},
          {"[DBNum1]上午/下午h\"时\"mm\"分\"", kNewYear, "上午一时一分"},
          {"[DBNum3][$-804]yyyy\"年\"m\"月\"d\"日\"", kSunday, "２０２６年１２月１３日"},
      },
      under(Locale::chineseChina()));
}

TEST(DBNum, TraditionalChineseAndEnglishSystems) {
  const Locale taiwan = Locale::of(QLocale(QStringLiteral("zh_TW")));
  expectAll(
      {
          {"[DBNum1]General", 12323, "一萬二千三百二十三"},
          {"[DBNum2]General", 12323, "壹萬貳仟參佰貳拾參"},
      },
      under(taiwan));
  // Without a Chinese locale, system or tag, an English Excel keeps Western digits.
  expectAll({{"[DBNum1]General", 12323, "12323"}, {"[DBNum2]0.0", 1.5, "1.5"}}, Options{});
  expectAll({{"[DBNum1][$-804]General", 12323, "一万二千三百二十三"}}, Options{});
}
