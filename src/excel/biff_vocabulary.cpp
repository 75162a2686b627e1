#include "excel/biff_vocabulary.h"

#include <iterator>
#include <utility>

namespace excel {

namespace {

// The names of codes 0, 1, 2, ... of one kind, and the code SpreadsheetML leaves unwritten.
template <size_t N>
struct Vocabulary {
  const char* const (&names)[N];
  int unwritten;

  const char* name(int code) const {
    if (code < 0 || code >= static_cast<int>(N) || code == unwritten) return nullptr;
    return names[code];
  }
  int code(const QString& name) const {
    for (size_t i = 0; i < N; ++i) {
      if (name == QLatin1String(names[i])) return static_cast<int>(i);
    }
    return unwritten;
  }
};

constexpr const char* kPatterns[] = {
    "none",           "solid",           "mediumGray",    "darkGray",  "lightGray",
    "darkHorizontal", "darkVertical",    "darkDown",      "darkUp",    "darkGrid",
    "darkTrellis",    "lightHorizontal", "lightVertical", "lightDown", "lightUp",
    "lightGrid",      "lightTrellis",    "gray125",       "gray0625"};
constexpr const char* kHorizontal[] = {"general", "left",    "center",           "right",
                                       "fill",    "justify", "centerContinuous", "distributed"};
constexpr const char* kVertical[] = {"top", "center", "bottom", "justify", "distributed"};
constexpr const char* kBorderStyles[] = {"none",
                                         "thin",
                                         "medium",
                                         "dashed",
                                         "dotted",
                                         "thick",
                                         "double",
                                         "hair",
                                         "mediumDashed",
                                         "dashDot",
                                         "mediumDashDot",
                                         "dashDotDot",
                                         "mediumDashDotDot",
                                         "slantDashDot"};

// A pattern is always written, "none" included.
constexpr Vocabulary<std::size(kPatterns)> kPattern{kPatterns, -1};
constexpr Vocabulary<std::size(kHorizontal)> kHorizontalAlignment{kHorizontal, 0};
constexpr Vocabulary<std::size(kVertical)> kVerticalAlignment{kVertical, 2};
constexpr Vocabulary<std::size(kBorderStyles)> kBorderStyle{kBorderStyles, 0};

constexpr std::pair<int, const char*> kErrors[] = {
    {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
    {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},    {0x2B, "#GETTING_DATA"}};
constexpr int kNotAvailable = 0x2A;

constexpr std::pair<int, const char*> kUnderlines[] = {
    {1, "single"}, {2, "double"}, {0x21, "singleAccounting"}, {0x22, "doubleAccounting"}};

}  // namespace

const char* FillPatternName(int code) {
  const char* name = kPattern.name(code);
  return name != nullptr ? name : kPatterns[0];
}
int FillPatternCode(const QString& name) {
  const int code = kPattern.code(name);
  return code < 0 ? 0 : code;
}
const char* HorizontalAlignmentName(int code) {
  return kHorizontalAlignment.name(code);
}
int HorizontalAlignmentCode(const QString& name) {
  return kHorizontalAlignment.code(name);
}
const char* VerticalAlignmentName(int code) {
  return kVerticalAlignment.name(code);
}
int VerticalAlignmentCode(const QString& name) {
  return kVerticalAlignment.code(name);
}
const char* BorderStyleName(int code) {
  return kBorderStyle.name(code);
}
int BorderStyleCode(const QString& name) {
  return kBorderStyle.code(name);
}

const char* UnderlineName(int code) {
  for (const auto& [c, name] : kUnderlines) {
    if (c == code) return name;
  }
  return nullptr;
}
int UnderlineCode(const QString& name) {
  if (name == QLatin1String("none")) return 0;
  for (const auto& [code, n] : kUnderlines) {
    if (name == QLatin1String(n)) return code;
  }
  return 1;
}

const char* CellErrorText(int code) {
  for (const auto& [c, text] : kErrors) {
    if (c == code) return text;
  }
  return "#N/A";
}
int CellErrorCode(const QString& text) {
  for (const auto& [code, t] : kErrors) {
    if (text == QLatin1String(t)) return code;
  }
  return kNotAvailable;
}

}  // namespace excel
