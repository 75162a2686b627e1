// New block content built element by element: a table with its grid, rows and cells, and the
// paragraphs and runs inside them, each with its properties element where Word writes one, in
// the schema's order. The properties themselves are set through the element types
// (TableProperties, CellProperties, RunProperties ...).
#pragma once

#include <pugixml.hpp>

namespace word::oxml {

// A new w:tbl with an empty w:tblPr and w:tblGrid, inserted into `parent` before `before` (at
// the end when `before` is empty).
pugi::xml_node InsertTable(pugi::xml_node parent, pugi::xml_node before);
// A new w:tr at the end of a table, with an empty w:trPr.
pugi::xml_node AppendRow(pugi::xml_node tbl);
// A new w:tc at the end of a row, with an empty w:tcPr.
pugi::xml_node AppendCell(pugi::xml_node tr);
// A new w:p at the end of a cell (or any container of paragraphs).
pugi::xml_node AppendParagraph(pugi::xml_node container);
// A new w:r at the end of a paragraph.
pugi::xml_node AppendRun(pugi::xml_node p);
// Text at the end of a run (a w:t keeping its spaces).
void AppendText(pugi::xml_node run, const char* utf8);
// A line break (w:br) at the end of a run.
void AppendLineBreak(pugi::xml_node run);

}  // namespace word::oxml
