// Editing runs: splitting them where a range begins or ends, so that a format applies to exactly
// the characters of the range, and replacing text inside a paragraph while keeping the formatting
// of the run it is written into.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <vector>

#include "word/docx_document.h"

namespace word {

// The runs of text a paragraph shows (ShownRuns: through hyperlinks, content controls, fields,
// insertions, move destinations, ruby bases), in order; not the runs of an equation, whose
// fonts and sizes are the equation's own.
std::vector<pugi::xml_node> RunsOfParagraph(pugi::xml_node p);

// Makes paragraph-relative offset `offset` a run boundary.
void SplitRunsAt(pugi::xml_node p, int offset);

struct FormatTargets {
  std::vector<pugi::xml_node> runs;        // whole runs inside the range
  std::vector<pugi::xml_node> paragraphs;  // paragraphs whose mark is inside the range
};
// Splits runs at the ends of [start, end) and returns what a character format applies to.
FormatTargets SplitForFormat(DocxDocument& doc, long start, long end);

// Replaces the characters [from, to) of a paragraph (offsets without the mark) by `text`, written
// with the formatting of the first replaced character (or of the character before an insertion).
// Tabs, line and page breaks in `text` become their elements. The text is written into the run
// Word shows there (inside a ruby's base, a move destination, a hyperlink ...); the phonetic
// guide and deleted or moved-away text stay as they are. Returns false, changing nothing, when
// the replacement would rewrite an equation's text or insert at an equation's edge.
bool ReplaceInParagraph(pugi::xml_node p, int from, int to, const QString& text);

}  // namespace word
