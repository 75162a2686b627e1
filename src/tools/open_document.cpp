#include "tools/open_document.h"

namespace tools {

namespace ow = office::word;

bool OpenDocument(ow::Application& word) {
  return word.Dialogs()->Item(ow::wdDialogFileOpen)->Show() != 0;
}

}  // namespace tools
