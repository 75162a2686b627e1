// Complex fields as they stand in runs: w:fldChar marks their begin, the separator before the
// shown result, and their end; w:instrText holds the field code between begin and separator.
#pragma once

#include "word/oxml/element.h"

namespace word::oxml {

class FieldChar : public Element {
 public:
  using Element::Element;
  // w:fldCharType (ST_FldCharType); a mark without a known type is Unknown.
  enum class Type { Begin, Separate, End, Unknown };
  Type type() const;
};

}  // namespace word::oxml
