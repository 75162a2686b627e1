// Deleting every section break of a document, as one replace-all of Word's "^b" by nothing.
#pragma once

#include "office/word.h"

namespace tools {

// Deletes the section breaks of the story that holds Word's selection (normally the main text):
// the text of each section that ended joins the section after it, whose page setup, headers and
// footers it takes. Says nothing; a step Word refuses ends the operation with its Rejected.
void DeleteSectionBreaks(office::word::Application& word);

}  // namespace tools
