// The document tools whose operations are not part of the program yet: removing the rules of
// headers and of footers, and turning embedded worksheets into Word tables. Their buttons call
// these, which say so; each takes what its operation will need.
#pragma once

#include "office/word.h"
#include "panel/ui.h"

namespace app {

// What the buttons say until their operation is there.
inline const char16_t* const kNotYetMessage = u"此功能尚未提供";

// "去掉页眉中的所有横线".
void RemoveHeaderLines(panel::Ui& ui, office::word::Application& word);
// "删除页脚中的所有横线".
void RemoveFooterLines(panel::Ui& ui, office::word::Application& word);
// "处理成word表格，删除原表".
void ConvertEmbeddedWorksheets(panel::Ui& ui, office::word::Application& word);

}  // namespace app
