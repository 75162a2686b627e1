// Precision as displayed for a whole workbook. RoundToDisplayed writes a number's 15 digits as
// a decimal string, rounds the string and reads it back; for the plain sections most cells use
// the same result comes from integer arithmetic on the number's shortest digits:
//
// - A double whose shortest text has at most 15 significant digits rounds to exactly those
//   digits at 15 digits (a double holds every 15-digit decimal apart: DBL_DIG), so the string
//   RoundToDisplayed rounds holds the same digits.
// - Rounding them half away from zero at the last digit shown leaves an integer q below 10^15,
//   which is below 2^53, and the rounded number is q * 10^p. With |p| at most 22, 10^|p| is an
//   exact double too, and one multiplication or division of two exact doubles is rounded
//   correctly, as reading the decimal string back is.
//
// Anything else (longer digits, subnormal numbers, exponents beyond that, other sections) takes
// RoundToDisplayed's own way.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "excel/numfmt/format_cache.h"
#include "excel/numfmt/number_layout.h"
#include "excel/numfmt/numfmt.h"
#include "excel/numfmt/render.h"
#include "excel/numfmt/section_choice.h"

namespace excel::numfmt {

namespace {

constexpr int kMaxDigits = 15;
constexpr int kMaxExactPower = 22;

// The shortest digits that read back as `magnitude` (positive, finite, normal): the value is
// mantissa * 10^exponent with no trailing zero in the mantissa. False beyond 15 digits.
bool shortestDigits(double magnitude, std::uint64_t& mantissa, int& digits, int& exponent) {
  char buffer[40];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
  mantissa = 0;
  digits = 0;
  const char* p = buffer;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (++digits > kMaxDigits) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p == end) return false;
  int power = 0;
  if (std::from_chars(p + (p[1] == '+' ? 2 : 1), end, power).ec != std::errc()) return false;
  exponent = power - (digits - 1);
  while (mantissa % 10 == 0) {
    mantissa /= 10;
    --digits;
    ++exponent;
  }
  return true;
}

double powerOfTen(int n) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return kPowers[n];
}

std::uint64_t integerPowerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

bool usable(double magnitude) {
  return magnitude >= std::numeric_limits<double>::min();  // normal: DBL_DIG holds
}

// The digits of `text`, a decimal as a file stores it ("1037.25", "-0.0125", "1.5E-3"), when
// it has at most 15 significant digits: they are then the shortest digits of the number the
// text reads as, since a double tells apart every two decimals of 15 digits (DBL_DIG). False for
// anything else, and for zero.
bool textDigits(std::string_view text, std::uint64_t& mantissa, int& digits, int& exponent) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  mantissa = 0;
  digits = 0;
  int scale = 0;  // digits read after the point
  bool point = false;
  bool any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    any = true;
    if (point) ++scale;
    if (mantissa == 0 && c == '0') continue;  // a leading zero
    if (++digits > kMaxDigits) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!any || mantissa == 0) return false;
  int power = 0;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && text[i] == '+') ++i;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data() + i, end, power);
    if (error != std::errc() || rest != end || power > 400 || power < -400) return false;
  }
  exponent = power - scale;
  while (mantissa % 10 == 0) {
    mantissa /= 10;
    --digits;
    ++exponent;
  }
  return true;
}

// The shortest digits of `magnitude`, from `text` when it gives them, else worked out.
bool digitsOf(double magnitude, std::string_view text, std::uint64_t& mantissa, int& digits,
              int& exponent) {
  if (!usable(magnitude)) return false;
  return textDigits(text, mantissa, digits, exponent) ||
         shortestDigits(magnitude, mantissa, digits, exponent);
}

// `magnitude` rounded half away from zero to its digit of 10^lastDigit, as a plain number
// section shows it; false when the integer way does not apply.
bool roundedAt(double magnitude, std::string_view text, int lastDigit, double& out) {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int exponent = 0;
  if (!digitsOf(magnitude, text, mantissa, digits, exponent)) return false;
  if (exponent >= lastDigit) {
    out = magnitude;  // every digit shows: the digits read back as the number itself
    return true;
  }
  const int drop = lastDigit - exponent;
  if (drop > digits) {
    out = 0;  // even the first digit lies beyond the last shown, and below half of it
    return true;
  }
  std::uint64_t q = mantissa / integerPowerOfTen(drop);
  if ((mantissa / integerPowerOfTen(drop - 1)) % 10 >= 5) ++q;
  if (q == 0) {
    out = 0;
    return true;
  }
  if (lastDigit > kMaxExactPower || lastDigit < -kMaxExactPower) return false;
  const double shown = static_cast<double>(q);
  out = lastDigit >= 0 ? shown * powerOfTen(lastDigit) : shown / powerOfTen(-lastDigit);
  return true;
}

}  // namespace

DisplayedRounding::DisplayedRounding(const QString& formatCode, const Options& options)
    : format_(cachedFormat(formatCode, options.locale)), numberSections_(numberSections(*format_)) {
  for (const Section* s : numberSections_) conditional_ = conditional_ || s->condition.has_value();
  for (const Section& s : format_->sections) {
    if (s.kind != SectionKind::Number) continue;
    const NumberLayout layout = NumberLayout::of(s.tokens, 0, s.tokens.size());
    Plain plain;
    plain.section = &s;
    plain.showsDigits =
        layout.integerPlaceholders + layout.decimalPlaceholders != 0 || layout.point >= 0;
    plain.lastDigit = -layout.decimalPlaceholders - layout.shift();
    plain_.push_back(plain);
  }
}

double DisplayedRounding::operator()(double value) const {
  return (*this)(value, {});
}

double DisplayedRounding::operator()(double value, std::string_view text) const {
  if (!std::isfinite(value)) return value;
  const SectionChoice choice = chooseSection(numberSections_, conditional_, value);
  const double magnitude = std::fabs(value);
  if (!choice.section || choice.section->kind == SectionKind::General) {
    // Fifteen digits: a number of at most 15 shortest digits keeps them all.
    std::uint64_t mantissa = 0;
    int digits = 0;
    int exponent = 0;
    if (value == 0) return 0;
    if (digitsOf(magnitude, text, mantissa, digits, exponent)) return value;
    return roundToDisplayed(*format_, value);
  }
  for (const Plain& plain : plain_) {
    if (plain.section != choice.section) continue;
    double shown = magnitude;
    if (plain.showsDigits && !roundedAt(magnitude, text, plain.lastDigit, shown)) break;
    if (shown == 0) return 0;  // never a negative zero
    return value < 0 ? -shown : shown;
  }
  return roundToDisplayed(*format_, value);
}

}  // namespace excel::numfmt
