// Date and time sections. The serial is rounded once, to the finest unit the section shows (a
// second, or a tenth, hundredth or thousandth of one), so 23:59:59.6 under "h:mm:ss" becomes
// the next day's 0:00:00 with its date. Elapsed codes ([h], [mm], [ss]) count from day zero, and
// a plain h, m or s in a section with the elapsed code of the same unit counts the same way.
//
// Month and weekday names and the AM/PM words are the section's locale's. Under [DBNum1..3] a
// Chinese Excel writes the numbers in Chinese: the year digit by digit (二〇二六年), the month,
// day, hour, minute and second as counts (十二月十三日), as its own date format
// [DBNum1][$-804]yyyy"年"m"月"d"日" shows 2012-03-14 as 二〇一二年三月十四日.
#include <cmath>

#include "excel/numfmt/chinese_numerals.h"
#include "excel/numfmt/date_serial.h"
#include "excel/numfmt/render.h"

namespace excel::numfmt {

namespace {

struct Moment {
  CivilDate date;
  long long days = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  QString fraction;  // sub-second digits, as many as the section's finest code shows
};

int subSecondDigits(const Section& section) {
  int digits = 0;
  for (const Token& t : section.tokens) {
    if (t.type == TokenType::SubSecond && t.count > digits) digits = t.count;
  }
  return digits > 3 ? 3 : digits;
}

bool has(const Section& section, TokenType type) {
  for (const Token& t : section.tokens) {
    if (t.type == type) return true;
  }
  return false;
}

QString padded(long long value, int width) {
  return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString yearText(int year, int letters) {
  return letters <= 2 ? padded(year % 100, 2) : padded(year, 4);
}

QString monthText(int month, int letters, const Locale& locale) {
  switch (letters) {
    case 1:
      return QString::number(month);
    case 2:
      return padded(month, 2);
    case 3:
      return locale.shortMonths.value(month - 1);
    case 5:
      return locale.months.value(month - 1).left(1);
    default:
      return locale.months.value(month - 1);
  }
}

QString dayText(const CivilDate& date, int letters, const Locale& locale) {
  if (letters == 1) return QString::number(date.day);
  if (letters == 2) return padded(date.day, 2);
  return letters == 3 ? locale.shortWeekdays.value(date.weekday)
                      : locale.weekdays.value(date.weekday);
}

// "AM/PM" shows the locale's words; "上午/下午", the way a Chinese Excel spells the code, shows
// those words everywhere; "A/P" is one letter in the case written.
QString amPmText(const Token& t, int hour, const Locale& locale) {
  const bool pm = hour >= 12;
  if (t.text == QStringLiteral("上午/下午"))
    return pm ? QStringLiteral("下午") : QStringLiteral("上午");
  if (t.text.size() == 3) return QString(pm ? t.text[2] : t.text[0]);
  return pm ? locale.pm : locale.am;
}

// A number of the date under [DBNum]: a year digit by digit, anything else as a count.
QString numerals(const Section& section, const QString& text, bool year) {
  if (section.dbnum == 0 || section.locale.numerals == Numerals::None) return text;
  if (year) return chineseDigits(text, section.dbnum, section.locale.numerals);
  return chineseNumber(QString::number(text.toLongLong()), section.dbnum, section.locale.numerals);
}

bool splitSerial(double serial, int digits, bool date1904, Moment& m) {
  long long perSecond = 1;
  for (int i = 0; i < digits; ++i) perSecond *= 10;
  const long long perDay = 86400 * perSecond;
  const long double units = std::floor(static_cast<long double>(serial) * perDay + 0.5L);
  if (units / perDay > lastDateSerial(date1904)) return false;
  const long long total = static_cast<long long>(units);
  m.days = total / perDay;
  const long long rest = total % perDay;
  const long long seconds = rest / perSecond;
  m.hour = static_cast<int>(seconds / 3600);
  m.minute = static_cast<int>(seconds / 60 % 60);
  m.second = static_cast<int>(seconds % 60);
  if (digits > 0) m.fraction = padded(rest % perSecond, digits);
  m.date = dateOfSerial(m.days, date1904);
  return true;
}

}  // namespace

QString renderDateTime(const Section& section, double serial, bool date1904) {
  Moment m;
  if (!(serial >= 0) || !splitSerial(serial, subSecondDigits(section), date1904, m)) return {};
  const long long totalHours = m.days * 24 + m.hour;
  const long long totalMinutes = totalHours * 60 + m.minute;
  const long long totalSeconds = totalMinutes * 60 + m.second;
  const bool elapsedHours = has(section, TokenType::ElapsedHours);
  const bool elapsedMinutes = has(section, TokenType::ElapsedMinutes);
  const bool elapsedSeconds = has(section, TokenType::ElapsedSeconds);
  int clockHour = m.hour;
  if (section.hasAmPm) clockHour = m.hour % 12 == 0 ? 12 : m.hour % 12;
  QString out;
  for (const Token& t : section.tokens) {
    const int width = t.count >= 2 ? 2 : 1;
    const Locale& locale = section.locale;
    switch (t.type) {
      case TokenType::Literal:
        out += t.text;
        break;
      case TokenType::Year:
        out += numerals(section, yearText(m.date.year, t.count), true);
        break;
      case TokenType::BuddhistYear:
        out += numerals(section, yearText(m.date.year + 543, t.count), true);
        break;
      case TokenType::Month:
        if (t.count <= 2)
          out += numerals(section, monthText(m.date.month, t.count, locale), false);
        else
          out += monthText(m.date.month, t.count > 5 ? 4 : t.count, locale);
        break;
      case TokenType::Day:
        if (t.count <= 2)
          out += numerals(section, dayText(m.date, t.count, locale), false);
        else
          out += dayText(m.date, t.count, locale);
        break;
      case TokenType::Hour:
        out += numerals(section, padded(elapsedHours ? totalHours : clockHour, width), false);
        break;
      case TokenType::Minute:
        out += numerals(section, padded(elapsedMinutes ? totalMinutes : m.minute, width), false);
        break;
      case TokenType::Second:
        out += numerals(section, padded(elapsedSeconds ? totalSeconds : m.second, width), false);
        break;
      case TokenType::ElapsedHours:
        out += numerals(section, padded(totalHours, t.count), false);
        break;
      case TokenType::ElapsedMinutes:
        out += numerals(section, padded(totalMinutes, t.count), false);
        break;
      case TokenType::ElapsedSeconds:
        out += numerals(section, padded(totalSeconds, t.count), false);
        break;
      case TokenType::SubSecond:
        out += QLatin1Char('.') + numerals(section, m.fraction.left(t.count), true);
        break;
      case TokenType::AmPm:
        out += amPmText(t, m.hour, locale);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace excel::numfmt
