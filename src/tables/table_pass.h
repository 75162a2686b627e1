// The table pass: typesets every table of the active document, or the table holding the
// selection, with the settings and border choices read from the panel.
#pragma once

#include "office/word.h"
#include "panel/table_settings.h"
#include "panel/ui.h"

namespace tables {

// What the pass leaves behind for its caller: the number of tables it went through.
struct TablePassState {
  qint16 TableCount = 0;
};

// Which tables a pass typesets.
enum class TableScope {
  WholeDocument,  // every table of the active document
  SelectedTable,  // the table holding the selection (the one-table bar): none when it is in none
};

enum class PassResult {
  Completed,      // "完成" was shown
  InvalidNumber,  // a numeric list held no number: the front end said so and nothing was changed
};

// Runs the pass; the message it shows at the end is "完成". The main panel is hidden while it
// works and shown again at the end.
PassResult RunTablePass(const panel::TablePassSettings& settings, TableScope scope, panel::Ui& ui,
                        office::word::Application& word, TablePassState& state);

// The message a pass shows when it completes.
inline const char16_t* const kDoneMessage = u"完成";

}  // namespace tables
