#include "excel/numfmt/numfmt.h"

#include <cmath>

#include "excel/numfmt/chinese_numerals.h"
#include "excel/numfmt/decimal.h"
#include "excel/numfmt/format_cache.h"
#include "excel/numfmt/render.h"
#include "excel/numfmt/section_choice.h"

namespace excel::numfmt {

namespace {

// What Excel shows in a cell whose date it cannot display; it repeats '#' across the cell.
QString hashes() {
  return QStringLiteral("########");
}

QString dateText(const SectionChoice& choice, double value, const Options& options) {
  // Negative dates and times exist only in the 1904 system, shown with a minus sign.
  if (choice.minus && !options.date1904) return hashes();
  const QString text = renderDateTime(*choice.section, std::fabs(value), options.date1904);
  if (text.isNull()) return hashes();
  return choice.minus ? QLatin1Char('-') + text : text;
}

double fifteenDigits(double value) {
  const double shown = Decimal::fromDouble(value).toDouble();
  if (shown == 0) return 0;  // never a negative zero
  return value < 0 ? -shown : shown;
}

// The digits of a number section as a Chinese Excel writes them under [DBNum1..3].
QString numerals(const Section& section, const QString& text) {
  return section.dbnum == 0 ? text : chineseNumber(text, section.dbnum, section.locale.numerals);
}

QString numberText(const Section& section, double magnitude) {
  switch (section.kind) {
    case SectionKind::General:
      return renderGeneralSection(section, magnitude);
    case SectionKind::Exponent:
      return renderExponent(section, magnitude);
    case SectionKind::Fraction:
      return renderFraction(section, magnitude);
    case SectionKind::Number:
      return renderNumber(section, magnitude);
    case SectionKind::DateTime:
    case SectionKind::Text:
      break;
  }
  return renderGeneral(magnitude);
}

}  // namespace

QString FormatValue(const QString& formatCode, double value, const Options& options) {
  if (!std::isfinite(value)) return QStringLiteral("#NUM!");
  const std::shared_ptr<const Format> format = cachedFormat(formatCode, options.locale);
  const SectionChoice choice = chooseSection(*format, value);
  const double magnitude = std::fabs(value);
  // A negative number keeps its minus even where it rounds to zero: Excel shows -0.04 under
  // "0.0" as -0.0, as its own fraction table shows -0.04 under "# ?/?" as -0.
  const QString sign = choice.minus ? QStringLiteral("-") : QString();
  if (!choice.section) return sign + renderGeneral(magnitude);
  if (choice.section->kind == SectionKind::DateTime) return dateText(choice, value, options);
  return sign + numerals(*choice.section, numberText(*choice.section, magnitude));
}

QString FormatText(const QString& formatCode, const QString& text) {
  if (text.isEmpty()) return text;
  const std::shared_ptr<const Format> format = cachedFormat(formatCode);
  const Section* section = textSection(*format);
  return section ? renderText(*section, text) : text;
}

QString FormatBoolean(bool value) {
  return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool IsDateFormat(const QString& formatCode) {
  const std::shared_ptr<const Format> format = cachedFormat(formatCode);
  for (const Section* s : numberSections(*format)) {
    if (s->kind == SectionKind::DateTime) return true;
  }
  return false;
}

double RoundToDisplayed(const QString& formatCode, double value, const Options& options) {
  if (!std::isfinite(value)) return value;
  return roundToDisplayed(*cachedFormat(formatCode, options.locale), value);
}

double roundToDisplayed(const Format& format, double value) {
  const SectionChoice choice = chooseSection(format, value);
  if (!choice.section) return fifteenDigits(value);
  const double magnitude = std::fabs(value);
  double shown = magnitude;
  switch (choice.section->kind) {
    case SectionKind::General:
      return fifteenDigits(value);
    case SectionKind::Number:
      shown = displayedNumber(*choice.section, magnitude);
      break;
    case SectionKind::Exponent:
      shown = displayedExponent(*choice.section, magnitude);
      break;
    case SectionKind::Fraction:
      shown = displayedFraction(*choice.section, magnitude);
      break;
    case SectionKind::DateTime:
    case SectionKind::Text:
      return value;
  }
  if (shown == 0) return 0;  // never a negative zero
  return value < 0 ? -shown : shown;
}

bool IsValidFormat(const QString& formatCode) {
  return cachedFormat(formatCode)->valid;
}

}  // namespace excel::numfmt
