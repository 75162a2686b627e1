#include "excel/numfmt/chinese_numerals.h"

namespace excel::numfmt {

namespace {

struct Script {
  const char16_t* digits;   // 0..9 when written one by one
  const char16_t* counted;  // 0..9 inside a number with units (zero is 零 there)
  const char16_t* units;    // 十 百 千
  char16_t tenThousand;
  char16_t hundredMillion;
  bool dropLeadingOne;  // 10 is 十, not 一十
};

// [DBNum1]: 一二三 with 十百千; a zero between units is 零, a zero digit alone 〇.
constexpr Script kSimplifiedLower{
    u"〇一二三四五六七八九", u"零一二三四五六七八九", u"十百千", u'万', u'亿', true};
// [DBNum2]: the financial forms that cannot be altered by a stroke, 壹佰贰拾叁.
constexpr Script kSimplifiedUpper{
    u"零壹贰叁肆伍陆柒捌玖", u"零壹贰叁肆伍陆柒捌玖", u"拾佰仟", u'万', u'亿', false};
constexpr Script kTraditionalLower{
    u"〇一二三四五六七八九", u"零一二三四五六七八九", u"十百千", u'萬', u'億', true};
constexpr Script kTraditionalUpper{
    u"零壹貳參肆伍陸柒捌玖", u"零壹貳參肆伍陸柒捌玖", u"拾佰仟", u'萬', u'億', false};

const Script* scriptFor(int level, Numerals numerals) {
  const bool traditional = numerals == Numerals::Traditional;
  if (level == 1) return traditional ? &kTraditionalLower : &kSimplifiedLower;
  if (level == 2) return traditional ? &kTraditionalUpper : &kSimplifiedUpper;
  return nullptr;
}

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QChar fullWidth(QChar c) {
  return QChar(static_cast<char16_t>(u'０' + (c.unicode() - '0')));
}

QString oneByOne(const QString& digits, const Script& s) {
  QString out;
  for (QChar c : digits) out += QChar(s.digits[c.unicode() - '0']);
  return out;
}

// Up to four digits, without leading zeros, with 千百十: 2030 -> 二千零三十.
QString group(const QString& digits, const Script& s) {
  QString out;
  bool zeroPending = false;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    const int d = digits[i].unicode() - '0';
    const int place = n - 1 - i;
    if (d == 0) {
      zeroPending = !out.isEmpty();
      continue;
    }
    if (zeroPending) out += QChar(s.counted[0]);
    zeroPending = false;
    out += QChar(s.counted[d]);
    if (place > 0) out += QChar(s.units[place - 1]);
  }
  return out;
}

QString withoutLeadingZeros(const QString& digits) {
  int i = 0;
  while (i < digits.size() - 1 && digits[i] == QLatin1Char('0')) ++i;
  return digits.mid(i);
}

// A whole number with units: the digits above the last eight count in 亿, those above the last
// four in 万, and a gap of zeros before a lower part is one 零 (一亿零一, 一万零二百零三).
QString counted(const QString& digits, const Script& s) {
  const int n = static_cast<int>(digits.size());
  if (n <= 4) return group(digits, s);
  const int split = n > 8 ? n - 8 : n - 4;
  const QChar unit = n > 8 ? QChar(s.hundredMillion) : QChar(s.tenThousand);
  QString out = counted(digits.left(split), s) + unit;
  const QString low = digits.mid(split);
  const QString rest = withoutLeadingZeros(low);
  if (rest == QLatin1String("0")) return out;
  if (low[0] == QLatin1Char('0')) out += QChar(s.counted[0]);
  return out + counted(rest, s);
}

QString number(const QString& digits, const Script& s) {
  if (withoutLeadingZeros(digits) == QLatin1String("0")) return QString(QChar(s.digits[0]));
  QString out = counted(withoutLeadingZeros(digits), s);
  // Spoken Chinese says 十二 and 十万, not 一十二; the financial forms keep 壹拾.
  if (s.dropLeadingOne && out.size() >= 2 && out[0] == QChar(s.counted[1]) &&
      out[1] == QChar(s.units[0])) {
    out.remove(0, 1);
  }
  return out;
}

}  // namespace

QString chineseDigits(const QString& text, int level, Numerals numerals) {
  if (numerals == Numerals::None) return text;
  QString out;
  const Script* s = scriptFor(level, numerals);
  for (QChar c : text) {
    if (!isDigit(c))
      out += c;
    else if (level == 3)
      out += fullWidth(c);
    else if (s)
      out += QChar(s->digits[c.unicode() - '0']);
    else
      out += c;
  }
  return out;
}

QString chineseNumber(const QString& text, int level, Numerals numerals) {
  if (numerals == Numerals::None) return text;
  if (level == 3) return chineseDigits(text, level, numerals);
  const Script* s = scriptFor(level, numerals);
  if (!s) return text;
  QString out;
  int i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i])) {
      out += text[i++];
      continue;
    }
    // A run of digits, with the thousands separators between them.
    const bool afterPoint = i > 0 && text[i - 1] == QLatin1Char('.');
    QString digits;
    while (i < text.size() &&
           (isDigit(text[i]) || (text[i] == QLatin1Char(',') && i + 1 < text.size() &&
                                 isDigit(text[i + 1]) && !digits.isEmpty()))) {
      if (isDigit(text[i])) digits += text[i];
      ++i;
    }
    const bool padded = digits.size() > 1 && digits[0] == QLatin1Char('0');
    out += afterPoint || padded ? oneByOne(digits, *s) : number(digits, *s);
  }
  return out;
}

}  // namespace excel::numfmt
