// The parts of a number format that Excel takes from the system's locale rather than from the
// code: month and weekday names, the AM/PM words, the long date and time that [$-F800] and
// [$-F400] stand for, the short date of ids 14 and 22, and the numerals of [DBNum1..3]. A code
// can force a locale of its own with a tag such as [$-409] or [$-zh-CN].
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace excel::numfmt {

// Which Chinese numerals [DBNum1..3] write; None keeps Western digits, as an English Excel does.
enum class Numerals { None, Simplified, Traditional };

struct Locale {
  QString name;               // "en_US", "zh_CN", ...: tells locales apart in the format cache
  QStringList months;         // mmmm, January first
  QStringList shortMonths;    // mmm
  QStringList weekdays;       // dddd, Sunday first
  QStringList shortWeekdays;  // ddd
  QString am;
  QString pm;
  QString longDate;  // the codes [$-F800], [$-F400] and ids 14 and 22 stand for
  QString longTime;
  QString shortDate;
  Numerals numerals = Numerals::None;

  // English (United States), as an English-language Excel shows dates: the library's default.
  static const Locale& englishUS();
  // Chinese (China), as a Chinese Excel on a Chinese Windows shows them.
  static const Locale& chineseChina();
  // The names and formats of `locale`: the two above for en-US (and the C locale) and zh-CN,
  // Qt's own names and formats for any other.
  static Locale of(const QLocale& locale);
  // The locale a tag of a code names: the part after '-' in [$-409], [$-804], [$¥-804],
  // [$-zh-CN]; nothing for a tag this program does not know.
  static std::optional<Locale> ofTag(const QString& tag);
};

// An Excel date code for a Qt date or time format ("yyyy/M/d" -> "yyyy/m/d", "H:mm:ss" ->
// "h:mm:ss", "h:mm:ss AP" -> "h:mm:ss AM/PM"); the time zone is left out.
QString excelCodeOfQtFormat(const QString& qtFormat);

}  // namespace excel::numfmt
