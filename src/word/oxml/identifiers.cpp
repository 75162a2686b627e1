#include "word/oxml/identifiers.h"

#include <string>

#include "word/oxml/names.h"

namespace word::oxml {

namespace {

std::vector<BookmarkMark> Select(pugi::xml_node root, const std::string& query) {
  std::vector<BookmarkMark> out;
  for (pugi::xpath_node n : root.select_nodes(query.c_str())) out.emplace_back(n.node());
  return out;
}

}  // namespace

const char* BookmarkMark::id() const {
  return node_.attribute(w::id).value();
}

long long BookmarkMark::idNumber() const {
  return node_.attribute(w::id).as_llong();
}

void BookmarkMark::setId(long long id) const {
  if (!node_) return;
  pugi::xml_attribute a = node_.attribute(w::id);
  if (!a) a = node_.append_attribute(w::id);
  a.set_value(id);
}

const char* BookmarkMark::name() const {
  return node_.attribute(w::name).value();
}

BookmarkMark BookmarkMark::endIn(pugi::xml_node p) const {
  return BookmarkMark(p.find_child_by_attribute(w::bookmarkEnd, w::id, id()));
}

std::vector<BookmarkMark> BookmarkMark::StartsWithin(pugi::xml_node root) {
  return Select(root, std::string(".//") + w::bookmarkStart);
}

std::vector<BookmarkMark> BookmarkMark::StartsIn(pugi::xml_node p) {
  std::vector<BookmarkMark> out;
  for (pugi::xml_node c = p.child(w::bookmarkStart); c; c = c.next_sibling(w::bookmarkStart)) {
    out.emplace_back(c);
  }
  return out;
}

std::vector<BookmarkMark> BookmarkMark::MarksWithin(pugi::xml_node root) {
  return Select(root, std::string("descendant-or-self::*[self::") + w::bookmarkStart +
                          " or self::" + w::bookmarkEnd + "]");
}

void BookmarkMark::AddAround(pugi::xml_node p, long long id, const char* name) {
  const pugi::xml_node pPr = p.child(w::pPr);
  pugi::xml_node start =
      pPr ? p.insert_child_after(w::bookmarkStart, pPr) : p.prepend_child(w::bookmarkStart);
  start.append_attribute(w::id).set_value(id);
  start.append_attribute(w::name).set_value(name);
  p.append_child(w::bookmarkEnd).append_attribute(w::id).set_value(id);
}

void DropContentControlIds(pugi::xml_node root) {
  const std::string query = std::string("descendant-or-self::") + w::sdtPr + "/" + w::id;
  for (pugi::xpath_node id : root.select_nodes(query.c_str())) {
    id.node().parent().remove_child(id.node());
  }
}

void DropParagraphIds(pugi::xml_node root) {
  for (pugi::xpath_node p :
       root.select_nodes((std::string("descendant-or-self::") + w::p).c_str())) {
    p.node().remove_attribute("w14:paraId");
    p.node().remove_attribute("w14:textId");
  }
}

}  // namespace word::oxml
