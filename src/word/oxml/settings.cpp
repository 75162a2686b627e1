#include "word/oxml/settings.h"

#include "word/oxml/names.h"

namespace word::oxml {

void Settings::setUpdateFields(bool on) const {
  ValueElement(addChild(w::updateFields)).setValue(on ? "true" : "false");
}

std::optional<Twips> Settings::defaultTabStop() const {
  const auto v = ValueElement(child(w::defaultTabStop)).number();
  return v ? std::optional<Twips>(Twips(*v)) : std::nullopt;
}

void Settings::setDefaultTabStop(Twips distance) const {
  ValueElement(addChild(w::defaultTabStop)).setValue(distance.rounded());
}

}  // namespace word::oxml
