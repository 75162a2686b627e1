// The behaviours a user sees most, as tables of (code, value, text Excel shows).
#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "excel/numfmt/numfmt.h"
#include "format_cases.h"

using namespace excel::numfmt;

namespace {

using numfmt_test::Case;
using numfmt_test::expectAll;

}  // namespace

TEST(FormatValue, SignsInOneTwoAndThreeSections) {
  expectAll({
      {"0.00", -3.14159, "-3.14"},
      {"0.00;(0.00)", -3.14159, "(3.14)"},
      {"0.00;(0.00)", 3.14159, "3.14"},
      {"0;-0;\"zero\"", 0, "zero"},
      {"0;-0;\"zero\"", -2, "-2"},
      {"#,##0_);(#,##0)", -1234.5, "(1,235)"},
      {"#,##0_);(#,##0)", 1234.5, "1,235 "},
      {"General;[Red]-General", -5, "-5"},
      {"0.00;;", -1, ""},
  });
}

TEST(FormatValue, ZeroAndNegativeZero) {
  expectAll({
      {"0", -0.0, "0"},
      {"General", -0.0, "0"},
      // A negative number that rounds to zero keeps its minus, as Excel shows it ...
      {"0.0", -0.04, "-0.0"},
      {"0", -0.4, "-0"},
      {"0.00", -0.001, "-0.00"},
      {"0%", -0.001, "-0%"},
      {"#,##0,", -499, "-0"},
      {"# ?/?", -0.04, "-0    "},
      // ... General never rounds a small number to zero,
      {"General", -0.00000000001, "-1E-11"},
      // a second section, even a text one, spells the sign its own way,
      {"0.00;(0.00);\"-\"", -0.001, "(0.00)"},
      {"0.0;@", -0.01, "-0.0"},
      // and a code without digits keeps Excel's minus.
      {"\"x\"", -1, "-x"},
  });
}

