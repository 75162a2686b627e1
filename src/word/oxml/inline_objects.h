// Objects that take one character of a paragraph: DrawingML drawings (w:drawing), VML pictures
// (w:pict) and OLE objects (w:object), what kind each is, whether it sits in the line or floats,
// and the parts it refers to through relationships.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "word/oxml/element.h"

namespace word::oxml {

// What an object element stands for, as Word's InlineShape.Type names it (WdInlineShapeType), or
// 0 when the element is not an inline shape: a floating drawing (wp:anchor), a VML shape placed
// absolutely, or a VML element that is neither a picture nor a line.
int InlineShapeTypeOf(pugi::xml_node objectElement);

// The o:OLEObject of a w:object: the embedded or linked object behind the picture shown.
class OleObject : public Element {
 public:
  using Element::Element;
  // The o:OLEObject inside `objectElement` (a w:object), or an empty one.
  static OleObject In(pugi::xml_node objectElement);
  const char* progId() const;  // "" when absent
  bool linked() const;         // Type="Link"
  // The relationship of the embedded part (or of the link), "" when absent.
  const char* relationshipId() const;
};

// Every relationship id that `root` and its descendants refer to (r:id, r:embed, r:link, r:pict
// ... any attribute of the relationships namespace), with repeats.
std::vector<std::string> RelationshipIdsWithin(pugi::xml_node root);

}  // namespace word::oxml
