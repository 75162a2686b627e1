#include "word/oxml/table_content.h"

#include "word/oxml/element.h"
#include "word/oxml/names.h"

namespace word::oxml {

namespace {

pugi::xml_node InsertBlock(pugi::xml_node parent, pugi::xml_node before, const char* name) {
  return before ? parent.insert_child_before(name, before) : parent.append_child(name);
}

}  // namespace

pugi::xml_node InsertTable(pugi::xml_node parent, pugi::xml_node before) {
  pugi::xml_node tbl = InsertBlock(parent, before, w::tbl);
  tbl.append_child(w::tblPr);
  tbl.append_child(w::tblGrid);
  return tbl;
}

pugi::xml_node AppendRow(pugi::xml_node tbl) {
  pugi::xml_node tr = tbl.append_child(w::tr);
  tr.append_child(w::trPr);
  return tr;
}

pugi::xml_node AppendCell(pugi::xml_node tr) {
  pugi::xml_node tc = tr.append_child(w::tc);
  tc.append_child(w::tcPr);
  return tc;
}

pugi::xml_node AppendParagraph(pugi::xml_node container) {
  return container.append_child(w::p);
}

pugi::xml_node AppendRun(pugi::xml_node p) {
  return p.append_child(w::r);
}

void AppendText(pugi::xml_node run, const char* utf8) {
  SetRunText(run.append_child(w::t), utf8);
}

void AppendLineBreak(pugi::xml_node run) {
  run.append_child(w::br);
}

}  // namespace word::oxml
