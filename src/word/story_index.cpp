#include "word/story_index.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

#include "word/oxml/element.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/table_properties.h"
#include "word/paragraph_text.h"

namespace word {

namespace w = oxml::w;
using oxml::Is;

namespace {

// Rows of a table, cells of a row, through content controls and custom XML, and through tracked
// insertions and move destinations where a writer wraps rows or cells in them. Rows and cells
// inside a tracked deletion or move source are gone in the final view. (Word itself marks a
// tracked row or cell in w:trPr and w:tcPr; such rows and cells stay, and their text reads
// through the runs' own w:del.)
void Collect(pugi::xml_node parent, const char* wanted, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (Is(c, wanted)) {
      out.push_back(c);
    } else if (Is(c, w::sdt)) {
      Collect(c.child(w::sdtContent), wanted, out);
    } else if (Is(c, w::customXml) || Is(c, w::ins) || Is(c, w::moveTo)) {
      Collect(c, wanted, out);
    }
  }
}

int SpanOf(pugi::xml_node tc) {
  return oxml::CellProperties::Of(tc).gridSpan();
}

}  // namespace

std::vector<pugi::xml_node> RowsOf(pugi::xml_node tbl) {
  std::vector<pugi::xml_node> out;
  Collect(tbl, w::tr, out);
  return out;
}

std::vector<pugi::xml_node> CellsOf(pugi::xml_node tr) {
  std::vector<pugi::xml_node> out;
  Collect(tr, w::tc, out);
  return out;
}

void StoryIndex::newVersion() {
  static std::atomic<uint64_t> last{0};
  version_ = ++last;
}

void StoryIndex::build(pugi::xml_node body) {
  newVersion();
  blocks_.clear();
  tree_.clear();
  current_ = Block();
  built_ = 0;
  paragraphs_.clear();
  cells_.clear();
  rows_.clear();
  tables_.clear();
  topLevel_.clear();
  rowMarks_.clear();
  sectionBreaks_.clear();
  paragraphByNode_.clear();
  tableByNode_.clear();
  rowByNode_.clear();
  cellByNode_.clear();
  blocks(body, -1);
  // The Fenwick tree of the block lengths, built in one pass.
  tree_.assign(blocks_.size() + 1, 0);
  starts_.assign(blocks_.size() + 1, 0);
  startsKnown_ = 0;
  for (size_t b = 0; b < blocks_.size(); ++b) {
    tree_[b + 1] += static_cast<long>(blocks_[b].text.size());
    const size_t parent = (b + 1) + ((b + 1) & (~(b + 1) + 1));
    if (parent < tree_.size()) tree_[parent] += tree_[b + 1];
  }
  current_ = Block();
}

void StoryIndex::beginBlock() {
  current_ = Block();
  current_.firstParagraph = static_cast<int>(paragraphs_.size());
  current_.firstCell = static_cast<int>(cells_.size());
  current_.firstRow = static_cast<int>(rows_.size());
  current_.firstTable = static_cast<int>(tables_.size());
  current_.firstRowMark = static_cast<int>(rowMarks_.size());
}

void StoryIndex::endBlock() {
  // Entries were read with absolute positions; they keep them from the block's start.
  const long base = built_;
  const int b = static_cast<int>(blocks_.size());
  for (size_t i = static_cast<size_t>(current_.firstParagraph); i < paragraphs_.size(); ++i) {
    paragraphs_[i].info.start -= base;
    paragraphs_[i].info.markPos -= base;
    paragraphs_[i].block = b;
  }
  for (size_t i = static_cast<size_t>(current_.firstCell); i < cells_.size(); ++i) {
    cells_[i].info.start -= base;
    cells_[i].info.end -= base;
    cells_[i].block = b;
  }
  for (size_t i = static_cast<size_t>(current_.firstRow); i < rows_.size(); ++i) {
    rows_[i].start -= base;
    rows_[i].end -= base;
    rows_[i].block = b;
  }
  for (size_t i = static_cast<size_t>(current_.firstTable); i < tables_.size(); ++i) {
    tables_[i].start -= base;
    tables_[i].end -= base;
    tables_[i].block = b;
  }
  for (size_t i = static_cast<size_t>(current_.firstRowMark); i < rowMarks_.size(); ++i) {
    rowMarks_[i].first -= base;
  }
  built_ += static_cast<long>(current_.text.size());
  blocks_.push_back(std::move(current_));
  current_ = Block();
}