TEST(FormatValue, RoundsHalfAwayFromZeroOnFifteenDigits) {
  expectAll({
      {"0", 0.5, "1"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0.00", 1.005, "1.01"},  // 1.00499999999999989... in binary
      {"0.00", 2.675, "2.68"},
      {"0.0", 0.05, "0.1"},
      {"#,##0.00", 0.1 + 0.2, "0.30"},
  });
}

TEST(FormatValue, GeneralFitsElevenCharacters) {
  expectAll({
      {"General", 1234567890, "1234567890"},
      {"General", 12345678901.0, "12345678901"},
      {"General", 123456789012.0, "1.23457E+11"},
      {"General", 1e20, "1E+20"},
      {"General", 1e-20, "1E-20"},
      {"General", 0.1 + 0.2, "0.3"},
      {"General", 1.0 / 3, "0.333333333"},
      {"General", -1.0 / 3, "-0.333333333"},
      {"General", 0.000012345, "0.000012345"},
      {"General", 0.0000123456, "1.23456E-05"},
      {"", 42, "42"},
      {"@", 1.5, "1.5"},
  });
}

TEST(FormatValue, ThousandsSeparatorsScalingAndPercent) {
  expectAll({
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0,", 1234567, "1,235"},
      {"#,##0.0,,", 1234567, "1.2"},
      {"0.0,,\"M\"", 2500000, "2.5M"},
      {"0.0%", 0.1234, "12.3%"},
      {"0%", 0.125, "13%"},
      {"000-00-0000", 123456789, "123-45-6789"},
      {"?,???", 12, "   12"},  // blanks for the missing digits and their separator
  });
}

TEST(FormatValue, LiteralsQuotesEscapesSkipsAndFills) {
  expectAll({
      {"\"$\"#,##0.00", 5, "$5.00"},
      {"$#,##0.00", -5, "-$5.00"},
      {"\\+0", 5, "+5"},
      {"0_)", 5, "5 "},
      {"_(* #,##0_)", 5, " 5 "},
      {"(0)", 5, "(5)"},
      {"0 ^&'~{}<>=!", 5, "5 ^&'~{}<>=!"},
      {"[$¥-804]#,##0.00", 1234.5, "¥1,234.50"},
      {"[$-804]#,##0", 1234.5, "1,235"},
      {"[Red][>100]0;[Blue]0.0", 150, "150"},
      {"[Red][>100]0;[Blue]0.0", 50, "50.0"},
      {"[Color10]0", 5, "5"},
      // [$-804] asks for a Chinese Excel's numerals under [DBNum1] (see locale_test.cpp).
      {"[DBNum1][$-804]General", 12, "十二"},
  });
}

TEST(FormatValue, FractionsAndExponents) {
  expectAll({
      {"# ?/?", 1.25, "1 1/4"},
      {"# ?/?", 2, "2    "},
      {"# ?\?/?\?", 3.14159, "3  1/7 "},
      {"# ?/8", 1.3, "1 2/8"},
      {"?/?", 1.5, "3/2"},
      {"0.00E+00", 123456, "1.23E+05"},
      {"0.00E+00", 0.000123456, "1.23E-04"},
      {"##0.0E+0", 12345, "12.3E+3"},
      {"0.00E+00", 0, "0.00E+00"},
  });
}

TEST(FormatValue, DatesInTheNineteenHundredSystem) {
  expectAll({
      {"yyyy-mm-dd", 0, "1900-01-00"},
      {"yyyy-mm-dd", 59, "1900-02-28"},
      {"yyyy-mm-dd", 60, "1900-02-29"},  // Excel's own leap day
      {"yyyy-mm-dd", 61, "1900-03-01"},
      {"dddd", 1, "Sunday"},
      {"dddd", 60, "Wednesday"},
      {"d-mmm-yy", 43831, "1-Jan-20"},
      {"mmmm d, yyyy", 43831, "January 1, 2020"},
      {"mmmmm", 43831, "J"},
      {"yyyy\"年\"m\"月\"d\"日\"", 43831, "2020年1月1日"},
      {"m/d/yyyy", 2958465, "12/31/9999"},
      {"m/d/yyyy", 2958466, "########"},
      {"m/d/yyyy", -1, "########"},
  });
}

TEST(FormatValue, DatesInTheNineteenOhFourSystem) {
  expectAll({{"yyyy-mm-dd", 0, "1904-01-01"},
             {"yyyy-mm-dd", 1462, "1908-01-02"},
             {"dddd", 0, "Friday"},
             {"[h]:mm", -1.5, "-36:00"}},
            Options{true});
}

TEST(FormatValue, TimesRoundToTheShownUnit) {
  expectAll({
      {"h:mm", 0.75, "18:00"},
      {"h:mm AM/PM", 0, "12:00 AM"},
      {"h:mm A/P", 0.75, "6:00 P"},
      {"上午/下午h\"时\"mm\"分\"", 0.75, "下午6时00分"},
      {"hh:mm:ss", 0.99999999, "00:00:00"},
      {"yyyy-mm-dd hh:mm:ss", 1.99999999, "1900-01-02 00:00:00"},
      {"hh:mm:ss.00", 0.70707, "16:58:10.85"},
      {"mm:ss.0", 1.0 / 86400 * 61.26, "01:01.3"},
      {"[h]:mm", 1.5, "36:00"},
      {"[mm]:ss", 1.5, "2160:00"},
      {"[s]", 2, "172800"},
      {"m/d/yyyy h:mm", 43831.5, "1/1/2020 12:00"},
  });
}

TEST(FormatText, UsesTheTextSectionOrLeavesTextAlone) {
  EXPECT_EQ(FormatText("0.00", "abc"), "abc");
  EXPECT_EQ(FormatText("@", "abc"), "abc");
  EXPECT_EQ(FormatText("\"<\"@\">\"", "abc"), "<abc>");
  EXPECT_EQ(FormatText("0;0;0;\"text\"", "abc"), "text");
  EXPECT_EQ(FormatText("_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", "abc"), " abc ");
  EXPECT_EQ(FormatText("@", ""), "");
  EXPECT_EQ(FormatBoolean(true), "TRUE");
  EXPECT_EQ(FormatBoolean(false), "FALSE");
}

TEST(BuiltInFormats, EnglishAndChineseCodes) {
  const struct {
    int id;
    const char* english;
    const char* chinese;
  } cases[] = {
      {0, "General", "General"},
      {4, "#,##0.00", "#,##0.00"},
      {7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)", "\"￥\"#,##0.00;\"￥\"\\-#,##0.00"},
      {14, "m/d/yyyy", "yyyy/m/d"},
      {22, "m/d/yyyy h:mm", "yyyy/m/d h:mm"},
      {31, "", "yyyy\"年\"m\"月\"d\"日\""},
      {32, "", "h\"时\"mm\"分\""},
      {55, "", "上午/下午h\"时\"mm\"分\""},
      {57, "", "yyyy\"年\"m\"月\""},
      {58, "", "m\"月\"d\"日\""},
      {49, "@", "@"},
      {23, "", ""},
      {164, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuiltInFormatCode(c.id), QString::fromUtf8(c.english)) << "id " << c.id;
    EXPECT_EQ(BuiltInFormatCodeZhCN(c.id), QString::fromUtf8(c.chinese)) << "id " << c.id;
  }
  for (int id = 27; id <= 36; ++id) EXPECT_TRUE(IsDateFormat(BuiltInFormatCodeZhCN(id))) << id;
  for (int id = 50; id <= 58; ++id) EXPECT_TRUE(IsDateFormat(BuiltInFormatCodeZhCN(id))) << id;
}

