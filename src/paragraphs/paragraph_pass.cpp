#include "paragraphs/paragraph_pass.h"

#include <optional>

#include "office/units.h"
#include "paragraphs/body_paragraphs.h"
#include "paragraphs/numbering.h"

namespace paragraphs {

namespace ow = office::word;

RegionTicks RegionTicks::FromSettings(const panel::ParagraphPassSettings& settings) {
  RegionTicks ticks;
  for (NumberingClass c : kNumberingClasses) {
    ticks.classes[static_cast<size_t>(c)] = settings.regions[RegionIndexOf(c)];
  }
  ticks.bodyText = settings.bodyText;
  return ticks;
}

bool IsRegionSelected(QStringView text, const RegionTicks& ticks) {
  for (NumberingClass c : kNumberingClasses) {
    const bool ticked = ticks.classes[static_cast<size_t>(c)];
    if (ticks.bodyText) {
      if (!ticked && MatchesNumberingClass(text, c)) return false;
    } else if (ticked && MatchesNumberingClass(text, c)) {
      return true;
    }
  }
  return ticks.bodyText;
}

namespace {

// COM's truth values, as the object model takes them.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

// Steps F1 to F10 on one paragraph, in their order.
void FormatParagraph(const panel::ParagraphPassSettings& s, ow::Paragraph& paragraph,
                     ow::Range& range) {
  const ow::ParagraphFormatRef format = paragraph.Format();
  format->SetLeftIndent(office::CentimetersToPoints(0));
  if (s.firstIndentChars) format->SetCharacterUnitFirstLineIndent(*s.firstIndentChars);
  if (s.lineSpacingLines) format->SetLineSpacing(office::LinesToPoints(*s.lineSpacingLines));
  if (s.spaceBeforeLines) format->SetLineUnitBefore(*s.spaceBeforeLines);
  if (s.spaceAfterLines) format->SetLineUnitAfter(*s.spaceAfterLines);

  const ow::FontRef font = range.Font();
  // The text font first, then the Latin one: Word gives a Latin name only to letters and digits,
  // so Chinese keeps the text font and the digits take the second (the "数字字体").
  if (s.textFont) font->SetName(*s.textFont);
  if (s.digitFont) font->SetName(*s.digitFont);
  if (s.fontSizePoints) font->SetSize(*s.fontSizePoints);
  if (s.bold == panel::BoldChoice::Bold) font->SetBold(kTrue);
  if (s.bold == panel::BoldChoice::NotBold) font->SetBold(kFalse);
}

}  // namespace

PassResult RunParagraphPass(const panel::ParagraphPassSettings& settings, panel::Ui& ui,
                            ow::Application& word) {
  const RegionTicks ticks = RegionTicks::FromSettings(settings);
  const ow::DocumentRef document = word.ActiveDocument();
  ForEachBodyParagraph(
      *document, ui, [&](QStringView text) { return IsRegionSelected(text, ticks); },
      [&](ow::Paragraph& paragraph, ow::Range& range) {
        FormatParagraph(settings, paragraph, range);
      });
  document->UndoClear();
  ui.ShowMessage(QString::fromUtf16(kParagraphsDoneMessage));
  ui.SetPanelVisible(true);
  return PassResult::Completed;
}

}  // namespace paragraphs