// Paragraphs and tables as Word shows them in the final view: through content controls, custom
// XML, tracked insertions and move destinations around blocks; not what a tracked deletion or
// move source holds, nor a paragraph joined away with its removed mark (GoneInFinalView).
void StoryIndex::blocks(pugi::xml_node container, int cell) {
  for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
    if (Is(c, w::p)) {
      if (GoneInFinalView(c)) continue;
      if (cell < 0) beginBlock();
      paragraph(c, cell);
      if (cell < 0) endBlock();
    } else if (Is(c, w::tbl)) {
      if (cell < 0) beginBlock();
      table(c, cell);
      if (cell < 0) endBlock();
    } else if (Is(c, w::sdt)) {
      blocks(c.child(w::sdtContent), cell);
    } else if (Is(c, w::customXml) || Is(c, w::ins) || Is(c, w::moveTo)) {
      blocks(c, cell);
    } else if (Is(c, oxml::mc::AlternateContent)) {
      blocks(ChosenAlternative(c), cell);
    }
  }
}

void StoryIndex::paragraph(pugi::xml_node p, int cell) {
  ParagraphInfo info;
  info.p = p;
  info.start = buildLength();
  info.cell = cell;
  AppendParagraphText(p, current_.text);
  info.markPos = buildLength();
  const QChar mark = ParagraphMarkOf(p);
  info.endsSection = mark != QChar(u'\r');
  current_.text += mark;
  const int index = static_cast<int>(paragraphs_.size());
  if (info.endsSection && cell < 0)
    sectionBreaks_.emplace_back(index, oxml::ParagraphProperties::Of(p).sectionProperties());
  paragraphByNode_.set(p, index);
  paragraphs_.push_back({info, 0});
}

void StoryIndex::table(pugi::xml_node tbl, int parentCell) {
  const int index = static_cast<int>(tables_.size());
  StoredTable info;
  info.tbl = tbl;
  info.start = buildLength();
  info.parentCell = parentCell;
  info.nesting = parentCell < 0 ? 1 : tables_[cells_[parentCell].info.table].nesting + 1;
  tables_.push_back(std::move(info));
  tableByNode_.set(tbl, index);
  if (parentCell < 0) topLevel_.push_back(index);
  int number = 0;
  for (pugi::xml_node tr : RowsOf(tbl)) row(tr, index, ++number);
  int grid = static_cast<int>(oxml::TableGrid::Of(tbl).columns().size());
  for (int r : tables_[index].rows) {
    for (int c : rows_[r].cells) {
      grid = std::max(grid, cells_[c].info.gridStart + cells_[c].info.gridSpan);
    }
  }
  tables_[index].gridColumns = grid;
  tables_[index].end = buildLength();
}

void StoryIndex::row(pugi::xml_node tr, int table, int number) {
  const int index = static_cast<int>(rows_.size());
  StoredRow info;
  info.tr = tr;
  info.start = buildLength();
  info.table = table;
  info.number = number;
  rows_.push_back(std::move(info));
  rowByNode_.set(tr, index);
  tables_[table].rows.push_back(index);
  int column = 0;
  for (pugi::xml_node tc : CellsOf(tr)) cell(tc, table, index, ++column);
  rowMarks_.emplace_back(buildLength(), index);
  current_.text += QChar(0x07);
  rows_[index].end = buildLength();
}

