// The paragraph pass of the "文字排版" tab: one set of paragraph and character formats given to
// every paragraph outside tables that is not centred and falls into a region the user ticked
// (the numbering regions, or "其他正文区域" for body text).
#pragma once

#include <QStringView>

#include <array>

#include "office/word.h"
#include "panel/paragraph_settings.h"
#include "panel/ui.h"

namespace paragraphs {

// The ticked regions as the pass tests them.
struct RegionTicks {
  std::array<bool, 7> classes{};  // per NumberingClass, in its order ("1、..." ticks two)
  bool bodyText = false;          // "其他正文区域"

  // The ticks the settings hold, per class.
  static RegionTicks FromSettings(const panel::ParagraphPassSettings& settings);
};

// Whether a paragraph with this text (mark included) is to be formatted. With body text ticked,
// a paragraph is selected unless it matches a class whose box is not ticked; so body text always
// is, and a numbered paragraph only when every class it matches is ticked. Without body text,
// it is selected when it matches a ticked class.
bool IsRegionSelected(QStringView text, const RegionTicks& ticks);

enum class PassResult {
  Completed,      // "完成！" was shown
  InvalidNumber,  // a numeric list held no number: the front end said so and nothing changed
};

// Runs the pass over the whole active document. An error of Word (office::Rejected) while
// formatting stops it where it happens: what was formatted stays, the undo list is kept and no
// completion message is shown; the caller shows the error.
PassResult RunParagraphPass(const panel::ParagraphPassSettings& settings, panel::Ui& ui,
                            office::word::Application& word);

// The message a pass shows when it completes.
inline const char16_t* const kParagraphsDoneMessage = u"完成！";

}  // namespace paragraphs
