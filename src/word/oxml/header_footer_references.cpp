#include "word/oxml/header_footer_references.h"

#include <cstring>

#include "word/oxml/element.h"
#include "word/oxml/names.h"

namespace word::oxml {

namespace {

// The relationship id attribute of a reference, in the relationships namespace.
constexpr char kRelationshipId[] = "r:id";

bool IsPrimary(pugi::xml_node reference) {
  const pugi::xml_attribute type = reference.attribute(w::type);
  return !type || std::strcmp(type.value(), "default") == 0;
}

}  // namespace

std::string PrimaryReferenceId(pugi::xml_node sectPr, HeaderFooterKind kind) {
  const char* name = kind == HeaderFooterKind::Header ? w::headerReference : w::footerReference;
  for (pugi::xml_node reference = sectPr.child(name); reference;
       reference = reference.next_sibling(name)) {
    if (IsPrimary(reference)) return reference.attribute(kRelationshipId).value();
  }
  return {};
}

bool IsHeaderFooterRoot(pugi::xml_node root, HeaderFooterKind kind) {
  return Is(root, HeaderFooterRootName(kind));
}

const char* HeaderFooterRootName(HeaderFooterKind kind) {
  return kind == HeaderFooterKind::Header ? w::hdr : w::ftr;
}

}  // namespace word::oxml
