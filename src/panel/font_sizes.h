// The Chinese names of font sizes (五号, 小四 ...) and the points they stand for. Word's Chinese
// user interface offers these names in its size box; every list of sizes on the panel uses them.
#pragma once

#include <QStringView>

#include <optional>

namespace panel {

// The size in points that a Chinese size name stands for (初号 42 down to 八号 5, 五号 10.5), or
// nothing when `name` is no such name: the comparison is exact, so "五号 " names none.
std::optional<double> ChineseFontSizePoints(QStringView name);

}  // namespace panel
