// Breaks inside runs (w:br): line breaks, and the page and column breaks that the engine counts
// when it estimates where pages fall.
#pragma once

#include <vector>

#include "word/oxml/element.h"

namespace word::oxml {

class Break : public Element {
 public:
  using Element::Element;
  // w:type (ST_BrType); an absent type is a line break (textWrapping).
  enum class Type { TextWrapping, Page, Column };
  Type type() const;
  // Every w:br under `node` (a paragraph, with its runs, hyperlinks and content controls), in
  // document order.
  static std::vector<Break> Within(pugi::xml_node node);
};

}  // namespace word::oxml
