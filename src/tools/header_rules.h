// Removing the rules of headers and footers: the line under a header (most often drawn by the
// "header" style, 页眉) and the lines of footers.
#pragma once

#include "office/word.h"

namespace tools {

// Removes the left, right, top and bottom borders of every paragraph of each section's primary
// header, in the order of the sections, whether the border comes from the paragraph's style or
// is its own. First-page and even-page headers keep theirs. A section that shows the previous
// section's header cleans that shared one again, which changes nothing more. Says nothing; a step
// Word refuses ends the operation with its Rejected.
void RemoveHeaderRules(office::word::Application& word);

// The same for each section's primary footer.
void RemoveFooterRules(office::word::Application& word);

}  // namespace tools