void StoryIndex::cell(pugi::xml_node tc, int table, int row, int column) {
  const int index = static_cast<int>(cells_.size());
  CellInfo info;
  info.tc = tc;
  info.start = buildLength();
  info.table = table;
  info.row = row;
  info.rowNumber = rows_[row].number;
  info.column = column;
  const pugi::xml_node tr = rows_[row].tr;
  int gridStart = oxml::RowProperties::Of(tr).gridBefore();
  if (!rows_[row].cells.empty()) {
    const CellInfo& previous = cells_[rows_[row].cells.back()].info;
    gridStart = previous.gridStart + previous.gridSpan;
  }
  info.gridStart = std::clamp(gridStart, 0, 100000);
  info.gridSpan = SpanOf(tc);
  switch (oxml::CellProperties::Of(tc).verticalMerge()) {
    case oxml::CellProperties::Merge::Restart:
      info.merge = CellInfo::Merge::Restart;
      break;
    case oxml::CellProperties::Merge::Continue:
      info.merge = CellInfo::Merge::Continue;
      break;
    case oxml::CellProperties::Merge::None:
      break;
  }
  cells_.push_back({info, 0});
  cellByNode_.set(tc, index);
  rows_[row].cells.push_back(index);

  const size_t firstParagraph = paragraphs_.size();
  blocks(tc, index);
  if (paragraphs_.size() == firstParagraph || buildLength() == 0 ||
      paragraphs_.back().info.cell != index) {
    // A cell must end in a paragraph; a damaged one still gets its end-of-cell mark.
    current_.text += QChar(0x07);
  } else {
    ParagraphInfo& last = paragraphs_.back().info;
    last.endsCell = true;
    current_.text[static_cast<qsizetype>(last.markPos - built_)] = QChar(0x07);
  }
  CellInfo& stored = cells_[index].info;
  stored.firstParagraph =
      paragraphs_.size() > firstParagraph ? static_cast<int>(firstParagraph) : -1;
  stored.lastParagraph =
      paragraphs_.size() > firstParagraph ? static_cast<int>(paragraphs_.size() - 1) : -1;
  stored.end = buildLength();
}

long StoryIndex::prefix(size_t b) const {
  long sum = 0;
  for (size_t i = b; i > 0; i -= i & (~i + 1)) sum += tree_[i];
  return sum;
}

