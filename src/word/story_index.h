// Character positions of the main story, as Word numbers them: every character counts 1, a
// paragraph mark 1, an end-of-cell mark 1 (it takes the place of the cell's last paragraph mark)
// and an end-of-row mark 1. The index is built once and rebuilt lazily after edits that change
// the structure (the owner calls invalidate()); edits of paragraphs' texts are brought in place
// (paragraphTextsChanged); formatting edits never move positions.
//
// Each paragraph and table of the body is a block: the index keeps the text of each block, and
// the positions of the entries inside it from the block's start. A replacement in one table then
// rewrites that table's text and entries and one length in a tree of block lengths, however long
// the document: a pass that edits table after table costs in proportion to the document, not to
// its square.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "word/node_index_map.h"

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
  std::span<const int> cells;
};

struct TableInfo {
  pugi::xml_node tbl;
  long start = 0;
  long end = 0;
  int parentCell = -1;  // -1 for a top-level table
  int nesting = 1;
  std::span<const int> rows;
  int gridColumns = 0;
};

class StoryIndex;

// The entries of one kind, in document order, read as a list. Each entry is handed out by value
// with its positions in the story: the index keeps them relative to the paragraph or table of
// the body that holds them, so that an edit moves only what it touches (see StoryIndex).
template <class Info, class Stored>
class EntryList {
 public:
  EntryList(const StoryIndex& index, const std::vector<Stored>& stored)
      : index_(&index), stored_(&stored) {}
  size_t size() const { return stored_->size(); }
  bool empty() const { return stored_->empty(); }
  Info operator[](size_t i) const;
  Info front() const { return (*this)[0]; }
  Info back() const { return (*this)[size() - 1]; }

  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Info;
    using difference_type = std::ptrdiff_t;
    using reference = Info;
    using pointer = void;
    iterator() = default;
    iterator(const EntryList* list, size_t i) : list_(list), i_(i) {}
    Info operator*() const { return (*list_)[i_]; }
    Info operator[](difference_type n) const { return (*list_)[i_ + static_cast<size_t>(n)]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++i_;
      return old;
    }
    iterator& operator--() {
      --i_;
      return *this;
    }
    iterator operator--(int) {
      iterator old = *this;
      --i_;
      return old;
    }
    iterator& operator+=(difference_type n) {
      i_ = static_cast<size_t>(static_cast<difference_type>(i_) + n);
      return *this;
    }
    iterator& operator-=(difference_type n) { return *this += -n; }
    friend iterator operator+(iterator it, difference_type n) { return it += n; }
    friend iterator operator+(difference_type n, iterator it) { return it += n; }
    friend iterator operator-(iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const iterator& a, const iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const iterator& a, const iterator& b) { return a.i_ <=> b.i_; }

   private:
    const EntryList* list_ = nullptr;
    size_t i_ = 0;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

 private:
  const StoryIndex* index_;
  const std::vector<Stored>* stored_;
};

class StoryIndex {
 public:
  void build(pugi::xml_node body);

  // One character per position: '\r' paragraph marks, '\a' end-of-cell and end-of-row marks,
  // '\f' section-break marks. The whole text is assembled on each call: read a stretch with
  // text(start, end) or one character with at().
  QString text() const;
  QString text(long start, long end) const;
  QChar at(long pos) const;
  long length() const { return blockStart(static_cast<int>(blocks_.size())); }

  struct StoredParagraph;
  struct StoredCell;
  struct StoredRow;
  struct StoredTable;
  EntryList<ParagraphInfo, StoredParagraph> paragraphs() const { return {*this, paragraphs_}; }
  EntryList<CellInfo, StoredCell> cells() const { return {*this, cells_}; }
  EntryList<RowInfo, StoredRow> rows() const { return {*this, rows_}; }
  EntryList<TableInfo, StoredTable> tables() const { return {*this, tables_}; }
  const std::vector<int>& topLevelTables() const { return topLevel_; }
  // A number that changes whenever the index does (a new reading, a change of text), unique
  // among every index of the program: what is worked out from the index alone can be kept
  // under it.
  uint64_t version() const { return version_; }
  // The texts of some paragraphs changed (their marks did not): brings the text and the
  // positions up to date without reading the document again, at the cost of the body paragraphs
  // and tables that hold the changes, not of the document. `changes` holds (paragraph index, its
  // new text).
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
  int paragraphOf(pugi::xml_node p) const { return paragraphByNode_.find(p); }
  int tableOf(pugi::xml_node tbl) const { return tableByNode_.find(tbl); }
  int rowOf(pugi::xml_node tr) const { return rowByNode_.find(tr); }
  int cellOf(pugi::xml_node tc) const { return cellByNode_.find(tc); }

