// DisplayedRounding takes an integer way for plain number sections and General; it must give
// the very double RoundToDisplayed gives, sign of zero included, for every value and code.
#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "excel/numfmt/numfmt.h"

using namespace excel::numfmt;

namespace {

const char* const kCodes[] = {"0",
                              "0.0",
                              "0.00",
                              "0.000",
                              "#,##0",
                              "#,##0.00",
                              "0%",
                              "0.0%",
                              "0.00%",
                              "0,",
                              "#,##0.0,",
                              "0.0,,",
                              "0.00%%",
                              ".00",
                              "#",
                              "000.0",
                              "0.0##",
                              "\"$\"#,##0.00",
                              "0.00_ ",
                              "#,##0.00;[Red]-#,##0.00",
                              "0.00;(0.00);\"zero\"",
                              "[>100]0.0;[<=-5]0.000;0",
                              "General",
                              "0.00;;",
                              "\"text\"",
                              "0.00E+00",
                              "# ?/?",
                              "yyyy-mm-dd",
                              "@",
                              "[DBNum1]0.00",
                              "0.000000000000",
                              "0.00000000000000000000000",
                              "#,##0,,,,,,,,"};

// Values that sit on a rounding boundary in decimal but not in binary, as a user types them.
const double kHalves[] = {1.005,
                          2.675,
                          1.0005,
                          0.5,
                          2.5,
                          -1.005,
                          12.345,
                          0.125,
                          9.995,
                          99.995,
                          0.045,
                          1.015,
                          8.345,
                          -2.675,
                          0.0005,
                          999.5,
                          1234.5,
                          0.00049,
                          5e-324,
                          1e-310,
                          0.1 + 0.2,
                          1.0 / 3,
                          1e15 + 0.5,
                          123456789012345.6,
                          9.999999999999999e22,
                          4.35,
                          1.255,
                          0,
                          -0.0,
                          1e300,
                          -1e-300,
                          0.015};

std::uint64_t bits(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// Random numbers as files hold them: a few to 17 digits at any magnitude, numbers a digit past
// a half, and raw bit patterns.
std::vector<double> randomValues() {
  std::mt19937_64 random(20240613);
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    std::uint64_t mantissa = random() % 100000000000000000ull;
    for (int d = digits; d < 17; ++d) mantissa /= 10;
    const int exponent = static_cast<int>(random() % 40) - 25;
    double v = static_cast<double>(mantissa) * std::pow(10.0, exponent);
    if (random() % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;
    if (random() % 2 == 0) v = -v;
    values.push_back(v);
  }
  for (int i = 0; i < 10000; ++i) {
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v)) values.push_back(v);
  }
  values.insert(values.end(), std::begin(kHalves), std::end(kHalves));
  values.push_back(std::numeric_limits<double>::infinity());
  values.push_back(std::numeric_limits<double>::quiet_NaN());
  return values;
}

}  // namespace

TEST(DisplayedRounding, GivesExactlyWhatRoundToDisplayedGives) {
  const std::vector<double> values = randomValues();
  for (const char* code : kCodes) {
    const QString formatCode = QString::fromUtf8(code);
    const DisplayedRounding round(formatCode);
    int mismatches = 0;
    for (double v : values) {
      const double expected = RoundToDisplayed(formatCode, v);
      const double got = round(v);
      if (std::isnan(expected) && std::isnan(got)) continue;
      if (bits(got) != bits(expected) && ++mismatches <= 5) {
        ADD_FAILURE() << "code [" << code << "] value " << std::hexfloat << v << " ("
                      << std::defaultfloat << v << "): " << got << " instead of " << expected;
      }
    }
    EXPECT_EQ(mismatches, 0) << code;
  }
}

// Values as files write them, read from their text: the digits taken from the text must give what
// the value alone gives. The texts are the shortest, a fixed 15 or 17 digits, with trailing
// zeros, in exponent form, and a few that are not plain decimals at all.
TEST(DisplayedRounding, GivesTheSameFromTheTextAFileHolds) {
  std::vector<std::string> texts;
  char buffer[64];
  for (double v : randomValues()) {
    if (!std::isfinite(v)) continue;
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    for (const char* form : {"%.15g", "%.17g", "%.6E", "%.12f"}) {
      std::snprintf(buffer, sizeof buffer, form, v);
      texts.emplace_back(buffer);
    }
  }
  for (const char* odd : {"1.50", "-0.0120", "00012.5000", "1.5e3", "1.5E+03", "2.675E-0", ".005",
                          "5.", "-.5", "+1.005", "1e400", "1e-400", "0.000", "1.0.0", "12abc",
                          "999999999999999.5", "1234567890123456"}) {
    texts.emplace_back(odd);
  }
  for (const char* code : kCodes) {
    const QString formatCode = QString::fromUtf8(code);
    const DisplayedRounding round(formatCode);
    int mismatches = 0;
    for (const std::string& text : texts) {
      double v = 0;
      const auto [end, error] =
          std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), v);
      if (error != std::errc() || !std::isfinite(v)) continue;  // the value alone must serve
      const double expected = round(v);
      const double got = round(v, text);
      if (bits(got) != bits(expected) && ++mismatches <= 5) {
        ADD_FAILURE() << "code [" << code << "] text " << text << ": " << got << " instead of "
                      << expected;
      }
      (void)end;
    }
    EXPECT_EQ(mismatches, 0) << code;
  }
}

TEST(DisplayedRounding, RoundsHalvesAsExcelShowsThem) {
  const struct {
    const char* code;
    double value;
    double stored;
  } cases[] = {
      {"0.00", 1.005, 1.01},        {"0.00", 2.675, 2.68},
      {"0.00", -2.675, -2.68},      {"#,##0.00", 1234.565, 1234.57},
      {"0.0%", 0.12345, 0.123},     {"0%", 0.125, 0.13},
      {"#,##0,", 1234567, 1235000}, {"0", 0.4, 0},
      {"General", 0.1 + 0.2, 0.3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayedRounding(QString::fromUtf8(c.code))(c.value), c.stored)
        << c.code << " " << c.value;
  }
  EXPECT_FALSE(std::signbit(DisplayedRounding(QStringLiteral("0.00"))(-0.001)));
}
