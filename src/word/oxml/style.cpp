#include "word/oxml/style.h"

#include <string>

#include "word/oxml/names.h"

namespace word::oxml {

namespace {

const char* NameOf(Style::Link which) {
  switch (which) {
    case Style::Link::BasedOn:
      return w::basedOn;
    case Style::Link::Next:
      return w::next;
    case Style::Link::Linked:
      break;
  }
  return w::link;
}

}  // namespace

Style Style::ById(pugi::xml_node styles, const char* id) {
  return Style(styles.find_child_by_attribute(w::style, w::styleId, id));
}

const char* Style::id() const {
  return node_.attribute(w::styleId).value();
}

void Style::setId(const char* id) const {
  set(w::styleId, id);
}

const char* Style::name() const {
  return ValueElement(child(w::name)).value();
}

void Style::clearDefault() const {
  remove(w::default_);
}

ValueElement Style::link(Link which) const {
  return ValueElement(child(NameOf(which)));
}

void Style::removeLink(Link which) const {
  removeChildren(NameOf(which));
}

std::vector<ValueElement> StyleReferencesWithin(pugi::xml_node root) {
  std::vector<ValueElement> out;
  for (const char* name : {w::pStyle, w::rStyle, w::tblStyle}) {
    for (pugi::xpath_node ref : root.select_nodes((std::string(".//") + name).c_str())) {
      out.emplace_back(ref.node());
    }
  }
  return out;
}

bool Style::custom() const {
  return std::strcmp(node_.attribute(w::customStyle).value(), "1") == 0;
}

}  // namespace word::oxml
