#include "word/xml_schema.h"

#include <cstring>

#include "word/oxml/schema_order.h"

namespace word {

pugi::xml_node GetOrAdd(pugi::xml_node parent, const char* name) {
  return oxml::GetOrAddChild(parent, name);
}

pugi::xml_node FirstChildOf(pugi::xml_node parent, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (pugi::xml_node c = parent.child(n)) return c;
  }
  return {};
}

bool RemoveChildren(pugi::xml_node parent, const char* name) {
  bool any = false;
  while (pugi::xml_node c = parent.child(name)) {
    parent.remove_child(c);
    any = true;
  }
  return any;
}

void SetAttr(pugi::xml_node node, const char* name, const char* value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value);
}

void SetAttr(pugi::xml_node node, const char* name, long value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value);
}

bool OnOffValue(pugi::xml_node property) {
  pugi::xml_attribute v = property.attribute("w:val");
  if (!v) return true;
  const char* s = v.value();
  return std::strcmp(s, "1") == 0 || std::strcmp(s, "true") == 0 || std::strcmp(s, "on") == 0;
}

const char* LocalName(pugi::xml_node node) {
  const char* n = node.name();
  const char* colon = std::strchr(n, ':');
  return colon != nullptr ? colon + 1 : n;
}

}  // namespace word
