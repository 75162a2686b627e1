#include "excel/cell_ref.h"

#include <QRegularExpression>

#include <charconv>

namespace excel {

namespace {

int rowNumber(const QString& digits) {
  bool ok = false;
  const int r = digits.toInt(&ok);
  return ok && r >= 1 && r <= kMaxRows ? r : 0;
}

QString dollar(bool on) {
  return on ? QStringLiteral("$") : QString();
}

}  // namespace

QString columnName(int column) {
  if (column < 1 || column > kMaxColumns) return {};
  QString name;
  while (column > 0) {
    const int d = (column - 1) % 26;
    name.prepend(QChar(u'A' + d));
    column = (column - 1) / 26;
  }
  return name;
}

int columnNumber(const QString& letters) {
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (QChar c : letters) {
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n <= kMaxColumns ? n : 0;
}

QString cellName(int row, int column) {
  char name[24];
  cellNameChars(row, column, name);
  return QString::fromLatin1(name);
}

void cellNameChars(int row, int column, char (&out)[24]) {
  char letters[4];
  int count = 0;
  if (column >= 1 && column <= kMaxColumns) {
    for (; column > 0; column = (column - 1) / 26)
      letters[count++] = static_cast<char>('A' + (column - 1) % 26);
  }
  char* p = out;
  while (count > 0) *p++ = letters[--count];
  p = std::to_chars(p, out + sizeof out - 1, row).ptr;
  *p = '\0';
}

bool parseCellName(const char* p, int& row, int& column) {
  int c = 0;
  int letters = 0;
  for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p) {
    if (++letters > 3) return false;
    c = c * 26 + ((*p | 0x20) - 'a' + 1);
  }
  int r = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++digits > 7) return false;
    r = r * 10 + (*p - '0');
  }
  if (*p != '\0' || letters == 0 || digits == 0) return false;
  if (c > kMaxColumns || r < 1 || r > kMaxRows) return false;
  row = r;
  column = c;
  return true;
}

std::optional<std::pair<int, int>> parseCell(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int c = columnNumber(m.captured(1));
  const int r = rowNumber(m.captured(2));
  if (c == 0 || r == 0) return std::nullopt;
  return std::make_pair(r, c);
}

std::optional<CellArea> parseColumns(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("^\\$?([A-Za-z]{1,3})(?::\\$?([A-Za-z]{1,3}))?$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int a = columnNumber(m.captured(1));
  const int b = m.captured(2).isEmpty() ? a : columnNumber(m.captured(2));
  if (a == 0 || b == 0) return std::nullopt;
  return CellArea{1, std::min(a, b), kMaxRows, std::max(a, b)};
}

std::optional<CellArea> parseRows(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\$?([0-9]{1,7})(?::\\$?([0-9]{1,7}))?$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int a = rowNumber(m.captured(1));
  const int b = m.captured(2).isEmpty() ? a : rowNumber(m.captured(2));
  if (a == 0 || b == 0) return std::nullopt;
  return CellArea{std::min(a, b), 1, std::max(a, b), kMaxColumns};
}

std::optional<CellArea> parseArea(const QString& input) {
  const QString text = input.trimmed();
  const QStringList ends = text.split(QLatin1Char(':'));
  if (ends.size() == 1) {
    const auto cell = parseCell(ends[0]);
    if (!cell) return std::nullopt;
    return CellArea{cell->first, cell->second, cell->first, cell->second};
  }
  if (ends.size() != 2) return std::nullopt;
  const auto a = parseCell(ends[0]);
  const auto b = parseCell(ends[1]);
  if (a && b) {
    return CellArea{std::min(a->first, b->first), std::min(a->second, b->second),
                    std::max(a->first, b->first), std::max(a->second, b->second)};
  }
  if (auto columns = parseColumns(text)) return columns;
  return parseRows(text);
}

std::optional<std::vector<CellArea>> parseAreas(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  std::vector<CellArea> areas;
  for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
    const auto area = parseArea(part);
    if (!area) return std::nullopt;
    areas.push_back(*area);
  }
  if (areas.empty()) return std::nullopt;
  return areas;
}

QString areaName(const CellArea& a, bool rowAbsolute, bool columnAbsolute) {
  const QString cd = dollar(columnAbsolute);
  const QString rd = dollar(rowAbsolute);
  if (a.wholeColumns()) {
    return cd + columnName(a.left) + QLatin1Char(':') + cd + columnName(a.right);
  }
  if (a.wholeRows()) {
    return rd + QString::number(a.top) + QLatin1Char(':') + rd + QString::number(a.bottom);
  }
  const QString first = cd + columnName(a.left) + rd + QString::number(a.top);
  if (a.top == a.bottom && a.left == a.right) return first;
  return first + QLatin1Char(':') + cd + columnName(a.right) + rd + QString::number(a.bottom);
}

}  // namespace excel
