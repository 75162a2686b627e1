// Border groups (w:tblBorders, w:tcBorders, w:pBdr, and a row's exceptions' w:tblBorders) with
// their edges, and margin groups (w:tblCellMar, w:tcMar). The newer w:start/w:end are the same
// edges as w:left/w:right: reads find either, writes keep the spelling the file uses.
#pragma once

#include <optional>

#include "word/oxml/element.h"
#include "word/oxml/units.h"

namespace word::oxml {

// Word's WdBorderType edges; Between is the paragraph border between paragraphs of one group.
enum class BorderEdge { Top, Left, Bottom, Right, InsideH, InsideV, Between };

// Maps WdBorderType (-1 top ... -6 vertical) to an edge; nothing for other values.
std::optional<BorderEdge> EdgeOfBorderType(int wdBorderType);

// One edge (CT_Border): line style, width, spacing and colour.
class Border : public Element {
 public:
  using Element::Element;
  // WdLineStyle; an absent edge or "nil"/"none" is no line.
  int lineStyle() const;
  // Sets the style; a visible line gets Word's defaults for what it lacks (width 1/2 pt, no
  // spacing, automatic colour). `cellLevel` writes "nil" for no line, as Word does on cells.
  void setLineStyle(int style, bool cellLevel) const;
  // w:sz; 4 (half a point) when not given; 0 when the edge shows no line.
  EighthPoints width() const;
  void setWidth(EighthPoints width) const;
  // w:color: "RRGGBB", or "auto".
  void setColor(const char* rgb) const;
  bool hasLine() const { return lineStyle() != 0; }
};

class BorderGroup : public Element {
 public:
  using Element::Element;
  // The edge as set here, or an empty one.
  Border edge(BorderEdge edge) const;
  // The edge, added at its schema place when missing.
  Border addEdge(BorderEdge edge) const;
  void removeEdge(BorderEdge edge) const;
  // Whether any edge is written here.
  bool anyEdge() const;
};

// w:tblCellMar and w:tcMar: one width per side, always in twips as Word writes them.
class MarginGroup : public Element {
 public:
  using Element::Element;
  std::optional<Twips> side(BorderEdge edge) const;  // Top, Left, Bottom, Right
  void setSide(BorderEdge edge, Twips width) const;
};

}  // namespace word::oxml