TEST(IsDateFormat, DatesTimesAndLookalikes) {
  for (const char* code : {"yyyy-mm-dd", "h:mm", "[h]:mm:ss", "mm:ss.0", "AM/PM", "\"x\"d",
                           "[$-804]yyyy\"年\"m\"月\"", "0;[Red]yyyy"}) {
    EXPECT_TRUE(IsDateFormat(code)) << code;
  }
  for (const char* code : {"General", "0.00E+00", "\"day\"0", "[Red]0", "@", "\\d0",
                           "[$-409]General", "#,##0;\"mmm\""}) {
    EXPECT_FALSE(IsDateFormat(code)) << code;
  }
}

TEST(RoundToDisplayed, KeepsWhatTheFormatShows) {
  const struct {
    const char* code;
    double value;
    double stored;
  } cases[] = {
      {"0.00", 1.005, 1.01},
      {"0.00", -1.005, -1.01},
      {"0.00;(0.00)", -2.345, -2.35},
      {"#,##0", 1234.5, 1235},
      {"#,##0,", 1234567, 1235000},
      {"0%", 0.125, 0.13},
      {"0.0%", 0.12345, 0.123},
      {"0.0E+00", 12345, 12000},
      {"# ?/?", 1.25, 1.25},
      {"# ?/4", 0.3, 0.25},
      {"General", 0.1 + 0.2, 0.3},
      {"General", 1.0 / 3, 0.333333333333333},
      {"", 123456789.123456789, 123456789.123457},
      {"yyyy-mm-dd hh:mm", 43831.123456, 43831.123456},
      {"@", 1.23456, 1.23456},
      {"\"text\"", 1.23456, 1.23456},
      {"[<10]0.0;0", 3.14159, 3.1},
      {"[<10]0.0;0", 31.4159, 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToDisplayed(c.code, c.value), c.stored) << c.code << " " << c.value;
  }
  EXPECT_FALSE(std::signbit(RoundToDisplayed("0.00", -0.001)));  // 0, not -0
}

TEST(IsValidFormat, RefusesWhatExcelRefuses) {
  EXPECT_TRUE(IsValidFormat("#,##0.00;[Red](#,##0.00);\"-\";@"));
  EXPECT_TRUE(IsValidFormat("[DBNum1][$-804]yyyy\"年\"m\"月\""));
  EXPECT_FALSE(IsValidFormat("0;0;0;@;0"));
  EXPECT_FALSE(IsValidFormat("[Red"));
  EXPECT_FALSE(IsValidFormat("\"open"));
  EXPECT_FALSE(IsValidFormat("[Purple]0"));
}

TEST(FormatCache, ManyThreadsShareParsedCodes) {
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &mismatches] {
      for (int i = 0; i < 2000; ++i) {
        const QString code = QStringLiteral("#,##0.%1").arg(QString(1 + (i + t) % 5, '0'));
        const QString shown = FormatValue(code, 1234.5);
        const int decimals = 1 + (i + t) % 5;
        if (shown != QStringLiteral("1,234.5") + QString(decimals - 1, '0')) ++mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// Codes come from files, so any string must format without harm.
TEST(FormatValue, SurvivesArbitraryCodes) {
  const char* const pieces[] = {"0",   "#",     "?",         ".",       ",",     "%",   "E+",  "e-",
                                "/",   "@",     "General",   "y",       "mmm",   "d",   "hh",  "ss",
                                "[h]", "[Red]", "[>5]",      "[$-804]", "\"a\"", "\\x", "_)",  "*-",
                                ";",   "AM/PM", "上午/下午", "[",       "]",     "\"",  " ",   "1",
                                "8",   "00",    ".000",      "[<=-2]",  "B2",    "g",   "[mm]"};
  const double values[] = {0, -0.0, 1.5, -1234.5678, 1e300, -1e-300, 3e6, 0.999999, 1e15, 43831.5};
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  for (int round = 0; round < 3000; ++round) {
    QString code;
    const int length = 1 + next() % 8;
    for (int i = 0; i < length; ++i) {
      code += QString::fromUtf8(pieces[next() % (sizeof pieces / sizeof *pieces)]);
    }
    for (double value : values) {
      const QString shown = FormatValue(code, value, Options{round % 2 == 0});
      ASSERT_LT(shown.size(), 4000) << code.toStdString();
      RoundToDisplayed(code, value);
    }
    FormatText(code, QStringLiteral("text"));
    IsDateFormat(code);
  }
}
