// The font table (CT_FontsList, word/fontTable.xml): the fonts a document names, with the
// character set each was made for. Word looks there to tell an East Asian font it does not know by
// name from a Latin one.
#pragma once

#include <optional>
#include <vector>

#include "word/oxml/element.h"

namespace word::oxml {

// One w:font of the table.
class FontTableEntry : public Element {
 public:
  using Element::Element;
  const char* name() const;  // w:name, "" when missing
  // w:charset's w:val (a hexadecimal byte: 86 is GB2312); nothing when absent or not hexadecimal.
  std::optional<int> charset() const;
};

class FontTable : public Element {
 public:
  using Element::Element;
  // The w:fonts root of a parsed fontTable.xml part.
  static FontTable Of(pugi::xml_node document);
  std::vector<FontTableEntry> fonts() const;
};

}  // namespace word::oxml
