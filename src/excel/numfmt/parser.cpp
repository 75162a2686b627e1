#include "excel/numfmt/classify.h"
#include "excel/numfmt/format_model.h"
#include "excel/numfmt/tokenizer.h"

namespace excel::numfmt {

bool Condition::matches(double value) const {
  switch (op) {
    case Comparison::Less:
      return value < operand;
    case Comparison::LessEqual:
      return value <= operand;
    case Comparison::Greater:
      return value > operand;
    case Comparison::GreaterEqual:
      return value >= operand;
    case Comparison::Equal:
      return value == operand;
    case Comparison::NotEqual:
      return value != operand;
  }
  return false;
}

namespace {

// [$-F800] and [$-F400] (written [$-x-sysdate] and [$-x-systime] by newer Excel) stand for the
// system's long date and time formats and replace whatever the section spells: Excel writes the
// English spelling after them only for programs that do not know the tags.
QString systemFormat(const QString& section, const Locale& locale) {
  if (section.contains(QLatin1StringView("[$-F800]"), Qt::CaseInsensitive) ||
      section.contains(QLatin1StringView("[$-x-sysdate]"), Qt::CaseInsensitive)) {
    return locale.longDate;
  }
  if (section.contains(QLatin1StringView("[$-F400]"), Qt::CaseInsensitive) ||
      section.contains(QLatin1StringView("[$-x-systime]"), Qt::CaseInsensitive)) {
    return locale.longTime;
  }
  return section;
}

}  // namespace

Format parseFormat(const QString& code, const Locale& locale) {
  Format format;
  std::vector<QString> parts = splitSections(code.isEmpty() ? QStringLiteral("General") : code);
  // Excel takes at most four sections and refuses a fifth.
  if (parts.size() > 4) {
    format.valid = false;
    parts.resize(4);
  }
  for (const QString& part : parts) {
    bool ok = true;
    Section section = tokenizeSection(systemFormat(part, locale), ok);
    format.valid = format.valid && ok;
    // [$-409] shows English names and [$-804] Chinese ones whatever the system's locale is.
    const std::optional<Locale> tagged =
        section.localeTag.isEmpty() ? std::nullopt : Locale::ofTag(section.localeTag);
    section.locale = tagged ? *tagged : locale;
    classifySection(section);
    format.sections.push_back(std::move(section));
  }
  return format;
}

}  // namespace excel::numfmt
