// Fields as they stand in the XML. A simple field (w:fldSimple) holds its code in w:instr and its
// shown result as child runs. A complex field is spread over runs: w:fldChar marks its begin, the
// separator before the shown result, and its end; w:instrText holds the field code between begin
// and separator.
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

class SimpleField : public Element {
 public:
  using Element::Element;
  const char* code() const;  // w:instr, "" when absent
  // Puts the field's content (its result runs) in its place: the field is gone, its result stays.
  void unwrap() const;
};

// Whether `node` is a field mark (w:fldChar) or a simple field (w:fldSimple).
inline bool IsFieldChar(pugi::xml_node node) {
  return Is(node, w::fldChar);
}
inline bool IsSimpleField(pugi::xml_node node) {
  return Is(node, w::fldSimple);
}
// Whether a run child is the run's properties rather than content.
inline bool IsRunProperties(pugi::xml_node node) {
  return Is(node, w::rPr);
}
// Whether a run holds nothing but its properties.
bool RunIsEmpty(pugi::xml_node run);

}  // namespace word::oxml
