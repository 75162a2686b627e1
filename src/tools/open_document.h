// Opening a document through Word's own file-open dialog (the panel's hidden 打开 button, and the
// prompt that asks for the document to typeset).
#pragma once

#include "office/word.h"

namespace tools {

// Shows Word's file-open dialog (Dialogs(wdDialogFileOpen).Show); what the user opens there is
// Word's business. Returns whether a document was opened.
bool OpenDocument(office::word::Application& word);

}  // namespace tools
