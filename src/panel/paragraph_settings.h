// The settings of the paragraph pass ("文字排版") and the heading pass ("目录索引"), read once
// from the panel when a pass starts. The numbering regions are counted in the panel's order: region
// 0 is "一、...", 1 "（一）...", 2 "1、...", 3 "（1）...", 4 "第一章...", 5 "第一节...".
#pragma once

#include <QString>

#include <array>
#include <optional>

#include "panel/panel.h"
#include "panel/settings_reading.h"

namespace panel {

// The six numbering regions, each a check box of "文字排版" and an option of "目录索引".
inline constexpr int kNumberingRegionCount = 6;

// The caption both controls of numbering region `region` (0 to 5) show.
QString NumberingRegionCaption(int region);

// "黑    体".
enum class BoldChoice {
  Unchanged,  // "不变"
  Bold,       // "true"
  NotBold,    // "false"
  NoItem,     // a text that is no item: left as it is
};

struct ParagraphPassSettings {
  std::optional<float> lineSpacingLines;  // "行距"; nothing for "不变"
  std::optional<float> spaceBeforeLines;  // "段前"; nothing for "不变"
  std::optional<float> spaceAfterLines;   // "段后"; nothing for "不变"
  std::optional<float> firstIndentChars;  // "首行缩进"; nothing for "不变"
  std::optional<QString> textFont;   // "文字字体": an item other than "不变", else nothing
  std::optional<QString> digitFont;  // "数字字体": likewise
  std::optional<double> fontSizePoints;  // "字号": the item's size in points, else nothing
  BoldChoice bold = BoldChoice::Unchanged;
  std::array<bool, kNumberingRegionCount> regions{};  // the ticked numbering regions
  bool bodyText = false;                              // "其他正文区域"
};

// Reads the paragraph pass's settings from `panel`. The numeric lists 行距, 段前, 段后 and 首行缩进
// are read in that order; the first that holds no number (and is not "不变") gives, instead of the
// settings, the message "行距“abc”不是数字，请重新选择或输入。段落未作任何改动。".
SettingsRead<ParagraphPassSettings> ReadParagraphPassSettings(const Panel& panel);

// The heading level the level options choose.
enum class HeadingLevel { None, Level1, Level2, Level3, Level4 };

struct HeadingPassSettings {
  HeadingLevel level = HeadingLevel::None;            // nothing chosen until the user picks
  std::array<bool, kNumberingRegionCount> regions{};  // the selected numbering region
};

// Reads the heading pass's settings: the level options "标题1" to "标题3" are tested in that
// order, then "标题4"; the regions from the numbering options.
HeadingPassSettings ReadHeadingPassSettings(const Panel& panel);

}  // namespace panel
