#include "word/find/special_codes.h"

#include <array>

namespace word::find {
namespace {

// One lettered or punctuation code, with the places where Word takes it.
struct NamedCode {
  char16_t name;
  CodeKind kind;
  char32_t character;
  bool plainFind;
  bool wildcardFind;
  bool replace;
};

// Characters as Range.Text shows them: 13 paragraph mark, 11 manual line break, 12 page or
// section break, 14 column break, 30 non-breaking hyphen, 31 optional hyphen, 1 picture or
// object, 2 note reference, 5 comment mark, 19 field start.
constexpr std::array<NamedCode, 25> kNamedCodes{{
    {u'p', CodeKind::Character, 13, true, false, true},  // wildcards want ^13
    {u't', CodeKind::Character, 9, true, true, true},
    {u'l', CodeKind::Character, 11, true, true, true},
    {u'm', CodeKind::Character, 12, true, true, true},
    {u'b', CodeKind::SectionBreak, 12, true, false, false},
    {u'n', CodeKind::Character, 14, true, true, true},
    {u's', CodeKind::Character, 0xA0, true, true, true},
    {u'~', CodeKind::Character, 30, true, true, true},
    {u'-', CodeKind::Character, 31, true, true, true},
    {u'+', CodeKind::Character, 0x2014, true, true, true},  // em dash
    {u'=', CodeKind::Character, 0x2013, true, true, true},  // en dash
    {u'%', CodeKind::Character, 0xA7, true, true, true},    // section sign
    {u'v', CodeKind::Character, 0xB6, true, true, true},    // pilcrow
    {u'^', CodeKind::Character, u'^', true, true, true},
    {u'g', CodeKind::Character, 1, true, true, false},    // graphic
    {u'f', CodeKind::Character, 2, true, false, false},   // footnote mark; wildcards want ^2
    {u'e', CodeKind::Character, 2, true, false, false},   // endnote mark
    {u'd', CodeKind::Character, 19, true, false, false},  // field
    {u'a', CodeKind::Character, 5, true, false, false},   // comment mark
    {u'w', CodeKind::WhiteSpace, 0, true, false, false},
    {u'?', CodeKind::AnyCharacter, 0, true, false, false},
    {u'#', CodeKind::AnyDigit, 0, true, false, false},
    {u'$', CodeKind::AnyLetter, 0, true, false, false},
    {u'&', CodeKind::FoundText, 0, false, false, true},
    {u'c', CodeKind::Clipboard, 0, false, false, true},
}};

// Windows-1252 gives characters 128-159 their own meaning; Word reads ^nnn and ^0nnn through it.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool allowedIn(const NamedCode& code, CodeContext context) {
  switch (context) {
    case CodeContext::PlainFind:
      return code.plainFind;
    case CodeContext::WildcardFind:
      return code.wildcardFind;
    case CodeContext::Replace:
      return code.replace;
  }
  return false;
}

// Reads up to `maxDigits` decimal digits from `pos`; returns how many were read.
qsizetype readDigits(const QString& text, qsizetype pos, qsizetype maxDigits, int* value) {
  qsizetype count = 0;
  *value = 0;
  while (count < maxDigits && pos + count < text.size() && text[pos + count].isDigit() &&
         text[pos + count].unicode() < 128) {
    *value = *value * 10 + (text[pos + count].unicode() - u'0');
    ++count;
  }
  return count;
}

// ^nnn (a character code up to 255) and ^0nnn (the same, written with a leading zero).
SpecialCode readNumericCode(const QString& text, qsizetype pos) {
  const qsizetype maxDigits = text[pos + 1] == u'0' ? 4 : 3;
  int value = 0;
  SpecialCode code;
  code.length = 1 + readDigits(text, pos + 1, maxDigits, &value);
  code.valid = value >= 1 && value <= 255;
  code.character =
      value >= 128 && value < 160 ? kWindows1252High[value - 128] : static_cast<char32_t>(value);
  return code;
}

// ^unnnn: a UTF-16 code unit by its decimal number.
SpecialCode readUnicodeCode(const QString& text, qsizetype pos) {
  int value = 0;
  SpecialCode code;
  const qsizetype digits = readDigits(text, pos + 2, 5, &value);
  code.length = 2 + digits;
  code.valid = digits > 0 && value >= 1 && value <= 0xFFFF && (value < 0xD800 || value > 0xDFFF);
  code.character = static_cast<char32_t>(value);
  return code;
}

}  // namespace

SpecialCode ReadSpecialCode(const QString& text, qsizetype pos, CodeContext context) {
  if (pos + 1 >= text.size()) return SpecialCode{};  // a caret at the end: invalid
  const QChar next = text[pos + 1];
  if (next.unicode() < 128 && next.isDigit()) return readNumericCode(text, pos);
  const char16_t name = next.unicode() < 128 ? next.toLower().unicode() : next.unicode();
  if (name == u'u') return readUnicodeCode(text, pos);
  for (const NamedCode& named : kNamedCodes) {
    if (named.name != name) continue;
    return SpecialCode{named.kind, named.character, 2, allowedIn(named, context)};
  }
  return SpecialCode{CodeKind::Character, 0, 2, false};
}

}  // namespace word::find
