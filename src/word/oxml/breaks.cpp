#include "word/oxml/breaks.h"

#include <cstring>

#include "word/oxml/names.h"

namespace word::oxml {

Break::Type Break::type() const {
  const char* t = node_.attribute(w::type).value();
  if (std::strcmp(t, "page") == 0) return Type::Page;
  if (std::strcmp(t, "column") == 0) return Type::Column;
  return Type::TextWrapping;
}

std::vector<Break> Break::Within(pugi::xml_node node) {
  struct Walker : pugi::xml_tree_walker {
    std::vector<Break> found;
    bool for_each(pugi::xml_node& n) override {
      if (Is(n, w::br)) found.emplace_back(n);
      return true;
    }
  } walker;
  node.traverse(walker);
  return walker.found;
}

}  // namespace word::oxml
