// Headers and footers of the main text's sections: which header or footer story a section shows,
// and a Range over such a story.
//
// A header or footer part is a story of its own, with positions counted from 0 within it, as Word
// counts them in its other stories; it is not part of the main story's index. Its part is read
// only when a section's header or footer is asked for, and written back on save only when it was
// edited (the package keeps every part it did not change byte for byte).
#pragma once

#include <pugixml.hpp>

#include <span>

#include "office/word.h"
#include "word/docx_document.h"
#include "word/oxml/header_footer_references.h"

namespace word {

// The root (w:hdr or w:ftr) of the primary header or footer that the last of `sections` (the
// w:sectPr of the document's first sections, in order) shows: its own, else the nearest earlier
// section's, as Word links a section without one to the previous section. A null node when none
// of them has one: the section shows no header. A reference that leads to no part, or to a part
// of another kind, is rejected (FileNotOpened) naming the file and the part.
pugi::xml_node ShownHeaderFooter(DocxDocument& doc, std::span<const pugi::xml_node> sections,
                                 oxml::HeaderFooterKind kind);

// A Range over the whole story under `root` (a null root: the empty story of a section that
// shows no header or footer). `object` names the story in rejections ("Headers(1).Range").
office::word::RangeRef MakeHeaderFooterRange(DocxDocument& doc, pugi::xml_node root,
                                             const char* object);

}  // namespace word
