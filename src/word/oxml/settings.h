// Document settings (CT_Settings, word/settings.xml) that the engine writes.
#pragma once

#include <optional>

#include "word/oxml/element.h"
#include "word/oxml/units.h"

namespace word::oxml {

class Settings : public Element {
 public:
  using Element::Element;
  // w:updateFields: Word updates the document's fields when it next opens it.
  void setUpdateFields(bool on) const;
  // w:defaultTabStop: the distance between Word's default tab stops; nothing when not given.
  std::optional<Twips> defaultTabStop() const;
  void setDefaultTabStop(Twips distance) const;
};

}  // namespace word::oxml