  // Entries as kept: positions from the start of their block, the paragraph or table of the body
  // that holds them.
  struct StoredParagraph {
    ParagraphInfo info;
    int block = 0;
  };
  struct StoredCell {
    CellInfo info;
    int block = 0;
  };
  struct StoredRow {
    pugi::xml_node tr;
    long start = 0;
    long end = 0;
    int table = -1;
    int number = 0;
    std::vector<int> cells;
    int block = 0;
  };
  struct StoredTable {
    pugi::xml_node tbl;
    long start = 0;
    long end = 0;
    int parentCell = -1;
    int nesting = 1;
    std::vector<int> rows;
    int gridColumns = 0;
    int block = 0;
  };
  // Every read of an entry goes through these: they stay inline.
  ParagraphInfo info(const StoredParagraph& s) const {
    ParagraphInfo out = s.info;
    const long base = blockStart(s.block);
    out.start += base;
    out.markPos += base;
    return out;
  }
  CellInfo info(const StoredCell& s) const {
    CellInfo out = s.info;
    const long base = blockStart(s.block);
    out.start += base;
    out.end += base;
    return out;
  }
  RowInfo info(const StoredRow& s) const {
    const long base = blockStart(s.block);
    return {s.tr, s.start + base, s.end + base, s.table, s.number, s.cells};
  }
  TableInfo info(const StoredTable& s) const {
    const long base = blockStart(s.block);
    return {s.tbl, s.start + base, s.end + base, s.parentCell, s.nesting, s.rows, s.gridColumns};
  }

 private:
  // A paragraph or table of the body: its text, and where its entries begin in each list (they
  // end where the next block's begin).
  struct Block {
    QString text;
    int firstParagraph = 0;
    int firstCell = 0;
    int firstRow = 0;
    int firstTable = 0;
    int firstRowMark = 0;
  };

  void blocks(pugi::xml_node container, int cell);
  void paragraph(pugi::xml_node p, int cell);
  void table(pugi::xml_node tbl, int parentCell);
  void row(pugi::xml_node tr, int table, int number);
  void cell(pugi::xml_node tc, int table, int row, int column);
  void beginBlock();
  void endBlock();
  // Positions while building: absolute, in the block being read.
  long buildLength() const { return built_ + static_cast<long>(current_.text.size()); }

  // Start of block `b` (the sum of the lengths before it), kept in a Fenwick tree so that a
  // change of one block's length costs a logarithm of the number of blocks.
  long prefix(size_t b) const;
  void addLength(size_t b, long delta);
  // The block holding `pos`, or blocks_.size() at or past the end.
  size_t blockAt(long pos) const;
  // The same, read far more often than lengths change: kept for the blocks up to the first one
  // whose start an edit may have moved, and extended from there on reading.
  long blockStart(int b) const {
    const auto i = static_cast<size_t>(b);
    return i < startsKnown_ ? starts_[i] : unknownBlockStart(i);
  }
  long unknownBlockStart(size_t b) const;
  int blockEnd(int b, int Block::*first, size_t total) const;

  void newVersion();

  uint64_t version_ = 0;
  std::vector<Block> blocks_;
  std::vector<long> tree_;  // Fenwick tree of block lengths, 1-based
  mutable std::vector<long> starts_;
  mutable size_t startsKnown_ = 0;  // starts_[b] holds for b < startsKnown_
  Block current_;
  long built_ = 0;

  std::vector<StoredParagraph> paragraphs_;
  std::vector<StoredCell> cells_;
  std::vector<StoredRow> rows_;
  std::vector<StoredTable> tables_;
  std::vector<int> topLevel_;
  std::vector<std::pair<long, int>> rowMarks_;  // position in its block -> row, in order
  std::vector<std::pair<int, pugi::xml_node>> sectionBreaks_;  // body-level paragraph -> sectPr
  NodeIndexMap paragraphByNode_, tableByNode_, rowByNode_, cellByNode_;
};

template <class Info, class Stored>
Info EntryList<Info, Stored>::operator[](size_t i) const {
  return index_->info((*stored_)[i]);
}

// The children of a table that are rows, of a row that are cells, seen through content controls
// and custom XML as Word sees them.
std::vector<pugi::xml_node> RowsOf(pugi::xml_node tbl);
std::vector<pugi::xml_node> CellsOf(pugi::xml_node tr);

}  // namespace word
