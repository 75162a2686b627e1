// The characters of one paragraph as Word counts them, and where each comes from in the XML.
//
// We read what Word shows with tracked changes in the "final" view, field codes hidden:
// - runs are read through the containers Word shows inline: hyperlinks, content controls, smart
//   tags, custom XML, simple fields (their results), bidi wrappers, insertions and the
//   destinations of moves (w:ins, w:moveTo);
// - deletions and the sources of moves (w:del, w:moveFrom) take no position;
// - a ruby's base text (w:rubyBase) stands on the line; its phonetic guide (w:rt) above the line
//   does not;
// - markup-compatibility blocks (mc:AlternateContent) are read through the branch Word reads;
// - an equation (m:oMath) counts the characters of its math runs (m:t), in reading order; its
//   structure (fraction bars, operators given as properties) takes no position, and its text is
//   never edited (see Segment::inMath).
// w:pPr, bookmarks, proofing marks, field codes and deleted text take no position.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace word {

enum class SegmentKind {
  Text,    // a w:t (or an m:t of an equation), one position per UTF-16 unit
  Single,  // one character from an element: tab, break, symbol, hyphen, picture, note mark
};

struct Segment {
  SegmentKind kind;
  pugi::xml_node node;  // the w:t, w:tab, w:br, w:drawing ... element
  pugi::xml_node run;   // the w:r (or m:r) that holds it
  int offset;           // position of its first character within the paragraph
  int length;
  bool inMath = false;  // part of an equation: read and found, but never split or rewritten
};

struct ParagraphText {
  QString text;  // without the paragraph mark
  std::vector<Segment> segments;
};

ParagraphText ReadParagraph(pugi::xml_node paragraph);
// The same text (ReadParagraph(paragraph).text) appended to `text`, without the segments.
void AppendParagraphText(pugi::xml_node paragraph, QString& text);

// The runs Word shows in a paragraph (or any container of runs), in reading order. The runs of a
// ruby's base follow the run that holds the ruby (Word writes a ruby as the only content of its
// run); the runs of its phonetic guide, of deletions and of move sources are not among them.
// Math runs (m:r) are included.
std::vector<pugi::xml_node> ShownRuns(pugi::xml_node container);

// Whether a run is part of an equation: an m:r, or a w:r that a writer put inside m:oMath.
bool InEquation(pugi::xml_node run);

// The branch of an mc:AlternateContent that Word reads: the first mc:Choice whose required
// namespaces it knows, else the mc:Fallback (empty when there is none).
pugi::xml_node ChosenAlternative(pugi::xml_node alternateContent);

// True for a paragraph that is gone in the final view: its mark is removed by a tracked deletion
// or move (w:pPr/w:rPr/w:del or w:moveFrom) and nothing of it is shown, so Word joins it to the
// paragraph that follows it, whose mark and properties stay. Only a paragraph directly followed
// by another paragraph qualifies, never one that ends a cell, a content control or the story or
// that holds a section break: those marks are never joined away in Word.
//
// A paragraph whose mark is removed but that still shows text keeps its own mark here (Word
// would join its text to the next paragraph): each paragraph of the XML stays one paragraph,
// with its own properties, and an edit never reaches across two w:p.
bool GoneInFinalView(pugi::xml_node paragraph);

// The paragraph's mark as Range.Text shows it: '\f' for the last paragraph of a section (it holds
// the section's properties), '\r' otherwise.
QChar ParagraphMarkOf(pugi::xml_node paragraph);

// The character an inline element stands for, or 0 when it takes no position.
QChar CharacterOf(pugi::xml_node element);

}  // namespace word
