#include "panel/font_sizes.h"

#include <utility>

namespace panel {

std::optional<double> ChineseFontSizePoints(QStringView name) {
  // The sizes of Word's Chinese size box, from the largest to the smallest.
  static const std::pair<const char16_t*, double> kSizes[] = {
      {u"初号", 42},  {u"小初", 36},  {u"一号", 26},  {u"小一", 24}, {u"二号", 22},   {u"小二", 18},
      {u"三号", 16},  {u"小三", 15},  {u"四号", 14},  {u"小四", 12}, {u"五号", 10.5}, {u"小五", 9},
      {u"六号", 7.5}, {u"小六", 6.5}, {u"七号", 5.5}, {u"八号", 5}};
  for (const auto& [size, points] : kSizes) {
    if (name == QStringView(size)) return points;
  }
  return std::nullopt;
}

}  // namespace panel
