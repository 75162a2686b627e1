// Unlinking every field of the main text (删除文档中的所有外部链接): each field becomes the text
// of its current result, so that linked data keeps the value it shows now.
#pragma once

#include "office/word.h"
#include "panel/ui.h"

namespace tools {

// Unlinks the fields of the active document's main text, shows "完成! 共删除N处链接." and returns
// N, the number of fields unlinked. A step Word refuses is passed over; without a document the
// message still comes, with the count 0.
int UnlinkAllFields(panel::Ui& ui, office::word::Application& word);

}  // namespace tools
