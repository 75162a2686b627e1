// The inline shapes of the main story (pictures, charts, SmartArt, OLE objects that take one
// character of a paragraph), the OLE object Word has open in its program, and what pasting an
// Excel range over such an object does to the document and its package.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "office/excel.h"
#include "word/docx_document.h"

namespace word {

// The inline shapes of the main story in document order, each as the element that takes its
// character in the paragraph (a w:drawing, w:pict, w:object, or the mc:AlternateContent that
// offers one of them); floating shapes are not among them.
std::vector<pugi::xml_node> InlineObjectsOf(DocxDocument& doc);
// Where the object whose character is `character` stands now, or -1 when it is no longer in the
// main story.
long PositionOfObject(DocxDocument& doc, pugi::xml_node character);
// The object element behind a character element (through mc:AlternateContent), or an empty node.
pugi::xml_node ObjectElementOf(pugi::xml_node character);

// The OLE object opened by OLEFormat.Edit and the workbook it opened in the program's Excel.
// Deactivating the object (or closing the document) closes that workbook without saving, as the
// object's program closes when Word deactivates it; the document keeps its own embedding.
struct ActiveObject {
  ActiveObject() = default;
  ActiveObject(const ActiveObject&) = delete;
  ActiveObject& operator=(const ActiveObject&) = delete;
  ~ActiveObject();

  office::excel::WorkbookRef workbook;
};

// Deactivates the document's active object, if any.
void DeactivateObject(DocxDocument& doc);

// Opens the embedded Excel worksheet of `character` in the program's Excel and makes the object
// the active one and the window's selection. Rejected for what the embedded Word cannot open.
void EditObject(DocxDocument& doc, pugi::xml_node character);

// Selection.PasteAndFormat of what the program's Excel copied (see office/word.h).
void PasteCopiedRange(DocxDocument& doc, int type);

// Removes the relationships of the main part among `ids` that nothing in it refers to any more,
// and the parts they led to once no relationship of the package leads there.
void ReleaseObjectParts(DocxDocument& doc, const std::vector<std::string>& ids);

}  // namespace word
