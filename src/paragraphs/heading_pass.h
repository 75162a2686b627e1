// The heading pass of the "目录索引" tab: gives Word's built-in heading style of the chosen level
// ("标题 1" to "标题 4") to every paragraph outside tables that is not centred and carries the
// chosen kind of numbering, so that Word's navigation and a table of contents list it.
#pragma once

#include <QString>
#include <QStringView>

#include "office/word.h"
#include "panel/paragraph_settings.h"
#include "panel/ui.h"

namespace paragraphs {

// The style a level gives: "标题 1" to "标题 4". Empty when no level is chosen.
QString HeadingStyleName(panel::HeadingLevel level);

// Whether a paragraph with this text is a hit: it matches a class of a selected region ("1、..."
// standing for two classes).
bool IsHeadingHit(QStringView text, const panel::HeadingPassSettings& settings);

enum class HeadingResult {
  Completed,  // "完成！" was shown and the document map switched on
  NoLevel,    // no level was chosen: the message said so and nothing else happened
};

// Runs the pass over the active document. An error of Word (office::Rejected), such as a
// document whose heading style cannot be found, stops it where it happens: what was styled
// stays, the undo list is kept, no message is shown and the document map stays as it was.
HeadingResult RunHeadingPass(const panel::HeadingPassSettings& settings, panel::Ui& ui,
                             office::word::Application& word);

// What the pass says when no level is chosen.
inline const char16_t* const kChooseLevelMessage = u"请先选择要设置的标题级别";
// What it says when it completes.
inline const char16_t* const kHeadingsDoneMessage = u"完成！";

}  // namespace paragraphs
