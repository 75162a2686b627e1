// A section's references to its header and footer parts (w:headerReference and
// w:footerReference in w:sectPr, each with a w:type and the relationship id of its part), and the
// root elements of those parts (w:hdr, w:ftr).
#pragma once

#include <pugixml.hpp>

#include <string>

namespace word::oxml {

enum class HeaderFooterKind { Header, Footer };

// The relationship id of the section's own primary header or footer (w:type="default"; a
// reference without a type is taken as one too), or an empty string when the section has none of
// its own and so shows the previous section's.
std::string PrimaryReferenceId(pugi::xml_node sectPr, HeaderFooterKind kind);

// Whether `root` is the root element of a header part (w:hdr) or a footer part (w:ftr).
bool IsHeaderFooterRoot(pugi::xml_node root, HeaderFooterKind kind);

// The element name of a kind's root, for messages ("w:hdr").
const char* HeaderFooterRootName(HeaderFooterKind kind);

}  // namespace word::oxml
