#include "word/oxml/element.h"

#include <cstdlib>

#include "word/oxml/names.h"
#include "word/oxml/schema_order.h"

namespace word::oxml {

void SetRunText(pugi::xml_node t, const char* utf8) {
  t.text().set(utf8);
  const size_t n = std::strlen(utf8);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  if (n > 0 && (blank(utf8[0]) || blank(utf8[n - 1]) || std::strstr(utf8, "  ") != nullptr)) {
    SetAttribute(t, "xml:space", "preserve");
  }
}

bool OnOffAttribute(pugi::xml_attribute value) {
  if (!value) return true;
  const char* s = value.value();
  return std::strcmp(s, "1") == 0 || std::strcmp(s, "true") == 0 || std::strcmp(s, "on") == 0;
}

std::optional<double> Element::number(const char* name) const {
  const pugi::xml_attribute a = node_.attribute(name);
  if (!a) return std::nullopt;
  const char* s = a.value();
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  if (end == s) return std::nullopt;
  return v;
}

const char* Element::text(const char* name) const {
  const pugi::xml_attribute a = node_.attribute(name);
  return a ? a.value() : nullptr;
}

void SetAttribute(pugi::xml_node node, const char* name, const char* value) {
  if (!node) return;
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value);
}

void SetAttribute(pugi::xml_node node, const char* name, long value) {
  if (!node) return;
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value);
}

void Element::set(const char* name, const char* value) const {
  SetAttribute(node_, name, value);
}

void Element::set(const char* name, long value) const {
  SetAttribute(node_, name, value);
}

pugi::xml_node Element::addChild(const char* name) const {
  return node_ ? GetOrAddChild(node_, name) : pugi::xml_node();
}

bool Element::removeChildren(const char* name) const {
  bool any = false;
  while (pugi::xml_node c = node_.child(name)) {
    node_.remove_child(c);
    any = true;
  }
  return any;
}

const char* ValueElement::value() const {
  return node_.attribute(w::val).value();
}

}  // namespace word::oxml
