// The parsed form of a number format code: up to four sections, each a list of tokens with its
// condition and colour. The parser builds it once per code; the renderers only read it.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "excel/numfmt/locale.h"

namespace excel::numfmt {

enum class TokenType {
  Literal,         // text shown as written (quoted, escaped, "_x" widths, plain characters)
  Digit,           // a digit placeholder: '0', '#' or '?' in `ch`
  Point,           // '.'
  Comma,           // ',' : thousands separator or scaling, decided by where it stands
  Percent,         // '%'
  Exponent,        // "E+", "E-", "e+", "e-" in `text`
  Slash,           // '/' : a fraction bar when it stands between digit placeholders
  Text,            // '@'
  General,         // "General" in any case
  Year,            // y (count letters), e (era year, count 4)
  BuddhistYear,    // b
  Month,           // m as a month, after the section is resolved
  Day,             // d
  Hour,            // h
  Minute,          // m as minutes, after the section is resolved
  Second,          // s
  ElapsedHours,    // [h]
  ElapsedMinutes,  // [m]
  ElapsedSeconds,  // [s]
  SubSecond,       // ".0", ".00", ".000" after the section is resolved (count digits)
  AmPm,            // "AM/PM", "A/P", "a/p", "上午/下午" in `text`
  Era,             // g: an era name, which an English Excel leaves empty
  MonthOrMinute,   // m before the section is resolved
};

struct Token {
  TokenType type = TokenType::Literal;
  QString text;   // Literal text, Exponent and AmPm spelling
  QChar ch;       // Digit placeholder
  int count = 1;  // letters of a date code, digits of a SubSecond
};

enum class Comparison { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

struct Condition {
  Comparison op = Comparison::Equal;
  double operand = 0;
  bool matches(double value) const;
};

enum class SectionKind { Number, Exponent, Fraction, DateTime, General, Text };

struct Section {
  std::vector<Token> tokens;
  SectionKind kind = SectionKind::Number;
  std::optional<Condition> condition;
  QString color;         // "Red", "Color10", ... or empty; kept, never shown as text
  bool hasAmPm = false;  // hours count from 1 to 12
  int dbnum = 0;         // 1..3 for [DBNum1]..[DBNum3]: Chinese numerals, 0 for digits
  QString localeTag;     // "409" of [$-409] or [$€-407], "zh-CN" of [$-zh-CN]; empty without
  Locale locale;         // the names and numerals it shows: its tag's, or else the caller's
};

struct Format {
  std::vector<Section> sections;  // at most four
  bool valid = true;              // false when Excel would refuse the code
};

// Parses a whole format code (an empty code is General) for a system whose locale is `locale`:
// it decides what [$-F800] and [$-F400] stand for and the names of sections without a tag.
Format parseFormat(const QString& code, const Locale& locale = Locale::englishUS());

}  // namespace excel::numfmt
