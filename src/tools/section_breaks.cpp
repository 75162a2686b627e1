#include "tools/section_breaks.h"

namespace tools {

namespace ow = office::word;

void DeleteSectionBreaks(ow::Application& word) {
  const ow::FindRef find = word.Selection()->Find();
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  find->SetText(QStringLiteral("^b"));
  find->Replacement()->SetText(QString());
  find->SetForward(true);
  // Continue from the start once the end is reached, so that the breaks before the selection
  // go too.
  find->SetWrap(ow::wdFindContinue);
  find->SetFormat(false);
  find->SetMatchCase(false);
  find->SetMatchWholeWord(false);
  find->SetMatchByte(true);
  find->SetMatchWildcards(false);
  find->SetMatchSoundsLike(false);
  find->SetMatchAllWordForms(false);
  ow::Find::ExecuteArgs args;
  args.replace = ow::wdReplaceAll;
  find->Execute(args);
}

}  // namespace tools
