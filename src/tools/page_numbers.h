// Making page numbers run on through the whole document.
#pragma once

#include "office/word.h"

namespace tools {

// Turns off "restart numbering" in every section of the active document, so that each section's
// page numbers follow on from the previous section's; the number formats stay. Says nothing; a
// step Word refuses ends the operation with its Rejected.
void ContinuePageNumbers(office::word::Application& word);

}  // namespace tools
