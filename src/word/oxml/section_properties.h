// Section properties (CT_SectPr): the page size and margins the engine measures tables against.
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
  // One value of w:pgMar; nothing when not given.
  std::optional<Twips> margin(Margin which) const;
};

}  // namespace word::oxml
