// The one place where the workbook model meets the number-format library: what a value shows
// as under a format code, which codes are dates, the built-in codes, and the rounding of
// precision as displayed.
//
// Like Excel, which takes month names, AM/PM, the long date of [$-F800] and the numerals of
// [DBNum1] from the system it runs on, cells are shown under one locale for the whole program:
// the system's (QLocale::system(), from LANG), or the one a command was given with --locale.
#pragma once

#include <QLocale>
#include <QString>

#include <functional>
#include <string_view>

namespace excel::display {

// Shows every cell from now on as under `locale`. The C locale shows English (United States).
void setLocale(const QLocale& locale);
// The locale cells are shown under.
QLocale locale();

// Shows cells under `locale` while it lives, then under the locale shown before: the locale is
// the whole program's, and a caller that runs several commands in one process gets its own back.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& locale) : before_(display::locale()) { setLocale(locale); }
  ~ScopedLocale() { setLocale(before_); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  QLocale before_;
};

// The text a number shows under `code`.
QString number(const QString& code, double value, bool date1904);
// The text a text shows under `code` (its text section, "@" replaced by the text).
QString text(const QString& code, const QString& value);
// "TRUE" or "FALSE", as Excel shows a boolean in every format.
QString boolean(const QString& code, bool value);
// Whether numbers under `code` are dates or times.
bool isDate(const QString& code);
// The value rounded to what `code` shows of it.
double roundToDisplayed(const QString& code, double value, bool date1904);
// roundToDisplayed under one code for many values: precision as displayed over a workbook. The
// text is the decimal the value was read from, when there is one (it spares work), or empty.
std::function<double(double value, std::string_view text)> displayedRounding(const QString& code,
                                                                             bool date1904);
// Excel's English code of a built-in format id; empty when the id has none.
QString builtInCode(int id);
// The code a Chinese Excel uses for a built-in id; empty when the id has none.
QString builtInCodeZhCN(int id);
// The code a built-in id is shown with: the short date of the locale cells are shown under for
// 14 and 22, a Chinese Excel's code for the others.
QString shownBuiltInCode(int id);

}  // namespace excel::display
