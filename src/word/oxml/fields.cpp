#include "word/oxml/fields.h"

#include <cstring>

#include "word/oxml/names.h"

namespace word::oxml {

FieldChar::Type FieldChar::type() const {
  const char* t = node_.attribute(w::fldCharType).value();
  if (std::strcmp(t, "begin") == 0) return Type::Begin;
  if (std::strcmp(t, "separate") == 0) return Type::Separate;
  if (std::strcmp(t, "end") == 0) return Type::End;
  return Type::Unknown;
}

const char* SimpleField::code() const {
  const char* instr = text(w::instr);
  return instr ? instr : "";
}

void SimpleField::unwrap() const {
  if (!node_) return;
  pugi::xml_node parent = node_.parent();
  while (pugi::xml_node c = node_.first_child()) {
    // w:fldData holds the field's private data, not a part of its result.
    if (Is(c, w::fldData)) {
      node_.remove_child(c);
      continue;
    }
    parent.insert_move_before(c, node_);
  }
  parent.remove_child(node_);
  node_ = pugi::xml_node();
}

bool RunIsEmpty(pugi::xml_node run) {
  for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && !Is(c, w::rPr)) return false;
  }
  return true;
}

}  // namespace word::oxml
