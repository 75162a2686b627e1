// A span of the main story between two positions, and what it covers as Word sees it: its text,
// the paragraphs a format applies to, and the cells it selects. A span whose ends lie in two
// cells of one table selects the rectangular block of cells between them (rows and grid columns),
// as Word's selection does; formats then apply to those cells only, not to everything between
// the two positions.
#pragma once

#include <QString>

#include <vector>

#include "word/docx_document.h"

namespace word {

struct CellBlock {
  int table = -1;          // -1: the span is not a block of cells
  std::vector<int> cells;  // in Word's order, row by row
  int firstRow = 0;        // 1-based row numbers within the table
  int lastRow = 0;
  int gridFirst = 0;  // 0-based grid columns, inclusive
  int gridLast = 0;
  bool wholeTable = false;  // every cell of the table
};

class Span {
 public:
  Span(DocxDocument& doc, long start, long end);

  long start() const { return start_; }
  long end() const { return end_; }
  DocxDocument& document() const { return *doc_; }

  // Range.Text: "\r" paragraph marks, "\r\a" cell and row marks, "\f" section breaks.
  QString text() const;
  // The block of cells the span selects (table -1 when it is plain text).
  CellBlock block() const;
  // The paragraphs (indices into the story index) that a paragraph format applies to.
  std::vector<int> paragraphs() const;
  // Innermost tables the span touches: the block's table, or the top-level tables it overlaps.
  std::vector<int> tables() const;

 private:
  int endCell() const;
  CellBlock findBlock() const;
  std::vector<int> findParagraphs() const;

  DocxDocument* doc_;
  long start_;
  long end_;
};

// The cells of rows first..last (1-based) of a table whose grid range meets [gridFirst, gridLast].
std::vector<int> CellsInBlock(const StoryIndex& index, int table, int firstRow, int lastRow,
                              int gridFirst, int gridLast);

// Expands the story's one-character marks for display: '\a' becomes "\r\a".
QString DisplayText(QStringView storyText);

}  // namespace word
