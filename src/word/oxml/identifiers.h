// The identifiers that content carries and a copy must renumber or drop: bookmark marks paired by
// w:id, the ids of content controls, and the paragraph ids of later Word versions.
#pragma once

#include <vector>

#include "word/oxml/element.h"

namespace word::oxml {

// A bookmark's start or end mark (w:bookmarkStart, w:bookmarkEnd), the two paired by w:id.
class BookmarkMark : public Element {
 public:
  using Element::Element;
  const char* id() const;      // "" when missing
  long long idNumber() const;  // 0 when missing or not a number
  void setId(long long id) const;
  const char* name() const;  // the bookmark's name, on a start; "" otherwise

  // The end mark of this start among the children of `p`, or an empty one.
  BookmarkMark endIn(pugi::xml_node p) const;

  // Every start under `root`, in document order.
  static std::vector<BookmarkMark> StartsWithin(pugi::xml_node root);
  // The starts among the children of a paragraph.
  static std::vector<BookmarkMark> StartsIn(pugi::xml_node p);
  // Every start and end mark in `root` and under it, in document order.
  static std::vector<BookmarkMark> MarksWithin(pugi::xml_node root);
  // Wraps a paragraph's content in a new bookmark: the start after w:pPr, the end last.
  static void AddAround(pugi::xml_node p, long long id, const char* name);
};

// Removes the ids of the content controls in `root` and under it (Word gives new ones).
void DropContentControlIds(pugi::xml_node root);
// Removes the paragraph ids of later Word versions (w14:paraId, w14:textId) in `root` and under
// it (Word gives new ones).
void DropParagraphIds(pugi::xml_node root);

}  // namespace word::oxml
