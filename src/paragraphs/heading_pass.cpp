#include "paragraphs/heading_pass.h"

#include "paragraphs/body_paragraphs.h"
#include "paragraphs/numbering.h"

namespace paragraphs {

namespace ow = office::word;

QString HeadingStyleName(panel::HeadingLevel level) {
  switch (level) {
    case panel::HeadingLevel::None:
      return {};
    case panel::HeadingLevel::Level1:
      return QStringLiteral("标题 1");
    case panel::HeadingLevel::Level2:
      return QStringLiteral("标题 2");
    case panel::HeadingLevel::Level3:
      return QStringLiteral("标题 3");
    case panel::HeadingLevel::Level4:
      return QStringLiteral("标题 4");
  }
  return {};
}

bool IsHeadingHit(QStringView text, const panel::HeadingPassSettings& settings) {
  for (NumberingClass c : kNumberingClasses) {
    if (settings.regions[RegionIndexOf(c)] && MatchesNumberingClass(text, c)) return true;
  }
  return false;
}

HeadingResult RunHeadingPass(const panel::HeadingPassSettings& settings, panel::Ui& ui,
                             ow::Application& word) {
  const QString styleName = HeadingStyleName(settings.level);
  if (styleName.isEmpty()) {
    ui.ShowMessage(QString::fromUtf16(kChooseLevelMessage));
    return HeadingResult::NoLevel;
  }
  const ow::DocumentRef document = word.ActiveDocument();
  ForEachBodyParagraph(
      *document, ui, [&](QStringView text) { return IsHeadingHit(text, settings); },
      [&](ow::Paragraph& paragraph, ow::Range&) {
        // Looked up at every hit, as the style is what the paragraph gets; a document without it
        // fails here, at the first hit.
        const ow::StyleRef style = document->Styles()->Item(styleName);
        paragraph.SetStyle(style->Name());
      });
  document->UndoClear();
  ui.ShowMessage(QString::fromUtf16(kHeadingsDoneMessage));
  word.ActiveWindow()->SetDocumentMap(true);
  return HeadingResult::Completed;
}

}  // namespace paragraphs
