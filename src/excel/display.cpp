#include "excel/display.h"

#include <QMutex>
#include <QMutexLocker>

#include "excel/numfmt/numfmt.h"

namespace excel::display {

namespace {

struct Shown {
  QMutex mutex;
  QLocale qt = QLocale::system();
  numfmt::Locale names = numfmt::Locale::of(QLocale::system());
};

Shown& shown() {
  static Shown instance;
  return instance;
}

numfmt::Options options(bool date1904) {
  numfmt::Options o;
  o.date1904 = date1904;
  Shown& s = shown();
  QMutexLocker lock(&s.mutex);
  o.locale = s.names;
  return o;
}

}  // namespace

void setLocale(const QLocale& locale) {
  const numfmt::Locale names = numfmt::Locale::of(locale);
  Shown& s = shown();
  QMutexLocker lock(&s.mutex);
  s.qt = locale;
  s.names = names;
}

QLocale locale() {
  Shown& s = shown();
  QMutexLocker lock(&s.mutex);
  return s.qt;
}

QString number(const QString& code, double value, bool date1904) {
  return numfmt::FormatValue(code, value, options(date1904));
}

QString text(const QString& code, const QString& value) {
  return numfmt::FormatText(code, value);
}

QString boolean(const QString& /*code*/, bool value) {
  return numfmt::FormatBoolean(value);
}

bool isDate(const QString& code) {
  return numfmt::IsDateFormat(code);
}

double roundToDisplayed(const QString& code, double value, bool date1904) {
  return numfmt::RoundToDisplayed(code, value, options(date1904));
}

std::function<double(double, std::string_view)> displayedRounding(const QString& code,
                                                                  bool date1904) {
  return [rounding = numfmt::DisplayedRounding(code, options(date1904))](
             double value, std::string_view text) { return rounding(value, text); };
}

QString builtInCode(int id) {
  return numfmt::BuiltInFormatCode(id);
}

QString builtInCodeZhCN(int id) {
  return numfmt::BuiltInFormatCodeZhCN(id);
}

QString shownBuiltInCode(int id) {
  // The short date (14, and 22 with its time) is the system's, whatever Excel's language; the
  // others are those of the Chinese Excel our users run.
  if (id == 14 || id == 22) return numfmt::BuiltInFormatCode(id, options(false).locale);
  const QString code = builtInCodeZhCN(id);
  return code.isEmpty() ? builtInCode(id) : code;
}

}  // namespace excel::display
