// The WordprocessingML child orders that Word insists on, declared once, and the one way every
// element we add is inserted. Word refuses files with misordered children, so nothing is ever
// appended blindly.
#pragma once

#include <pugixml.hpp>

namespace word::oxml {

// The child of `parent` named `name`, added at its schema place when missing. Parents whose order
// we know: w:pPr, w:rPr, w:tblPr, w:trPr, w:tcPr, w:tblBorders, w:tcBorders, w:tblCellMar,
// w:tcMar, w:pBdr, w:sectPr, w:settings; and the property element of w:p, w:r, w:tbl, w:tr, w:tc
// (w:pPr, w:rPr, w:tblPr, w:trPr, w:tcPr), which goes first.
pugi::xml_node GetOrAddChild(pugi::xml_node parent, const char* name);

}  // namespace word::oxml
