// The settings of the table pass as the operation uses them, read once from the panel when the
// pass starts: what each list chose, the numbers in centimetres and lines, the fonts and the size,
// the check boxes and the border choices. A list holds any text the user typed, so each choice
// can also say that its text is none of the list's items.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

#include "panel/borders.h"
#include "panel/panel.h"
#include "panel/settings_reading.h"

namespace panel {

// "表格宽度".
enum class TableWidthMode {
  Unchanged,   // "不变": the width stays, the cells get the standard padding
  FitToPage,   // "调整到页面宽度"
  GivenWidth,  // "指定宽度": the width and left indent of the two width fields
  NoItem,      // a text that is no item: neither width nor padding changes
};

// "标 题 行".
enum class TitleRowAlignment {
  Unchanged,   // "不变"
  Centre,      // "居中"
  CentreBold,  // "居中 黑体": centred, and bold toggled
  NoItem,      // a text that is no item: left as it is
};

// "标 题 列".
enum class TitleColumnAlignment {
  Unchanged,  // "不变"
  Left,       // "居左"
  NoItem,     // a text that is no item ("居左 " with a blank is none): left as it is
};

// "其他区域": the cells right of the title column and below the title row.
enum class OtherCellsAlignment {
  Unchanged,               // "不变"
  Centre,                  // "居中"
  Right,                   // "居右", with the cell right margin when one is given
  NumbersRightElseCentre,  // "数字居右,其他居中": each cell by whether its text is a number
  NoItem,                  // a text that is no item: left as it is
};

struct TablePassSettings {
  std::optional<float> rowHeightCm;        // "行高"; nothing for "不变"
  std::optional<float> lineSpacingLines;   // "行距"; nothing for "不变"
  std::optional<float> cellRightMarginCm;  // "单元格右边距"; nothing for "不变"
  TableWidthMode widthMode = TableWidthMode::FitToPage;
  // The width fields, used with a given width only; a text that is no number (the fields' prompt
  // texts) gives nothing and skips that one setting.
  std::optional<float> widthCm;       // "指定宽度" field
  std::optional<float> leftIndentCm;  // "左缩进" field
  std::optional<QString> textFont;    // "文字字体": an item other than "不变", else nothing
  std::optional<QString> digitFont;   // "数字字体": likewise
  std::optional<double> fontSizePoints;  // "字号": the item's size in points, else nothing
  TitleRowAlignment titleRow = TitleRowAlignment::Unchanged;
  TitleColumnAlignment titleColumn = TitleColumnAlignment::Unchanged;
  OtherCellsAlignment otherCells = OtherCellsAlignment::Unchanged;
  bool repeatTitleRow = true;           // " 跨页显示标题行"
  bool includeSpecialTables = false;    // "包含特殊表格": tables showing no left and top line
  bool thousandsSeparators = false;     // numbers of the whole document get thousands separators
  bool removeBlanks = false;            // blanks are deleted from the other cells
  bool centreTotalCell = false;         // a last row's "合计" cell is centred
  BorderChoices borders;                // the three border choices
  QLocale numberLocale = QLocale::c();  // how the cells' numbers are written
};

// Reads the table pass's settings from `panel`. The numeric lists 行高, 行距 and 单元格右边距 are
// read in that order; the first that holds no number (and is not "不变") gives, instead of the
// settings, the message "行高“abc”不是数字，请重新选择或输入。表格未作任何改动。".
SettingsRead<TablePassSettings> ReadTablePassSettings(const Panel& panel);

}  // namespace panel
