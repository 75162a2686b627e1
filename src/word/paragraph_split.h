// Splitting a paragraph in two, as pressing Enter in it does.
#pragma once

#include <pugixml.hpp>

namespace word {

// Splits `p` at character `offset`: what stands before it moves into a new paragraph in front,
// with the same paragraph properties (a section break stays with the second part). The caller
// tells the document that positions changed.
void SplitParagraph(pugi::xml_node p, int offset);

}  // namespace word
