// The engine's first XML helpers, now forwarding to the XML layer (word/oxml/), kept only for the
// run editing and document objects that still call them; new code uses the layer's typed
// elements, GetOrAddChild and SetAttribute directly.
#pragma once

#include <pugixml.hpp>

#include "word/oxml/element.h"
#include "word/oxml/schema_order.h"

namespace word {

// The child of `parent` named `name`, added at its schema place when missing.
inline pugi::xml_node GetOrAdd(pugi::xml_node parent, const char* name) {
  return oxml::GetOrAddChild(parent, name);
}

// Sets an attribute, adding it when missing.
inline void SetAttr(pugi::xml_node node, const char* name, const char* value) {
  oxml::SetAttribute(node, name, value);
}
inline void SetAttr(pugi::xml_node node, const char* name, long value) {
  oxml::SetAttribute(node, name, value);
}

}  // namespace word
