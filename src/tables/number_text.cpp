#include "tables/number_text.h"

#include <optional>

namespace tables {

namespace {

bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0);
}

// What the test needs of a locale, asked of it once: the pass tests every cell with the same one,
// and a locale looks its symbols up anew on each question.
struct LocaleSymbols {
  QLocale locale;
  QStringList currencies;
  QChar decimal;
  QChar group;
};

const LocaleSymbols& SymbolsOf(const QLocale& locale) {
  thread_local std::optional<LocaleSymbols> last;
  if (!last || !(last->locale == locale)) {
    LocaleSymbols s;
    s.locale = locale;
    s.currencies = {locale.currencySymbol(QLocale::CurrencySymbol), QStringLiteral("¥"),
                    QStringLiteral("￥"), QStringLiteral("$")};
    s.decimal = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().front();
    s.group =
        locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().front();
    last = std::move(s);
  }
  return *last;
}

// Removes a currency symbol at either end of the text (after a sign or parenthesis too).
QString WithoutCurrency(QString s, const LocaleSymbols& locale) {
  for (const QString& sym : locale.currencies) {
    if (sym.isEmpty()) continue;
    const qsizetype at = s.indexOf(sym);
    if (at < 0) continue;
    s.remove(at, sym.size());
    return s;
  }
  return s;
}

}  // namespace

bool IsNumberText(const QString& text, const QLocale& locale) {
  QString s = text;
  while (!s.isEmpty() && IsBlank(s.front())) s.remove(0, 1);
  while (!s.isEmpty() && IsBlank(s.back())) s.chop(1);
  if (s.isEmpty()) return false;
  const LocaleSymbols& symbols = SymbolsOf(locale);
  s = WithoutCurrency(s, symbols).trimmed();
  if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
    s = s.mid(1, s.size() - 2).trimmed();
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) return false;
  } else if (s.endsWith(QLatin1Char('-')) || s.endsWith(QLatin1Char('+'))) {
    s = s.back() + s.chopped(1);  // a trailing sign, as the conversion allows
  }
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) s = s.mid(1);
  s = WithoutCurrency(s, symbols).trimmed();
  const QChar decimal = symbols.decimal;
  const QChar group = symbols.group;
  bool digits = false;
  bool point = false;
  qsizetype i = 0;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digits = true;
    } else if (c == group && !point) {
      // thousands separators may stand anywhere among the integer digits
    } else if (c == decimal && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i == s.size()) return true;
  if (s[i] != QLatin1Char('e') && s[i] != QLatin1Char('E')) return false;
  ++i;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
  const qsizetype exponentStart = i;
  while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) ++i;
  return i == s.size() && i > exponentStart;
}

}  // namespace tables
