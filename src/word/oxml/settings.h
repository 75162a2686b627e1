// Document settings (CT_Settings, word/settings.xml) that the engine writes.
#pragma once

#include "word/oxml/element.h"

namespace word::oxml {

class Settings : public Element {
 public:
  using Element::Element;
  // w:updateFields: Word updates the document's fields when it next opens it.
  void setUpdateFields(bool on) const;
};

}  // namespace word::oxml
