// The base of the XML layer's element types, and the few attribute helpers they share. An element
// type is a cheap value over one pugi::xml_node, like the node itself: an empty one reads as
// "inherited" (nothing set here) and is safe to ask; writing through an empty one does nothing.
// Getters that find nothing return std::nullopt; `add...` members create what is missing at its
// schema place. A handle stays valid until its node is removed from the document.
#pragma once

#include <pugixml.hpp>

#include <cstring>
#include <optional>

#include "word/oxml/names.h"

namespace word::oxml {

// Whether `node` is the element `name` ("w:p").
inline bool Is(pugi::xml_node node, const char* name) {
  return std::strcmp(node.name(), name) == 0;
}

// The value of an on/off property's w:val (w:b, w:tblHeader, ...): an absent attribute, "1",
// "true" and "on" mean on.
bool OnOffAttribute(pugi::xml_attribute value);

// Sets an attribute of `node`, adding it when missing (nothing on an empty node).
void SetAttribute(pugi::xml_node node, const char* name, const char* value);
void SetAttribute(pugi::xml_node node, const char* name, long value);

// Sets the text of a w:t (or w:instrText), marking it to keep its spaces where XML would drop
// them: leading, trailing or doubled blanks.
void SetRunText(pugi::xml_node t, const char* utf8);

class Element {
 public:
  Element() = default;
  explicit Element(pugi::xml_node node) : node_(node) {}

  explicit operator bool() const { return static_cast<bool>(node_); }
  pugi::xml_node node() const { return node_; }
  bool operator==(const Element& other) const { return node_ == other.node_; }

 protected:
  // A numeric attribute, or nothing when absent or not a number.
  std::optional<double> number(const char* name) const;
  // A text attribute, or nothing when absent.
  const char* text(const char* name) const;
  bool has(const char* name) const { return static_cast<bool>(node_.attribute(name)); }
  void set(const char* name, const char* value) const;
  void set(const char* name, long value) const;
  void remove(const char* name) const { node_.remove_attribute(name); }
  // The child `name`, or an empty node.
  pugi::xml_node child(const char* name) const { return node_.child(name); }
  // The child `name`, added at its schema place when missing (nothing when this is empty).
  pugi::xml_node addChild(const char* name) const;
  // Removes every child `name`; returns whether any was there.
  bool removeChildren(const char* name) const;

  mutable pugi::xml_node node_;  // a handle: const members may still write through it
};

// An element whose only content is w:val (w:pStyle, w:outlineLvl, w:jc, ...).
class ValueElement : public Element {
 public:
  using Element::Element;
  const char* value() const;  // "" when absent
  std::optional<double> number() const { return Element::number(kVal); }
  void setValue(const char* value) const { set(kVal, value); }
  void setValue(long value) const { set(kVal, value); }
  // An on/off property: present and not switched off by its w:val.
  bool on() const { return node_ && OnOffAttribute(node_.attribute(kVal)); }

 private:
  static constexpr const char* kVal = w::val;
};

}  // namespace word::oxml
