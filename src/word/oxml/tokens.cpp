#include "word/oxml/tokens.h"

#include <cstring>

namespace word::oxml {

namespace ow = office::word;

namespace {

bool Same(const char* a, const char* b) {
  return std::strcmp(a, b) == 0;
}

// WdLineStyle values and their ST_Border words, in Word's order.
const char* const kLineStyles[] = {"none",
                                   "single",
                                   "dotted",
                                   "dashSmallGap",
                                   "dashed",
                                   "dotDash",
                                   "dotDotDash",
                                   "double",
                                   "triple",
                                   "thinThickSmallGap",
                                   "thickThinSmallGap",
                                   "thinThickThinSmallGap",
                                   "thinThickMediumGap",
                                   "thickThinMediumGap",
                                   "thinThickThinMediumGap",
                                   "thinThickLargeGap",
                                   "thickThinLargeGap",
                                   "thinThickThinLargeGap",
                                   "wave",
                                   "doubleWave",
                                   "dashDotStroked",
                                   "threeDEmboss",
                                   "threeDEngrave",
                                   "outset",
                                   "inset"};
constexpr int kLineStyleCount = sizeof(kLineStyles) / sizeof(kLineStyles[0]);

}  // namespace

int AlignmentFromToken(const char* t) {
  if (t == nullptr || *t == 0 || Same(t, "left") || Same(t, "start"))
    return ow::wdAlignParagraphLeft;
  if (Same(t, "center")) return ow::wdAlignParagraphCenter;
  if (Same(t, "right") || Same(t, "end")) return ow::wdAlignParagraphRight;
  if (Same(t, "distribute")) return ow::wdAlignParagraphDistribute;
  return ow::wdAlignParagraphJustify;  // both, and the Thai and Arabic justifications
}

const char* AlignmentToken(int alignment) {
  static const char* const kTokens[] = {"left", "center", "right", "both", "distribute"};
  return alignment >= 0 && alignment <= 4 ? kTokens[alignment] : nullptr;
}

LineRule LineRuleFromToken(const char* t) {
  if (t != nullptr && Same(t, "atLeast")) return LineRule::AtLeast;
  if (t != nullptr && Same(t, "exact")) return LineRule::Exact;
  return LineRule::Auto;
}

const char* LineRuleToken(LineRule rule) {
  switch (rule) {
    case LineRule::AtLeast:
      return "atLeast";
    case LineRule::Exact:
      return "exact";
    case LineRule::Auto:
      break;
  }
  return "auto";
}

int LineStyleFromToken(const char* t) {
  if (t == nullptr || Same(t, "nil")) return ow::wdLineStyleNone;
  for (int i = 0; i < kLineStyleCount; ++i) {
    if (Same(t, kLineStyles[i])) return i;
  }
  return ow::wdLineStyleSingle;
}

const char* LineStyleToken(int style, bool cellLevel) {
  if (style == ow::wdLineStyleNone) return cellLevel ? "nil" : "none";
  return style > 0 && style < kLineStyleCount ? kLineStyles[style] : nullptr;
}

int LineStyleCount() {
  return kLineStyleCount;
}

int VerticalAlignmentFromToken(const char* t) {
  if (t != nullptr && Same(t, "center")) return ow::wdCellAlignVerticalCenter;
  if (t != nullptr && Same(t, "bottom")) return ow::wdCellAlignVerticalBottom;
  return ow::wdCellAlignVerticalTop;
}

const char* VerticalAlignmentToken(int alignment) {
  switch (alignment) {
    case ow::wdCellAlignVerticalTop:
      return "top";
    case ow::wdCellAlignVerticalCenter:
      return "center";
    case ow::wdCellAlignVerticalBottom:
      return "bottom";
    default:
      return nullptr;
  }
}

int HeightRuleFromToken(const char* t) {
  if (t != nullptr && Same(t, "exact")) return ow::wdRowHeightExactly;
  if (t != nullptr && Same(t, "auto")) return ow::wdRowHeightAuto;
  return ow::wdRowHeightAtLeast;
}

const char* HeightRuleToken(int rule) {
  switch (rule) {
    case ow::wdRowHeightAuto:
      return "auto";
    case ow::wdRowHeightAtLeast:
      return "atLeast";
    case ow::wdRowHeightExactly:
      return "exact";
    default:
      return nullptr;
  }
}

WidthType WidthTypeFromToken(const char* t) {
  if (t == nullptr || *t == 0 || Same(t, "dxa")) return WidthType::Dxa;
  if (Same(t, "auto")) return WidthType::Auto;
  if (Same(t, "pct")) return WidthType::Percent;
  if (Same(t, "nil")) return WidthType::Nil;
  return WidthType::Dxa;
}

const char* WidthTypeToken(WidthType type) {
  switch (type) {
    case WidthType::Auto:
      return "auto";
    case WidthType::Percent:
      return "pct";
    case WidthType::Nil:
      return "nil";
    case WidthType::Dxa:
      break;
  }
  return "dxa";
}

}  // namespace word::oxml
