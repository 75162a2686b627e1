// Which kind of leading numbering a paragraph carries (一、 （一） 1、 1. （1） 第一章 第一节),
// decided from its text alone. The paragraph pass uses it to find the regions the user ticked and
// the heading pass to find the paragraphs to promote.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace paragraphs {

// The kinds of numbering, in the order in which callers test them.
enum class NumberingClass {
  ChineseComma,    // 一、 十一、
  ChineseParen,    // （一） （十二）
  ArabicComma,     // 1、 12、
  ArabicDot,       // 1. 3.2 (also any text that begins with a decimal number)
  ArabicParen,     // （1） （12）
  Chapter,         // 第一章
  ChapterSection,  // 第一节
};

// All classes in their fixed order.
inline constexpr std::array<NumberingClass, 7> kNumberingClasses = {
    NumberingClass::ChineseComma,  NumberingClass::ChineseParen, NumberingClass::ArabicComma,
    NumberingClass::ArabicDot,     NumberingClass::ArabicParen,  NumberingClass::Chapter,
    NumberingClass::ChapterSection};

// The class's name as written in the code, e.g. "ChineseComma".
QString NumberingClassName(NumberingClass numberingClass);

// One wildcard pattern: "?" is any one UTF-16 code unit, "*" any run of them (also none), every
// other character itself.
struct NumberingPattern {
  NumberingClass numberingClass;  // the class the pattern recognises
  QString pattern;                // e.g. "一??、*"
};

// The 243 patterns that define the classes; a text is of a class when it matches any of them.
std::span<const NumberingPattern> NumberingPatternTable();

// Whether `pattern` accounts for the whole of `text` ("?" one code unit, "*" any run).
bool MatchesWildcard(QStringView text, QStringView pattern);

// Whether `text` (a paragraph's whole text, mark included, untrimmed) carries numbering of
// `numberingClass`: true when it matches at least one of the class's patterns.
bool MatchesNumberingClass(QStringView text, NumberingClass numberingClass);

// The same answer found by trying every pattern of the class in turn; the definition that
// MatchesNumberingClass must agree with, kept for tests.
bool MatchesNumberingClassByTable(QStringView text, NumberingClass numberingClass);

// A set of classes.
class NumberingClassSet {
 public:
  bool contains(NumberingClass c) const { return (bits_ & Bit(c)) != 0; }  // membership
  void insert(NumberingClass c) { bits_ |= Bit(c); }                       // adds a class
  bool empty() const { return bits_ == 0; }                                // no class at all
  friend bool operator==(NumberingClassSet, NumberingClassSet) = default;

 private:
  static std::uint8_t Bit(NumberingClass c) { return std::uint8_t(1u << static_cast<int>(c)); }
  std::uint8_t bits_ = 0;
};

// Every class that `text` matches (often none, at most two).
NumberingClassSet ClassifyNumbering(QStringView text);

// One numbering region of the panel: the check box on the "文字排版" tab and the option button on
// the "目录索引" tab that select the same classes under the same caption.
struct NumberingRegion {
  std::vector<NumberingClass> classes;  // "1、2、3、4、..." selects ArabicComma and ArabicDot
  QString caption;                      // the caption both controls show
};

// The six regions in the panel's order (see panel/paragraph_settings.h), "一、..." first.
std::span<const NumberingRegion> NumberingRegions();
// The region that selects `numberingClass`.
const NumberingRegion& RegionOf(NumberingClass numberingClass);
// The position of RegionOf(numberingClass) in NumberingRegions().
size_t RegionIndexOf(NumberingClass numberingClass);

}  // namespace paragraphs
