#include "tools/page_numbers.h"

namespace tools {

namespace ow = office::word;

void ContinuePageNumbers(ow::Application& word) {
  const ow::SectionsRef sections = word.ActiveDocument()->Sections();
  const int count = sections->Count();
  for (int i = 1; i <= count; ++i) {
    // Page numbering belongs to the section; Word reaches it through the primary footer.
    sections->Item(i)
        ->Footers(ow::wdHeaderFooterPrimary)
        ->PageNumbers()
        ->SetRestartNumberingAtSection(false);
  }
}

}  // namespace tools
