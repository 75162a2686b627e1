#include "word/oxml/font_table.h"

#include <cstdlib>

#include "word/oxml/names.h"

namespace word::oxml {

const char* FontTableEntry::name() const {
  return node_.attribute(w::name).value();
}

std::optional<int> FontTableEntry::charset() const {
  const ValueElement charset(child(w::charset));
  const char* text = charset.value();
  char* end = nullptr;
  const long value = std::strtol(text, &end, 16);
  if (end == text || *end != 0) return std::nullopt;
  return static_cast<int>(value);
}

FontTable FontTable::Of(pugi::xml_node document) {
  return FontTable(document.child(w::fonts));
}

std::vector<FontTableEntry> FontTable::fonts() const {
  std::vector<FontTableEntry> out;
  for (pugi::xml_node f = child(w::font); f; f = f.next_sibling(w::font)) out.emplace_back(f);
  return out;
}

}  // namespace word::oxml
