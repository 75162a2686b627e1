#include "excel/numfmt/locale.h"

#include <map>

namespace excel::numfmt {

namespace {

QStringList list(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* item : items) out << QString::fromUtf8(item);
  return out;
}

Locale buildEnglishUS() {
  Locale l;
  l.name = QStringLiteral("en_US");
  l.months = list({"January", "February", "March", "April", "May", "June", "July", "August",
                   "September", "October", "November", "December"});
  for (const QString& m : l.months) l.shortMonths << m.left(3);
  l.weekdays = list({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
  for (const QString& d : l.weekdays) l.shortWeekdays << d.left(3);
  l.am = QStringLiteral("AM");
  l.pm = QStringLiteral("PM");
  l.longDate = QStringLiteral("dddd, mmmm d, yyyy");
  l.longTime = QStringLiteral("h:mm:ss AM/PM");
  l.shortDate = QStringLiteral("m/d/yyyy");
  return l;
}

// A Chinese Excel shows "一月" for both mmm and mmmm (the corpus's Chinese texts of d-mmm and
// mmmm/yy agree), 周一 for ddd and 星期一 for dddd, and 上午/下午 for AM/PM. Windows' Chinese
// (China) long date is yyyy年M月d日 without a weekday, its long time H:mm:ss and its short date
// yyyy/M/d, which is also the code a Chinese Excel lists for id 14.
Locale buildChineseChina() {
  Locale l;
  l.name = QStringLiteral("zh_CN");
  l.months = list({"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月",
                   "十一月", "十二月"});
  l.shortMonths = l.months;
  l.weekdays = list({"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"});
  l.shortWeekdays = list({"周日", "周一", "周二", "周三", "周四", "周五", "周六"});
  l.am = QStringLiteral("上午");
  l.pm = QStringLiteral("下午");
  l.longDate = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
  l.longTime = QStringLiteral("h:mm:ss");
  l.shortDate = QStringLiteral("yyyy/m/d");
  l.numerals = Numerals::Simplified;
  return l;
}

bool isEnglishUS(const QLocale& locale) {
  return locale.language() == QLocale::C ||
         (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates);
}

bool isChineseChina(const QLocale& locale) {
  return locale.language() == QLocale::Chinese &&
         locale.script() != QLocale::TraditionalHanScript &&
         (locale.territory() == QLocale::China || locale.territory() == QLocale::AnyTerritory);
}

Locale fromQt(const QLocale& q) {
  Locale l;
  l.name = q.name();
  for (int m = 1; m <= 12; ++m) {
    l.months << q.monthName(m, QLocale::LongFormat);
    l.shortMonths << q.monthName(m, QLocale::ShortFormat);
  }
  // Qt counts weekdays from Monday = 1; Excel's names start on Sunday.
  for (int d : {7, 1, 2, 3, 4, 5, 6}) {
    l.weekdays << q.dayName(d, QLocale::LongFormat);
    l.shortWeekdays << q.dayName(d, QLocale::ShortFormat);
  }
  l.am = q.amText();
  l.pm = q.pmText();
  l.longDate = excelCodeOfQtFormat(q.dateFormat(QLocale::LongFormat));
  l.longTime = excelCodeOfQtFormat(q.timeFormat(QLocale::LongFormat));
  l.shortDate = excelCodeOfQtFormat(q.dateFormat(QLocale::ShortFormat));
  if (q.language() == QLocale::Chinese) {
    l.numerals =
        q.script() == QLocale::TraditionalHanScript ? Numerals::Traditional : Numerals::Simplified;
  }
  return l;
}

// The Windows locale ids a code's [$-...] tag most often carries; the low 16 bits name the
// language, the bits above them a calendar or numeral system that this program does not follow.
const std::map<unsigned, const char*>& knownIds() {
  static const std::map<unsigned, const char*> ids = {
      {0x0409, "en_US"}, {0x0809, "en_GB"}, {0x0804, "zh_CN"}, {0x0404, "zh_TW"},
      {0x0C04, "zh_HK"}, {0x1004, "zh_SG"}, {0x1404, "zh_MO"}, {0x0411, "ja_JP"},
      {0x0412, "ko_KR"}, {0x0407, "de_DE"}, {0x040C, "fr_FR"}, {0x0410, "it_IT"},
      {0x0C0A, "es_ES"}, {0x0419, "ru_RU"}, {0x0416, "pt_BR"}, {0x0413, "nl_NL"},
  };
  return ids;
}

// Qt date format letters and the Excel letters they become; quoted Qt text stays text.
void appendQtField(QString& out, QChar letter, int count) {
  switch (letter.unicode()) {
    case 'y':
      out += count >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
      return;
    case 'M':
      out += QString(qMin(count, 4), QLatin1Char('m'));
      return;
    case 'd':
      out += QString(qMin(count, 4), QLatin1Char('d'));
      return;
    case 'h':
    case 'H':
      out += QString(qMin(count, 2), QLatin1Char('h'));
      return;
    case 'm':
      out += QString(qMin(count, 2), QLatin1Char('m'));
      return;
    case 's':
      out += QString(qMin(count, 2), QLatin1Char('s'));
      return;
    case 'A':
    case 'a':
      out += QStringLiteral("AM/PM");
      return;
    default:
      return;  // z (milliseconds), t (time zone) and the rest show nothing in Excel's codes
  }
}

}  // namespace

const Locale& Locale::englishUS() {
  static const Locale instance = buildEnglishUS();
  return instance;
}

const Locale& Locale::chineseChina() {
  static const Locale instance = buildChineseChina();
  return instance;
}

Locale Locale::of(const QLocale& locale) {
  if (isEnglishUS(locale)) return englishUS();
  if (isChineseChina(locale)) return chineseChina();
  return fromQt(locale);
}

std::optional<Locale> Locale::ofTag(const QString& tag) {
  bool hex = false;
  unsigned id = tag.toUInt(&hex, 16);
  if (hex) {
    id &= 0xFFFF;
    const auto found = knownIds().find(id);
    if (found == knownIds().end()) return std::nullopt;
    return of(QLocale(QLatin1StringView(found->second)));
  }
  // A BCP 47 name such as zh-CN or en-US: Qt must know its language, or the tag is ignored.
  const QString name = QString(tag).replace(QLatin1Char('-'), QLatin1Char('_'));
  const QString language = name.section(QLatin1Char('_'), 0, 0);
  if (QLocale::codeToLanguage(language) == QLocale::AnyLanguage) return std::nullopt;
  return of(QLocale(name));
}

QString excelCodeOfQtFormat(const QString& qtFormat) {
  QString out;
  int i = 0;
  while (i < qtFormat.size()) {
    const QChar c = qtFormat[i];
    if (c == QLatin1Char('\'')) {
      const int end = qtFormat.indexOf(QLatin1Char('\''), i + 1);
      const QString text = qtFormat.mid(i + 1, (end < 0 ? qtFormat.size() : end) - i - 1);
      if (!text.isEmpty()) out += QLatin1Char('"') + text + QLatin1Char('"');
      i = end < 0 ? qtFormat.size() : end + 1;
      continue;
    }
    if (c.isLetter() && c.unicode() < 128) {
      int n = 1;
      while (i + n < qtFormat.size() && qtFormat[i + n] == c) ++n;
      if ((c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < qtFormat.size() &&
          qtFormat[i + 1].toLower() == QLatin1Char('p')) {
        n = 2;
      }
      appendQtField(out, c, n);
      i += n;
      continue;
    }
    // Separators mean the same in both; anything else is escaped, so that Qt's text never
    // reads as one of Excel's placeholders or brackets.
    if (c.isLetter())
      out += QLatin1Char('"') + QString(c) + QLatin1Char('"');
    else if (QStringLiteral(" :/-.,()").contains(c))
      out += c;
    else
      out += QLatin1Char('\\') + QString(c);
    ++i;
  }
  // A dropped time zone leaves the space before it at the end.
  while (out.endsWith(QLatin1Char(' '))) out.chop(1);
  return out;
}

}  // namespace excel::numfmt
