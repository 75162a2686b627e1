// A style definition (CT_Style) and the references to styles from content (w:pStyle, w:rStyle,
// w:tblStyle), each an id with its w:val.
#pragma once

#include <vector>

#include "word/oxml/element.h"

namespace word::oxml {

class Style : public Element {
 public:
  using Element::Element;
  // The w:style of `styles` (the w:styles root) with this id, or an empty one.
  static Style ById(pugi::xml_node styles, const char* id);

  const char* id() const;  // w:styleId, "" when missing
  void setId(const char* id) const;
  const char* name() const;  // w:name's w:val, "" when missing
  // Whether the user made the style (w:customStyle), as against one of Word's built-in styles.
  bool custom() const;
  // Drops w:default: the style is no longer the default of its type.
  void clearDefault() const;

  // The links of a style to others by id: the style it is based on, the style of the next
  // paragraph, and the linked paragraph or character style.
  enum class Link { BasedOn, Next, Linked };
  ValueElement link(Link which) const;
  void removeLink(Link which) const;
};

// Every reference to a style under `root`: paragraph styles first, then character styles, then
// table styles, each in document order.
std::vector<ValueElement> StyleReferencesWithin(pugi::xml_node root);

}  // namespace word::oxml
