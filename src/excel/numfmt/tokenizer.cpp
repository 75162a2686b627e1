#include "excel/numfmt/tokenizer.h"

#include <QStringView>

namespace excel::numfmt {

namespace {

Token literal(const QString& text) {
  Token t;
  t.type = TokenType::Literal;
  t.text = text;
  return t;
}

Token simple(TokenType type, int count = 1) {
  Token t;
  t.type = type;
  t.count = count;
  return t;
}

int runLength(const QString& s, int i, QChar lower) {
  int n = 0;
  while (i + n < s.size() && s[i + n].toLower() == lower) ++n;
  return n;
}

bool startsWithNoCase(const QString& s, int i, QLatin1StringView word) {
  return QStringView(s).mid(i).startsWith(word, Qt::CaseInsensitive);
}

bool isColorName(const QString& name) {
  static const char* const kNames[] = {"black",   "blue", "cyan",  "green",
                                       "magenta", "red",  "white", "yellow"};
  const QString lower = name.toLower();
  for (const char* known : kNames) {
    if (lower == QLatin1StringView(known)) return true;
  }
  if (lower.startsWith(QLatin1StringView("color"))) {
    bool number = false;
    const int index = lower.mid(5).toInt(&number);
    return number && index >= 1 && index <= 56;
  }
  return false;
}

bool parseCondition(const QString& content, Condition& out) {
  static const struct {
    const char* text;
    Comparison op;
  } kOps[] = {{"<=", Comparison::LessEqual}, {">=", Comparison::GreaterEqual},
              {"<>", Comparison::NotEqual},  {"<", Comparison::Less},
              {">", Comparison::Greater},    {"=", Comparison::Equal}};
  for (const auto& op : kOps) {
    const QLatin1StringView text(op.text);
    if (!content.startsWith(text)) continue;
    bool number = false;
    out.operand = content.mid(text.size()).trimmed().toDouble(&number);
    out.op = op.op;
    return number;
  }
  return false;
}

// "[$¥-804]" shows "¥"; the part after the first '-' names a locale and shows nothing.
// Currency symbols hold no '-', while a locale name may ("zh-CN", "x-sysdate").
QString currencyText(const QString& content) {
  const QString body = content.mid(1);
  const int dash = body.indexOf(QLatin1Char('-'));
  return dash >= 0 ? body.left(dash) : body;
}

QString localeTag(const QString& content) {
  const int dash = content.indexOf(QLatin1Char('-'));
  return dash >= 0 ? content.mid(dash + 1) : QString();
}

// [DBNum1], [DBNum2], [DBNum3]: the level, or 0 for another bracket.
int dbnumLevel(const QString& content) {
  if (!content.startsWith(QLatin1StringView("DBNum"), Qt::CaseInsensitive)) return 0;
  bool number = false;
  const int level = content.mid(5).toInt(&number);
  return number && level >= 1 && level <= 3 ? level : 0;
}

// Elapsed-time brackets hold one letter repeated: [h], [hh], [mm], [ss].
bool elapsedToken(const QString& content, Token& out) {
  if (content.isEmpty()) return false;
  const QChar first = content[0].toLower();
  if (runLength(content, 0, first) != content.size()) return false;
  if (first == QLatin1Char('h'))
    out = simple(TokenType::ElapsedHours, content.size());
  else if (first == QLatin1Char('m'))
    out = simple(TokenType::ElapsedMinutes, content.size());
  else if (first == QLatin1Char('s'))
    out = simple(TokenType::ElapsedSeconds, content.size());
  else
    return false;
  return true;
}

// Brackets that carry no display of their own here: number systems other than [DBNum1..3]
// ([DBNum4], [NatNum]) and calendar or language switches ([ENG], [JPN], [HIJ], [TWN]).
bool isIgnoredBracket(const QString& content) {
  const QString upper = content.toUpper();
  return upper.startsWith(QLatin1StringView("DBNUM")) || upper == QLatin1StringView("ENG") ||
         upper == QLatin1StringView("JPN") || upper == QLatin1StringView("HIJ") ||
         upper == QLatin1StringView("TWN") || upper.startsWith(QLatin1StringView("NATNUM"));
}

void readBracket(const QString& content, Section& section, bool& ok) {
  Condition condition;
  Token elapsed;
  if (content.startsWith(QLatin1Char('$'))) {
    const QString currency = currencyText(content);
    if (!currency.isEmpty()) section.tokens.push_back(literal(currency));
    section.localeTag = localeTag(content);
  } else if (const int level = dbnumLevel(content); level > 0) {
    section.dbnum = level;
  } else if (parseCondition(content, condition)) {
    section.condition = condition;
  } else if (isColorName(content)) {
    section.color = content;
  } else if (elapsedToken(content, elapsed)) {
    section.tokens.push_back(elapsed);
  } else if (!isIgnoredBracket(content)) {
    ok = false;
  }
}

// Letters and words that are codes of their own; anything else is shown as written.
int readWord(const QString& s, int i, Section& section) {
  const QChar c = s[i];
  const QChar lower = c.toLower();
  if (startsWithNoCase(s, i, QLatin1StringView("general"))) {
    section.tokens.push_back(simple(TokenType::General));
    return 7;
  }
  if (startsWithNoCase(s, i, QLatin1StringView("am/pm"))) {
    Token t = simple(TokenType::AmPm);
    t.text = QStringLiteral("AM/PM");
    section.tokens.push_back(t);
    return 5;
  }
  if (startsWithNoCase(s, i, QLatin1StringView("a/p"))) {
    Token t = simple(TokenType::AmPm);
    t.text = s.mid(i, 3);
    section.tokens.push_back(t);
    return 3;
  }
  if (QStringView(s).mid(i).startsWith(u"上午/下午")) {
    Token t = simple(TokenType::AmPm);
    t.text = QStringLiteral("上午/下午");
    section.tokens.push_back(t);
    return 5;
  }
  if ((lower == QLatin1Char('e')) && i + 1 < s.size() &&
      (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
    Token t = simple(TokenType::Exponent);
    t.text = s.mid(i, 2);
    section.tokens.push_back(t);
    return 2;
  }
  if (c == QLatin1Char('B') && i + 1 < s.size() && s[i + 1].isDigit()) return 2;  // calendar
  const int n = runLength(s, i, lower);
  TokenType type;
  switch (lower.unicode()) {
    case 'y':
      type = TokenType::Year;
      break;
    case 'm':
      type = TokenType::MonthOrMinute;
      break;
    case 'd':
      type = TokenType::Day;
      break;
    case 'h':
      type = TokenType::Hour;
      break;
    case 's':
      type = TokenType::Second;
      break;
    case 'b':
      type = TokenType::BuddhistYear;
      break;
    case 'g':
      type = TokenType::Era;
      break;
    case 'e':
      section.tokens.push_back(simple(TokenType::Year, 4));
      return n;
    default:
      section.tokens.push_back(literal(QString(c)));
      return 1;
  }
  section.tokens.push_back(simple(type, n));
  return n;
}

}  // namespace

std::vector<QString> splitSections(const QString& code) {
  std::vector<QString> sections;
  QString current;
  bool quoted = false;
  bool bracketed = false;
  for (int i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (!quoted && !bracketed && c == QLatin1Char(';')) {
      sections.push_back(current);
      current.clear();
      continue;
    }
    current += c;
    if (quoted) {
      if (c == QLatin1Char('"')) quoted = false;
    } else if (bracketed) {
      if (c == QLatin1Char(']')) bracketed = false;
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char('[')) {
      bracketed = true;
    } else if ((c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) &&
               i + 1 < code.size()) {
      current += code[++i];  // the next character is this one's operand, never a separator
    }
  }
  sections.push_back(current);
  return sections;
}

Section tokenizeSection(const QString& s, bool& ok) {
  Section section;
  int i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    switch (c.unicode()) {
      case '"': {
        const int end = s.indexOf(QLatin1Char('"'), i + 1);
        if (end < 0) ok = false;
        const int stop = end < 0 ? s.size() : end;
        section.tokens.push_back(literal(s.mid(i + 1, stop - i - 1)));
        i = stop + 1;
        continue;
      }
      case '\\':
        if (i + 1 < s.size()) section.tokens.push_back(literal(QString(s[i + 1])));
        i += 2;
        continue;
      case '_':  // a space as wide as the next character
        section.tokens.push_back(literal(QStringLiteral(" ")));
        i += 2;
        continue;
      case '*':  // repeat the next character to fill the cell: no width here, so nothing
        i += 2;
        continue;
      case '[': {
        const int end = s.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0) {
          ok = false;
          section.tokens.push_back(literal(s.mid(i)));
          return section;
        }
        readBracket(s.mid(i + 1, end - i - 1), section, ok);
        i = end + 1;
        continue;
      }
      case '0':
      case '#':
      case '?': {
        Token t = simple(TokenType::Digit);
        t.ch = c;
        section.tokens.push_back(t);
        ++i;
        continue;
      }
      case '.':
        section.tokens.push_back(simple(TokenType::Point));
        ++i;
        continue;
      case ',':
        section.tokens.push_back(simple(TokenType::Comma));
        ++i;
        continue;
      case '%':
        section.tokens.push_back(simple(TokenType::Percent));
        ++i;
        continue;
      case '@':
        section.tokens.push_back(simple(TokenType::Text));
        ++i;
        continue;
      case '/':
        section.tokens.push_back(simple(TokenType::Slash));
        ++i;
        continue;
      default:
        break;
    }
    if (c.isLetter() || c == QChar(0x4E0A)) {  // 0x4E0A: the first character of 上午/下午
      i += readWord(s, i, section);
    } else {
      section.tokens.push_back(literal(QString(c)));
      ++i;
    }
  }
  return section;
}

}  // namespace excel::numfmt
