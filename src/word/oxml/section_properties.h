// Section properties (CT_SectPr): the page size and margins the engine measures tables against,
// the document grid, how a section starts and whether its page numbering starts anew.
#pragma once

#include <optional>

#include "word/oxml/element.h"
#include "word/oxml/units.h"

namespace word::oxml {

class SectionProperties : public Element {
 public:
  using Element::Element;
  enum class Margin { Top, Left, Bottom, Right, Gutter, Header, Footer };
  // w:pgSz w:w and w:h; nothing when not given.
  std::optional<Twips> pageWidth() const;
  std::optional<Twips> pageHeight() const;
  // w:pgSz w:orient is landscape.
  bool landscape() const;
  // One value of w:pgMar; nothing when not given.
  std::optional<Twips> margin(Margin which) const;

  // w:docGrid w:type (ST_DocGrid): no grid, a grid of lines, of lines and characters, or one that
  // snaps characters to it.
  enum class GridType { None, Lines, LinesAndChars, SnapToChars };
  GridType gridType() const;
  // w:docGrid w:linePitch; nothing when not given.
  std::optional<Twips> gridLinePitch() const;

  // w:type (ST_SectionMark): where the section starts. Absent means on the next page.
  enum class Start { NextPage, NextColumn, Continuous, EvenPage, OddPage };
  Start start() const;

  // w:pgNumType w:start present: the section numbers its pages anew instead of continuing from
  // the previous section.
  bool restartsNumbering() const;
  // Off removes w:start and keeps the number format and the rest of w:pgNumType (the element
  // goes when nothing is left in it); on starts at 1 unless a starting number is set already.
  void setRestartsNumbering(bool on) const;

  // Takes these properties out of the document: for a section break (w:pPr/w:sectPr) this ends
  // the section, whose text joins the following one.
  void remove() const;
};

}  // namespace word::oxml