void StoryIndex::addLength(size_t b, long delta) {
  for (size_t i = b + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  startsKnown_ = std::min(startsKnown_, b + 1);
}

long StoryIndex::unknownBlockStart(size_t b) const {
  // A few blocks past the known ones are added up from their lengths (a pass reads the table
  // after the one it edited); a far one is read from the tree, and the known ones stay.
  constexpr size_t kNear = 64;
  if (b - startsKnown_ > kNear) return prefix(b);
  if (startsKnown_ == 0) starts_[startsKnown_++] = 0;
  for (; startsKnown_ <= b; ++startsKnown_) {
    starts_[startsKnown_] =
        starts_[startsKnown_ - 1] + static_cast<long>(blocks_[startsKnown_ - 1].text.size());
  }
  return starts_[b];
}

size_t StoryIndex::blockAt(long pos) const {
  // The most blocks whose lengths add up to no more than `pos`: the block after them holds it
  // (an empty block cannot, as the sum would not change over it).
  if (pos < 0) return blocks_.size();
  size_t step = 1;
  while (step * 2 < tree_.size()) step *= 2;
  size_t at = 0;
  long rest = pos;
  for (; step > 0; step /= 2) {
    if (at + step < tree_.size() && tree_[at + step] <= rest) {
      at += step;
      rest -= tree_[at];
    }
  }
  return at;
}

int StoryIndex::blockEnd(int b, int Block::*first, size_t total) const {
  const auto next = static_cast<size_t>(b) + 1;
  return next < blocks_.size() ? blocks_[next].*first : static_cast<int>(total);
}

QString StoryIndex::text() const {
  QString out;
  out.reserve(length());
  for (const Block& block : blocks_) out += block.text;
  return out;
}

QString StoryIndex::text(long start, long end) const {
  QString out;
  start = std::max(start, 0L);
  if (end <= start) return out;
  for (size_t b = blockAt(start); b < blocks_.size(); ++b) {
    const long base = blockStart(static_cast<int>(b));
    if (base >= end) break;
    const QString& text = blocks_[b].text;
    const long from = std::max(start - base, 0L);
    const long to = std::min(end - base, static_cast<long>(text.size()));
    if (from < to) out += QStringView(text).mid(from, to - from);
  }
  return out;
}

QChar StoryIndex::at(long pos) const {
  const size_t b = blockAt(pos);
  if (b >= blocks_.size()) return {};
  return blocks_[b].text[static_cast<qsizetype>(pos - blockStart(static_cast<int>(b)))];
}

void StoryIndex::paragraphTextsChanged(std::vector<std::pair<int, QString>> changes) {
  if (changes.empty()) return;
  newVersion();
  std::sort(changes.begin(), changes.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  // A paragraph named twice changed once: its text is read after every edit of it.
  changes.erase(std::unique(changes.begin(), changes.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                changes.end());
  // Block by block: its text is rewritten from its first change, and where a length changed,
  // every position in the block after the changed paragraph's start moves by the sum of the
  // differences up to and including it. Other blocks keep their positions; only the block's
  // length changes in the tree.
  for (size_t first = 0; first < changes.size();) {
    const int b = paragraphs_[static_cast<size_t>(changes[first].first)].block;
    size_t last = first;
    while (last < changes.size() &&
           paragraphs_[static_cast<size_t>(changes[last].first)].block == b) {
      ++last;
    }
    Block& block = blocks_[static_cast<size_t>(b)];
    std::vector<long> at;
    std::vector<long> shift;
    QString text;
    text.reserve(block.text.size() + 64);
    long copied = 0;
    long total = 0;
    for (size_t c = first; c < last; ++c) {
      const auto& [paragraph, newText] = changes[c];
      const ParagraphInfo& info = paragraphs_[static_cast<size_t>(paragraph)].info;
      text += QStringView(block.text).mid(copied, info.start - copied);
      text += newText;
      copied = info.markPos;
      const long delta = static_cast<long>(newText.size()) - (info.markPos - info.start);
      if (delta == 0) continue;
      total += delta;
      at.push_back(info.start);
      shift.push_back(total);
    }
    text += QStringView(block.text).mid(copied);
    block.text = std::move(text);
    first = last;
    if (at.empty()) continue;

    // A position moves by the changes of the paragraphs that start before it. A paragraph mark
    // moves by its own paragraph's change too, even when that paragraph was empty and its mark
    // stood where the paragraph starts.
    const auto moved = [&](long pos) {
      const size_t before =
          static_cast<size_t>(std::lower_bound(at.begin(), at.end(), pos) - at.begin());
      return before == 0 ? pos : pos + shift[before - 1];
    };
    const auto movedMark = [&](long pos) {
      const size_t upTo =
          static_cast<size_t>(std::upper_bound(at.begin(), at.end(), pos) - at.begin());
      return upTo == 0 ? pos : pos + shift[upTo - 1];
    };
    for (int i = block.firstParagraph, n = blockEnd(b, &Block::firstParagraph, paragraphs_.size());
         i < n; ++i) {
      ParagraphInfo& info = paragraphs_[static_cast<size_t>(i)].info;
      info.start = moved(info.start);
      info.markPos = movedMark(info.markPos);
    }
    for (int i = block.firstCell, n = blockEnd(b, &Block::firstCell, cells_.size()); i < n; ++i) {
      CellInfo& info = cells_[static_cast<size_t>(i)].info;
      info.start = moved(info.start);
      info.end = moved(info.end);
    }
    for (int i = block.firstRow, n = blockEnd(b, &Block::firstRow, rows_.size()); i < n; ++i) {
      rows_[static_cast<size_t>(i)].start = moved(rows_[static_cast<size_t>(i)].start);
      rows_[static_cast<size_t>(i)].end = moved(rows_[static_cast<size_t>(i)].end);
    }
    for (int i = block.firstTable, n = blockEnd(b, &Block::firstTable, tables_.size()); i < n;
         ++i) {
      tables_[static_cast<size_t>(i)].start = moved(tables_[static_cast<size_t>(i)].start);
      tables_[static_cast<size_t>(i)].end = moved(tables_[static_cast<size_t>(i)].end);
    }
    for (int i = block.firstRowMark, n = blockEnd(b, &Block::firstRowMark, rowMarks_.size()); i < n;
         ++i) {
      rowMarks_[static_cast<size_t>(i)].first = moved(rowMarks_[static_cast<size_t>(i)].first);
    }
    addLength(static_cast<size_t>(b), total);
  }
}

int StoryIndex::paragraphAt(long pos) const {
  const size_t b = blockAt(pos);
  if (b >= blocks_.size()) return -1;
  const long rel = pos - blockStart(static_cast<int>(b));
  const int bi = static_cast<int>(b);
  // Paragraph starts ascend with the index; the candidate is the last one starting at or before.
  const auto first = paragraphs_.begin() + blocks_[b].firstParagraph;
  const auto last = paragraphs_.begin() + blockEnd(bi, &Block::firstParagraph, paragraphs_.size());
  auto it = std::upper_bound(first, last, rel,
                             [](long p, const StoredParagraph& s) { return p < s.info.start; });
  if (it == first) return -1;
  --it;
  if (rel > it->info.markPos) return -1;
  return static_cast<int>(it - paragraphs_.begin());
}

int StoryIndex::rowMarkAt(long pos) const {
  const size_t b = blockAt(pos);
  if (b >= blocks_.size()) return -1;
  const long rel = pos - blockStart(static_cast<int>(b));
  const auto first = rowMarks_.begin() + blocks_[b].firstRowMark;
  const auto last =
      rowMarks_.begin() + blockEnd(static_cast<int>(b), &Block::firstRowMark, rowMarks_.size());
  auto it = std::lower_bound(first, last, std::make_pair(rel, -1));
  return it != last && it->first == rel ? it->second : -1;
}

int StoryIndex::cellAt(long pos) const {
  const int p = paragraphAt(pos);
  if (p >= 0) return paragraphs_[p].info.cell;
  const int r = rowMarkAt(pos);
  if (r >= 0) {
    const int parent = tables_[rows_[r].table].parentCell;
    return parent;
  }
  // A cell without paragraphs: find it among the cells of the block holding the position.
  const size_t b = blockAt(pos);
  if (b >= blocks_.size()) return -1;
  const long rel = pos - blockStart(static_cast<int>(b));
  for (int i = blocks_[b].firstCell,
           n = blockEnd(static_cast<int>(b), &Block::firstCell, cells_.size());
       i < n; ++i) {
    const CellInfo& cell = cells_[static_cast<size_t>(i)].info;
    if (cell.start <= rel && rel < cell.end && cell.firstParagraph < 0) return i;
  }
  return -1;
}

int StoryIndex::tableAt(long pos) const {
  const int c = cellAt(pos);
  if (c >= 0) {
    // A row mark of a nested table lies inside the parent cell but belongs to the nested table.
    const int r = rowMarkAt(pos);
    return r >= 0 ? rows_[r].table : cells_[c].info.table;
  }
  const int r = rowMarkAt(pos);
  return r >= 0 ? rows_[r].table : -1;
}

pugi::xml_node StoryIndex::sectionPropertiesAt(long pos, pugi::xml_node body) const {
  auto it = std::lower_bound(sectionBreaks_.begin(), sectionBreaks_.end(), pos,
                             [&](const std::pair<int, pugi::xml_node>& s, long p) {
                               return info(paragraphs_[static_cast<size_t>(s.first)]).markPos < p;
                             });
  if (it != sectionBreaks_.end()) return it->second;
  // The last section's properties are the body's last child in every file Word writes.
  const pugi::xml_node last = body.last_child();
  return oxml::Is(last, w::sectPr) ? last : body.child(w::sectPr);
}

std::vector<int> StoryIndex::tablesInCell(int cell) const {
  std::vector<int> out;
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i].parentCell == cell) out.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace word
