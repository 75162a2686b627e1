#include "paragraphs/numbering.h"

#include <QHash>

#include "panel/paragraph_settings.h"

namespace paragraphs {
namespace {

constexpr char16_t kChineseNumerals[] = u"一二三四五六七八九";
constexpr char16_t kTen = u'十';
constexpr char16_t kOpen = u'（';
constexpr char16_t kClose = u'）';

// Adds, for one leading numeral, the patterns numeral + k × "?" + delimiter + "*" for
// k = 0 ... maxGap, wrapped in the full-width parentheses when `paren` is set.
void AddNumeral(std::vector<NumberingPattern>& table, NumberingClass c, const QString& numeral,
                int maxGap, const QString& delimiter, bool paren) {
  for (int k = 0; k <= maxGap; ++k) {
    QString pattern = paren ? QString(QChar(kOpen)) : QString();
    pattern += numeral + QString(k, u'?') + delimiter + u'*';
    table.push_back({c, pattern});
  }
}

// One numbering scheme: 一 ... 九 (or 1 ... 9) with up to four characters before the delimiter,
// then 十 (or "10") with up to one.
void AddScheme(std::vector<NumberingPattern>& table, NumberingClass c, bool chinese,
               const QString& delimiter, bool paren) {
  for (int i = 0; i < 9; ++i) {
    const QString numeral = chinese ? QString(QChar(kChineseNumerals[i])) : QString::number(i + 1);
    AddNumeral(table, c, numeral, 4, delimiter, paren);
  }
  AddNumeral(table, c, chinese ? QString(QChar(kTen)) : QStringLiteral("10"), 1, delimiter, paren);
}

// 第, one to four characters, then the closing character.
void AddChapter(std::vector<NumberingPattern>& table, NumberingClass c, char16_t last) {
  for (int k = 1; k <= 4; ++k) {
    table.push_back({c, QStringLiteral("第") + QString(k, u'?') + QChar(last) + u'*'});
  }
}

std::vector<NumberingPattern> BuildTable() {
  std::vector<NumberingPattern> table;
  const QString close(QChar{kClose});
  AddScheme(table, NumberingClass::ChineseComma, true, QStringLiteral("、"), false);
  AddScheme(table, NumberingClass::ChineseParen, true, close, true);
  AddScheme(table, NumberingClass::ArabicComma, false, QStringLiteral("、"), false);
  AddScheme(table, NumberingClass::ArabicDot, false, QStringLiteral("."), false);
  AddScheme(table, NumberingClass::ArabicParen, false, close, true);
  AddChapter(table, NumberingClass::Chapter, u'章');
  AddChapter(table, NumberingClass::ChapterSection, u'节');
  return table;
}

const std::vector<NumberingPattern>& Table() {
  static const std::vector<NumberingPattern> table = BuildTable();
  return table;
}

bool IsWildcard(QChar c) {
  return c == u'?' || c == u'*';
}

// The fast path: a class's patterns filed by their literal beginning, so that a text is tried
// only against patterns that can match its first one or two code units. Most paragraphs begin
// with a character no pattern begins with and cost two hash look-ups per class. Built from the
// pattern table, so the table stays the only definition.
struct ClassIndex {
  QHash<quint32, std::vector<QString>> byTwo;   // patterns beginning with two literal units
  QHash<char16_t, std::vector<QString>> byOne;  // patterns beginning with one literal unit
  std::vector<QString> anyStart;                // patterns beginning with "?" or "*"

  void Add(const QString& pattern) {
    if (pattern.isEmpty() || IsWildcard(pattern[0])) {
      anyStart.push_back(pattern);
    } else if (pattern.size() < 2 || IsWildcard(pattern[1])) {
      byOne[pattern[0].unicode()].push_back(pattern);
    } else {
      byTwo[Key(pattern[0], pattern[1])].push_back(pattern);
    }
  }
  static quint32 Key(QChar a, QChar b) { return quint32(a.unicode()) << 16 | b.unicode(); }

