// Character positions of the main story, as Word numbers them: every character counts 1, a
// paragraph mark 1, an end-of-cell mark 1 (it takes the place of the cell's last paragraph mark)
// and an end-of-row mark 1. The index is built once and rebuilt lazily after edits that move
// text (the owner calls invalidate()); formatting edits never move positions.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace word {

struct ParagraphInfo {
  pugi::xml_node p;
  long start = 0;
  long markPos = 0;  // position of its mark; the paragraph ends at markPos + 1
  int cell = -1;     // innermost cell holding it
  bool endsCell = false;
  bool endsSection = false;  // its mark is a section break (w:pPr/w:sectPr)
};

struct CellInfo {
  pugi::xml_node tc;
  long start = 0;
  long end = 0;  // after the end-of-cell mark
  int table = -1;
  int row = -1;       // index into rows()
  int rowNumber = 0;  // 1-based within the table
  int column = 0;     // 1-based position of the w:tc in its row, as Word counts cells
  int gridStart = 0;  // first grid column, 0-based
  int gridSpan = 1;
  enum class Merge { None, Restart, Continue } merge = Merge::None;
  int firstParagraph = -1;
  int lastParagraph = -1;
};

struct RowInfo {
  pugi::xml_node tr;
  long start = 0;
  long end = 0;  // after the end-of-row mark
  int table = -1;
  int number = 0;  // 1-based within the table
  std::vector<int> cells;
};

struct TableInfo {
  pugi::xml_node tbl;
  long start = 0;
  long end = 0;
  int parentCell = -1;  // -1 for a top-level table
  int nesting = 1;
  std::vector<int> rows;
  int gridColumns = 0;
};

class StoryIndex {
 public:
  void build(pugi::xml_node body);

  // One character per position: '\r' paragraph marks, '\a' end-of-cell and end-of-row marks,
  // '\f' section-break marks.
  const QString& text() const { return text_; }
  long length() const { return static_cast<long>(text_.size()); }

  const std::vector<ParagraphInfo>& paragraphs() const { return paragraphs_; }
  const std::vector<CellInfo>& cells() const { return cells_; }
  const std::vector<RowInfo>& rows() const { return rows_; }
  const std::vector<TableInfo>& tables() const { return tables_; }
  const std::vector<int>& topLevelTables() const { return topLevel_; }
  // The texts of some paragraphs changed (their marks did not): brings the text and every
  // position up to date in one walk over the entries, however many paragraphs changed, without
  // reading the document again. `changes` holds (paragraph index, its new text).
  void paragraphTextsChanged(std::vector<std::pair<int, QString>> changes);

  // The first way in which this index differs from `other` (text, an entry, a mark, a node),
  // described for the developer who reads it in a failed run, or an empty string when the two
  // agree. The self-check compares the positions kept edit by edit with a fresh reading this way.
  std::string differenceFrom(const StoryIndex& other) const;

  // The w:sectPr of the section holding `pos`: the next section break, or the body's last one.
  pugi::xml_node sectionPropertiesAt(long pos, pugi::xml_node body) const;

  // Tables directly inside a cell.
  std::vector<int> tablesInCell(int cell) const;

  // The paragraph whose characters or mark hold `pos`, or -1 (an end-of-row mark, the end).
  int paragraphAt(long pos) const;
  // The innermost cell holding `pos` (its end-of-cell mark included), or -1.
  int cellAt(long pos) const;
  // The row whose end-of-row mark is at `pos`, or -1.
  int rowMarkAt(long pos) const;
  // The innermost table holding `pos`, or -1.
  int tableAt(long pos) const;
  // Index of the paragraph or table of the body (or a cell) that a node is, or -1.
  int paragraphOf(pugi::xml_node p) const { return lookup(paragraphByNode_, p); }
  int tableOf(pugi::xml_node tbl) const { return lookup(tableByNode_, tbl); }
  int rowOf(pugi::xml_node tr) const { return lookup(rowByNode_, tr); }
  int cellOf(pugi::xml_node tc) const { return lookup(cellByNode_, tc); }

 private:
  void blocks(pugi::xml_node container, int cell);
  void paragraph(pugi::xml_node p, int cell);
  void table(pugi::xml_node tbl, int parentCell);
  void row(pugi::xml_node tr, int table, int number);
  void cell(pugi::xml_node tc, int table, int row, int column);

  QString text_;
  std::vector<ParagraphInfo> paragraphs_;
  std::vector<CellInfo> cells_;
  std::vector<RowInfo> rows_;
  std::vector<TableInfo> tables_;
  std::vector<int> topLevel_;
  std::vector<std::pair<long, int>> rowMarks_;                  // position -> row, sorted
  std::vector<std::pair<long, pugi::xml_node>> sectionBreaks_;  // body-level, by position
  using NodeMap = std::unordered_map<const void*, int>;
  static int lookup(const NodeMap& map, pugi::xml_node node) {
    auto it = map.find(node.internal_object());
    return it == map.end() ? -1 : it->second;
  }
  NodeMap paragraphByNode_, tableByNode_, rowByNode_, cellByNode_;
};

// The children of a table that are rows, of a row that are cells, seen through content controls
// and custom XML as Word sees them.
std::vector<pugi::xml_node> RowsOf(pugi::xml_node tbl);
std::vector<pugi::xml_node> CellsOf(pugi::xml_node tr);

}  // namespace word
