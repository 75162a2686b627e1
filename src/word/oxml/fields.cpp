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

}  // namespace word::oxml
