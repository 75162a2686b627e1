#include "schemes/scheme_rows.h"

namespace schemes {

namespace {

using panel::BorderGroup;
using enum RowKind;

// Row 4 records the inner group's box, so it is keyed by that box like rows 2 and 3 are.
const SchemeRow kRows[] = {
    {1, "变量", "说明", Heading},
    {2, "Form4.Picture21.Picture", "上线边框图片", Picture, nullptr, BorderGroup::TopBottom},
    {3, "Form4.Picture22.Picture", "左右边框图片", Picture, nullptr, BorderGroup::LeftRight},
    {4, "Form4.Picture23.Picture", "内外边框图片", Picture, nullptr, BorderGroup::Inner},
    {5, "LineStyle1", "上下边框线形", LineStyle, nullptr, BorderGroup::TopBottom},
    {6, "LineStyle2", "左右线形", LineStyle, nullptr, BorderGroup::LeftRight},
    {7, "LineStyle3", "内外线形", LineStyle, nullptr, BorderGroup::Inner},
    {8, "LineWidth1", "上下线宽", LineWidth, nullptr, BorderGroup::TopBottom},
    {9, "LineWidth2", "左右线宽", LineWidth, nullptr, BorderGroup::LeftRight},
    {10, "LineWidth3", "内外线宽", LineWidth, nullptr, BorderGroup::Inner},
    {11, "check3", "是否包括特殊表格", CheckBox, "Check3"},
    {12, "combo8", "行高", List, "Combo8"},
    {13, "combo7", "表格宽度", List, "Combo7"},
    {14, "combo13", "指定宽度等", List, "Combo13"},
    {15, "combo6", "指定的宽度值或缩进", List, "Combo6"},
    {20, "combo1", "行距", List, "Combo1"},
    {21, "combo2", "文字字体", List, "Combo2"},
    {22, "combo12", "数字字体", List, "Combo12"},
    {23, "check5", "是否删除表格中的空格", CheckBox, "Check5"},
    {24, "combo3", "字号", List, "Combo3"},
    {25, "combo4", "首先缩进", List, "Combo4"},
    {26, "combo5", "单元格右边距", List, "Combo5"},
    {27, "check4", "数字加千分位", CheckBox, "Check4"},
    {30, "combo9", "标题行 对齐方式", List, "Combo9"},
    {31, "combo10", "标题列", List, "Combo10"},
    {32, "combo11", "其他区域", List, "Combo11"},
    {33, "check2", "跨页显示标题行", CheckBox, "Check2"},
    {34, "ckeck6", "首列末行为合计时居中", CheckBox, "Check6"},
};

}  // namespace

std::span<const SchemeRow> SchemeRows() {
  return kRows;
}

QString PictureName(const panel::PalettePicture& picture) {
  return QStringLiteral("Form4.%1.Picture").arg(picture.name);
}

const panel::PalettePicture* PictureNamed(const QString& name) {
  const QLatin1StringView head("Form4.");
  const QLatin1StringView tail(".Picture");
  if (!name.startsWith(head) || !name.endsWith(tail)) return nullptr;
  return panel::FindPalettePicture(
      name.sliced(head.size(), name.size() - head.size() - tail.size()));
}

}  // namespace schemes
