#include "word/span.h"

#include <algorithm>

namespace word {

QString DisplayText(QStringView storyText) {
  // Copied in stretches between the marks: Range.Text of every cell is read in the table pass.
  QString out;
  out.reserve(storyText.size() + 8);
  qsizetype from = 0;
  for (qsizetype at = 0; (at = storyText.indexOf(QChar(0x07), from)) >= 0; from = at + 1) {
    out += storyText.mid(from, at - from);
    out += u"\r\a";
  }
  out += storyText.mid(from);
  return out;
}

namespace {

// The rows numbered first..last (1-based) of a table: a table's rows are listed in order, row n
// at n - 1, so a block of a few rows costs only those rows however long the table is (the table
// pass reads the text of every cell of a 10,000-row table one by one).
template <typename Visit>
void ForRowsOf(const StoryIndex& index, int table, int firstRow, int lastRow, Visit visit) {
  const std::span<const int> rows = index.tables()[table].rows;
  const int last = std::min(lastRow, static_cast<int>(rows.size()));
  for (int n = std::max(firstRow, 1); n <= last; ++n) visit(index.rows()[rows[n - 1]]);
}

}  // namespace

std::vector<int> CellsInBlock(const StoryIndex& index, int table, int firstRow, int lastRow,
                              int gridFirst, int gridLast) {
  std::vector<int> out;
  ForRowsOf(index, table, firstRow, lastRow, [&](const RowInfo& row) {
    for (int c : row.cells) {
      const CellInfo& cell = index.cells()[c];
      if (cell.gridStart <= gridLast && cell.gridStart + cell.gridSpan - 1 >= gridFirst) {
        out.push_back(c);
      }
    }
  });
  return out;
}

Span::Span(DocxDocument& doc, long start, long end) : doc_(&doc) {
  const long length = doc.index().length();
  start_ = std::clamp(std::min(start, end), 0L, length);
  end_ = std::clamp(std::max(start, end), 0L, length);
}

namespace {

// Whether a block holds every cell of its rows, so that its text is one stretch of the story.
bool WholeRows(const StoryIndex& index, const CellBlock& block) {
  size_t cells = 0;
  ForRowsOf(index, block.table, block.firstRow, block.lastRow,
            [&](const RowInfo& row) { cells += row.cells.size(); });
  return cells == block.cells.size();
}

}  // namespace

QString Span::text() const {
  const CellBlock b = block();
  if (b.table >= 0 && !WholeRows(doc_->index(), b)) {
    // A block that is not one stretch of text: the text of its cells, one after the other.
    const StoryIndex& index = doc_->index();
    QString out;
    for (int c : b.cells) {
      const CellInfo& cell = index.cells()[c];
      out += index.text(cell.start, cell.end);
    }
    return DisplayText(out);
  }
  return DisplayText(doc_->index().text(start_, end_));
}

int Span::endCell() const {
  const StoryIndex& index = doc_->index();
  const long last = std::max(start_, end_ - 1);
  if (const int r = index.rowMarkAt(last); r >= 0 && !index.rows()[r].cells.empty()) {
    return index.rows()[r].cells.back();
  }
  return index.cellAt(last);
}

namespace {

// What a span selects depends on the story index alone. The passes ask it again and again of one
// selection (a format call each, every one making the list of paragraphs anew), so the last
// answer is kept under the index's version and the span's ends.
struct Selected {
  uint64_t version = 0;
  long start = -1;
  long end = -1;
  bool hasBlock = false;
  CellBlock block;
  bool hasParagraphs = false;
  std::vector<int> paragraphs;
};

Selected& LastSelected(const StoryIndex& index, long start, long end) {
  thread_local Selected last;
  if (last.version != index.version() || last.start != start || last.end != end) {
    last = Selected();
    last.version = index.version();
    last.start = start;
    last.end = end;
  }
  return last;
}

}  // namespace

CellBlock Span::block() const {
  const StoryIndex& index = doc_->index();
  Selected& last = LastSelected(index, start_, end_);
  if (!last.hasBlock) {
    // Plain text is kept too: a pass asks it of every paragraph several times (its tables, its
    // text, then each format it sets).
    last.block = findBlock();
    last.hasBlock = true;
  }
  return last.block;
}

std::vector<int> Span::paragraphs() const {
  Selected& last = LastSelected(doc_->index(), start_, end_);
  if (!last.hasParagraphs) {
    std::vector<int> found = findParagraphs();
    Selected& again = LastSelected(doc_->index(), start_, end_);
    again.paragraphs = std::move(found);
    again.hasParagraphs = true;
    return again.paragraphs;
  }
  return last.paragraphs;
}

CellBlock Span::findBlock() const {
  const StoryIndex& index = doc_->index();
  int first = index.cellAt(start_);
  if (const int r = index.rowMarkAt(start_); r >= 0 && !index.rows()[r].cells.empty()) {
    first = index.rows()[r].cells.back();
  }
  int last = endCell();
  if (first < 0 || last < 0) return {};
  // Bring both ends into one table, climbing out of nested tables as Word does.
  auto nesting = [&](int cell) { return index.tables()[index.cells()[cell].table].nesting; };
  while (index.cells()[first].table != index.cells()[last].table) {
    if (nesting(first) >= nesting(last)) {
      first = index.tables()[index.cells()[first].table].parentCell;
    } else {
      last = index.tables()[index.cells()[last].table].parentCell;
    }
    if (first < 0 || last < 0) return {};
  }
  const CellInfo& a = index.cells()[first];
  const CellInfo& b = index.cells()[last];
  if (first == last && (start_ > a.start || end_ < a.end)) return {};  // text inside one cell
  CellBlock result;
  result.table = a.table;
  result.firstRow = std::min(a.rowNumber, b.rowNumber);
  result.lastRow = std::max(a.rowNumber, b.rowNumber);
  result.gridFirst = std::min(a.gridStart, b.gridStart);
  result.gridLast = std::max(a.gridStart + a.gridSpan, b.gridStart + b.gridSpan) - 1;
  const TableInfo& table = index.tables()[a.table];
  if (start_ <= table.start && end_ >= table.end) {
    result.gridFirst = 0;
    result.gridLast = std::max(table.gridColumns - 1, result.gridLast);
  }
  result.cells = CellsInBlock(index, a.table, result.firstRow, result.lastRow, result.gridFirst,
                              result.gridLast);
  // Every cell of the table: no row outside the block holds a cell, and the block's rows hold no
  // cell outside its columns. The rows just above and below the block are asked first, so that
  // a block of a few rows in a long table is told apart at once.
  const auto emptyRows = [&](int fromRow, int toRow) {
    bool empty = true;
    ForRowsOf(index, a.table, fromRow, toRow,
              [&](const RowInfo& row) { empty = empty && row.cells.empty(); });
    return empty;
  };
  const int rowCount = static_cast<int>(table.rows.size());
  result.wholeTable = emptyRows(1, std::min(result.firstRow - 1, 1)) &&
                      emptyRows(result.lastRow + 1, std::min(result.lastRow + 1, rowCount)) &&
                      emptyRows(1, result.firstRow - 1) &&
                      emptyRows(result.lastRow + 1, rowCount) && WholeRows(index, result);
  return result;
}

std::vector<int> Span::findParagraphs() const {
  const StoryIndex& index = doc_->index();
  std::vector<int> out;
  const CellBlock b = block();
  if (b.table >= 0) {
    for (int c : b.cells) {
      const CellInfo& cell = index.cells()[c];
      for (int p = cell.firstParagraph; p >= 0 && p <= cell.lastParagraph; ++p) out.push_back(p);
    }
    return out;
  }
  const auto& paragraphs = index.paragraphs();
  int p = index.paragraphAt(start_);
  if (p < 0) {
    auto it =
        std::lower_bound(paragraphs.begin(), paragraphs.end(), start_,
                         [](const ParagraphInfo& info, long pos) { return info.start < pos; });
    p = static_cast<int>(it - paragraphs.begin());
  }
  for (; p >= 0 && p < static_cast<int>(paragraphs.size()); ++p) {
    if (paragraphs[p].start >= end_ && !(start_ == end_ && paragraphs[p].start == start_)) break;
    out.push_back(p);
  }
  return out;
}

std::vector<int> Span::tables() const {
  const StoryIndex& index = doc_->index();
  const CellBlock b = block();
  if (b.table >= 0) return {b.table};
  if (const int c = index.cellAt(start_); c >= 0 && index.cellAt(std::max(start_, end_ - 1)) == c) {
    return {index.cells()[c].table};
  }
  // Tables of the body follow one another without overlapping, so their ends ascend: the first
  // that ends after the start is found by halving, and the ones after it are taken while they
  // start before the end. A pass asks this of every paragraph.
  std::vector<int> out;
  const std::vector<int>& top = index.topLevelTables();
  auto t = std::partition_point(top.begin(), top.end(),
                                [&](int i) { return index.tables()[i].end <= start_; });
  for (; t != top.end(); ++t) {
    const TableInfo table = index.tables()[*t];
    if (table.start >= std::max(end_, start_ + 1)) break;
    if (table.end > start_) out.push_back(*t);
  }
  return out;
}

}  // namespace word
