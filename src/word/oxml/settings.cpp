#include "word/oxml/settings.h"

#include "word/oxml/names.h"

namespace word::oxml {

void Settings::setUpdateFields(bool on) const {
  ValueElement(addChild(w::updateFields)).setValue(on ? "true" : "false");
}

}  // namespace word::oxml