  static bool AnyMatches(QStringView text, const std::vector<QString>* patterns) {
    if (patterns == nullptr) return false;
    for (const QString& pattern : *patterns) {
      if (MatchesWildcard(text, pattern)) return true;
    }
    return false;
  }

  bool Matches(QStringView text) const {
    if (AnyMatches(text, &anyStart)) return true;
    if (text.isEmpty()) return false;
    const auto one = byOne.constFind(text[0].unicode());
    if (one != byOne.constEnd() && AnyMatches(text, &*one)) return true;
    if (text.size() < 2) return false;
    const auto two = byTwo.constFind(Key(text[0], text[1]));
    return two != byTwo.constEnd() && AnyMatches(text, &*two);
  }
};

const std::array<ClassIndex, kNumberingClasses.size()>& Indexes() {
  static const auto indexes = [] {
    std::array<ClassIndex, kNumberingClasses.size()> built;
    for (const NumberingPattern& entry : Table()) {
      built[static_cast<size_t>(entry.numberingClass)].Add(entry.pattern);
    }
    return built;
  }();
  return indexes;
}

std::vector<NumberingRegion> BuildRegions() {
  using C = NumberingClass;
  const std::vector<std::vector<C>> classes = {
      {C::ChineseComma}, {C::ChineseParen}, {C::ArabicComma, C::ArabicDot},
      {C::ArabicParen},  {C::Chapter},      {C::ChapterSection}};
  std::vector<NumberingRegion> regions;
  for (size_t i = 0; i < classes.size(); ++i) {
    // The caption lives with the panel's controls; both controls of a region show it.
    regions.push_back({classes[i], panel::NumberingRegionCaption(static_cast<int>(i))});
  }
  return regions;
}

}  // namespace

QString NumberingClassName(NumberingClass numberingClass) {
  static const char* const names[] = {"ChineseComma", "ChineseParen", "ArabicComma",   "ArabicDot",
                                      "ArabicParen",  "Chapter",      "ChapterSection"};
  return QString::fromLatin1(names[static_cast<size_t>(numberingClass)]);
}

std::span<const NumberingPattern> NumberingPatternTable() {
  return Table();
}

// Literal characters are compared by code unit. Every literal of the table is a BMP character,
// so this is the comparison by code point; a "?" takes one unit, even half a surrogate pair.
bool MatchesWildcard(QStringView text, QStringView pattern) {
  qsizetype t = 0;
  qsizetype p = 0;
  qsizetype starPattern = -1;  // position after the last "*" seen, to come back to
  qsizetype starText = 0;      // where that "*" currently stops consuming
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      if (p + 1 == pattern.size()) return true;  // a final "*" takes the rest
      starPattern = ++p;
      starText = t;
    } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (starPattern >= 0) {
      p = starPattern;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

bool MatchesNumberingClass(QStringView text, NumberingClass numberingClass) {
  return Indexes()[static_cast<size_t>(numberingClass)].Matches(text);
}

bool MatchesNumberingClassByTable(QStringView text, NumberingClass numberingClass) {
  bool matched = false;
  for (const NumberingPattern& entry : Table()) {
    if (entry.numberingClass == numberingClass) {
      matched = MatchesWildcard(text, entry.pattern) || matched;
    }
  }
  return matched;
}

NumberingClassSet ClassifyNumbering(QStringView text) {
  NumberingClassSet classes;
  for (NumberingClass c : kNumberingClasses) {
    if (MatchesNumberingClass(text, c)) classes.insert(c);
  }
  return classes;
}

std::span<const NumberingRegion> NumberingRegions() {
  static const std::vector<NumberingRegion> regions = BuildRegions();
  return regions;
}

const NumberingRegion& RegionOf(NumberingClass numberingClass) {
  for (const NumberingRegion& region : NumberingRegions()) {
    for (NumberingClass c : region.classes) {
      if (c == numberingClass) return region;
    }
  }
  return NumberingRegions().front();  // unreachable: every class has a region
}

size_t RegionIndexOf(NumberingClass numberingClass) {
  return static_cast<size_t>(&RegionOf(numberingClass) - NumberingRegions().data());
}

}  // namespace paragraphs
