// Section properties (CT_SectPr): the page size and margins the engine measures tables against,
// the document grid and how a section starts.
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
};

}  // namespace word::oxml
