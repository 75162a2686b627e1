// How the embedded Word's objects find each other: factories for the proxies that implement the
// Word surface. Proxies hold the document and XML nodes (or positions); nothing else is cached.
#pragma once

#include <pugixml.hpp>

#include <span>
#include <vector>

#include "office/word.h"
#include "word/docx_document.h"
#include "word/span.h"

namespace word {

namespace ow = office::word;

ow::RangeRef MakeRange(DocxDocument& doc, long start, long end);
ow::SelectionRef MakeSelection(DocxDocument& doc);
ow::TablesRef MakeTables(DocxDocument& doc, std::vector<pugi::xml_node> tables);
ow::TableRef MakeTable(DocxDocument& doc, pugi::xml_node tbl);
// Rows first..last (1-based) of a table; `whole` when they stand for the table's Rows.
ow::RowsRef MakeRows(DocxDocument& doc, pugi::xml_node tbl, int first, int last, bool whole);
ow::RowRef MakeRow(DocxDocument& doc, pugi::xml_node tr);
ow::ColumnsRef MakeColumns(DocxDocument& doc, pugi::xml_node tbl, int gridFirst, int gridLast);
ow::CellsRef MakeCells(DocxDocument& doc, std::vector<pugi::xml_node> cells);
ow::CellRef MakeCell(DocxDocument& doc, pugi::xml_node tc);
ow::ParagraphFormatRef MakeParagraphFormat(DocxDocument& doc,
                                           std::vector<pugi::xml_node> paragraphs);
ow::ParagraphFormatRef MakeStyleParagraphFormat(DocxDocument& doc, pugi::xml_node style);
ow::FontRef MakeFont(DocxDocument& doc, long start, long end);
ow::FontRef MakeStyleFont(DocxDocument& doc, pugi::xml_node style);
ow::BordersRef MakeCellBorders(DocxDocument& doc, pugi::xml_node tbl,
                               std::vector<pugi::xml_node> cells);
ow::BordersRef MakeParagraphBorders(DocxDocument& doc, std::vector<pugi::xml_node> paragraphs);
ow::ParagraphsRef MakeParagraphs(DocxDocument& doc, long start, long end);
ow::ParagraphRef MakeParagraph(DocxDocument& doc, pugi::xml_node p);
ow::StylesRef MakeStyles(DocxDocument& doc);
ow::SectionsRef MakeSections(DocxDocument& doc);
ow::FieldsRef MakeFields(DocxDocument& doc);              // of the main text
ow::InlineShapesRef MakeInlineShapes(DocxDocument& doc);  // of the main text

// The find scope: a range whose bounds a successful find moves onto the match, or the selection.
class FindTarget {
 public:
  virtual ~FindTarget() = default;
  virtual Span scope() = 0;
  virtual void found(long start, long end) = 0;
};
ow::FindRef MakeFind(DocxDocument& doc, std::shared_ptr<FindTarget> target);

// Nodes of story indices, for building proxies.
std::vector<pugi::xml_node> CellNodes(const StoryIndex& index, std::span<const int> cells);
std::vector<pugi::xml_node> ParagraphNodes(const StoryIndex& index,
                                           const std::vector<int>& paragraphs);

}  // namespace word
