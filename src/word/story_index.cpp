#include "word/story_index.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/table_properties.h"
#include "word/paragraph_text.h"

namespace word {

namespace w = oxml::w;

namespace {

bool Is(pugi::xml_node n, const char* name) {
  return std::strcmp(n.name(), name) == 0;
}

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

void StoryIndex::build(pugi::xml_node body) {
  text_.clear();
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
}

// Paragraphs and tables as Word shows them in the final view: through content controls, custom
// XML, tracked insertions and move destinations around blocks; not what a tracked deletion or
// move source holds, nor a paragraph joined away with its removed mark (GoneInFinalView).
void StoryIndex::blocks(pugi::xml_node container, int cell) {
  for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
    if (Is(c, w::p)) {
      if (!GoneInFinalView(c)) paragraph(c, cell);
    } else if (Is(c, w::tbl)) {
      table(c, cell);
    } else if (Is(c, w::sdt)) {
      blocks(c.child(w::sdtContent), cell);
    } else if (Is(c, w::customXml) || Is(c, w::ins) || Is(c, w::moveTo)) {
      blocks(c, cell);
    } else if (Is(c, "mc:AlternateContent")) {
      blocks(ChosenAlternative(c), cell);
    }
  }
}

void StoryIndex::paragraph(pugi::xml_node p, int cell) {
  ParagraphInfo info;
  info.p = p;
  info.start = length();
  info.cell = cell;
  text_ += ReadParagraph(p).text;
  info.markPos = length();
  const QChar mark = ParagraphMarkOf(p);
  info.endsSection = mark != QChar(u'\r');
  text_ += mark;
  if (info.endsSection && cell < 0)
    sectionBreaks_.emplace_back(info.markPos, oxml::ParagraphProperties::Of(p).sectionProperties());
  paragraphByNode_[p.internal_object()] = static_cast<int>(paragraphs_.size());
  paragraphs_.push_back(info);
}

void StoryIndex::table(pugi::xml_node tbl, int parentCell) {
  const int index = static_cast<int>(tables_.size());
  TableInfo info;
  info.tbl = tbl;
  info.start = length();
  info.parentCell = parentCell;
  info.nesting = parentCell < 0 ? 1 : tables_[cells_[parentCell].table].nesting + 1;
  tables_.push_back(info);
  tableByNode_[tbl.internal_object()] = index;
  if (parentCell < 0) topLevel_.push_back(index);
  int number = 0;
  for (pugi::xml_node tr : RowsOf(tbl)) row(tr, index, ++number);
  int grid = 0;
  grid = static_cast<int>(oxml::TableGrid::Of(tbl).columns().size());
  for (int r : tables_[index].rows) {
    for (int c : rows_[r].cells) grid = std::max(grid, cells_[c].gridStart + cells_[c].gridSpan);
  }
  tables_[index].gridColumns = grid;
  tables_[index].end = length();
}

void StoryIndex::row(pugi::xml_node tr, int table, int number) {
  const int index = static_cast<int>(rows_.size());
  RowInfo info;
  info.tr = tr;
  info.start = length();
  info.table = table;
  info.number = number;
  rows_.push_back(info);
  rowByNode_[tr.internal_object()] = index;
  tables_[table].rows.push_back(index);
  int column = 0;
  for (pugi::xml_node tc : CellsOf(tr)) cell(tc, table, index, ++column);
  rowMarks_.emplace_back(length(), index);
  text_ += QChar(0x07);
  rows_[index].end = length();
}

void StoryIndex::cell(pugi::xml_node tc, int table, int row, int column) {
  const int index = static_cast<int>(cells_.size());
  CellInfo info;
  info.tc = tc;
  info.start = length();
  info.table = table;
  info.row = row;
  info.rowNumber = rows_[row].number;
  info.column = column;
  const pugi::xml_node tr = rows_[row].tr;
  int gridStart = oxml::RowProperties::Of(tr).gridBefore();
  if (!rows_[row].cells.empty()) {
    const CellInfo& previous = cells_[rows_[row].cells.back()];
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
  cells_.push_back(info);
  cellByNode_[tc.internal_object()] = index;
  rows_[row].cells.push_back(index);

  const size_t firstParagraph = paragraphs_.size();
  blocks(tc, index);
  if (paragraphs_.size() == firstParagraph || text_.isEmpty() || paragraphs_.back().cell != index) {
    // A cell must end in a paragraph; a damaged one still gets its end-of-cell mark.
    text_ += QChar(0x07);
  } else {
    ParagraphInfo& last = paragraphs_.back();
    last.endsCell = true;
    text_[last.markPos] = QChar(0x07);
  }
  cells_[index].firstParagraph =
      paragraphs_.size() > firstParagraph ? static_cast<int>(firstParagraph) : -1;
  cells_[index].lastParagraph =
      paragraphs_.size() > firstParagraph ? static_cast<int>(paragraphs_.size() - 1) : -1;
  cells_[index].end = length();
}

void StoryIndex::paragraphTextsChanged(std::vector<std::pair<int, QString>> changes) {
  if (changes.empty()) return;
  std::sort(changes.begin(), changes.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  // A paragraph named twice changed once: its text is read after every edit of it.
  changes.erase(std::unique(changes.begin(), changes.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                changes.end());
  // Nothing before the first changed paragraph moves, so only what follows it is rewritten: the
  // text from there on, and where the length changed, the start of each such paragraph with the
  // sum of the differences up to and including it.
  const long from = paragraphs_[static_cast<size_t>(changes.front().first)].start;
  std::vector<long> at;
  std::vector<long> shift;
  int firstMoved = -1;
  QString tail;
  tail.reserve(text_.size() - from + 64);
  long copied = from;
  long total = 0;
  for (const auto& [paragraph, newText] : changes) {
    const ParagraphInfo& info = paragraphs_[static_cast<size_t>(paragraph)];
    tail += QStringView(text_).mid(copied, info.start - copied);
    tail += newText;
    copied = info.markPos;
    const long delta = static_cast<long>(newText.size()) - (info.markPos - info.start);
    if (delta == 0) continue;
    if (firstMoved < 0) firstMoved = paragraph;
    total += delta;
    at.push_back(info.start);
    shift.push_back(total);
  }
  tail += QStringView(text_).mid(copied);
  text_.truncate(from);
  text_ += tail;
  if (at.empty()) return;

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
  for (size_t i = static_cast<size_t>(firstMoved); i < paragraphs_.size(); ++i) {
    paragraphs_[i].start = moved(paragraphs_[i].start);
    paragraphs_[i].markPos = movedMark(paragraphs_[i].markPos);
  }
  // Entries are in document order by their start. Those starting at or after the first change
  // move; of those starting before it, only the cells, rows and tables that hold it change, at
  // their end.
  const auto moveTail = [&](auto& list) {
    auto it = std::lower_bound(list.begin(), list.end(), at.front(),
                               [](const auto& entry, long pos) { return entry.start < pos; });
    for (; it != list.end(); ++it) {
      it->start = moved(it->start);
      it->end = moved(it->end);
    }
  };
  moveTail(cells_);
  moveTail(rows_);
  moveTail(tables_);
  const auto moveHolder = [&](auto& entry) {
    if (entry.start < at.front()) entry.end = moved(entry.end);
  };
  for (int c = paragraphs_[static_cast<size_t>(firstMoved)].cell; c >= 0;) {
    CellInfo& cell = cells_[static_cast<size_t>(c)];
    moveHolder(cell);
    moveHolder(rows_[static_cast<size_t>(cell.row)]);
    TableInfo& table = tables_[static_cast<size_t>(cell.table)];
    moveHolder(table);
    c = table.parentCell;
  }
  auto mark =
      std::upper_bound(rowMarks_.begin(), rowMarks_.end(), std::make_pair(at.front(), INT_MAX));
  for (; mark != rowMarks_.end(); ++mark) mark->first = moved(mark->first);
  for (auto& sectionBreak : sectionBreaks_) sectionBreak.first = movedMark(sectionBreak.first);
}

int StoryIndex::paragraphAt(long pos) const {
  // Paragraph starts ascend with the index; the candidate is the last one starting at or before.
  auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), pos,
                             [](long p, const ParagraphInfo& info) { return p < info.start; });
  if (it == paragraphs_.begin()) return -1;
  --it;
  if (pos > it->markPos) return -1;
  return static_cast<int>(it - paragraphs_.begin());
}

int StoryIndex::rowMarkAt(long pos) const {
  auto it = std::lower_bound(rowMarks_.begin(), rowMarks_.end(), std::make_pair(pos, -1));
  return it != rowMarks_.end() && it->first == pos ? it->second : -1;
}

int StoryIndex::cellAt(long pos) const {
  const int p = paragraphAt(pos);
  if (p >= 0) return paragraphs_[p].cell;
  const int r = rowMarkAt(pos);
  if (r >= 0) {
    const int parent = tables_[rows_[r].table].parentCell;
    return parent;
  }
  // A cell without paragraphs: find it among the cells by position.
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].start <= pos && pos < cells_[i].end && cells_[i].firstParagraph < 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int StoryIndex::tableAt(long pos) const {
  const int c = cellAt(pos);
  if (c >= 0) {
    // A row mark of a nested table lies inside the parent cell but belongs to the nested table.
    const int r = rowMarkAt(pos);
    return r >= 0 ? rows_[r].table : cells_[c].table;
  }
  const int r = rowMarkAt(pos);
  return r >= 0 ? rows_[r].table : -1;
}

pugi::xml_node StoryIndex::sectionPropertiesAt(long pos, pugi::xml_node body) const {
  auto it = std::lower_bound(
      sectionBreaks_.begin(), sectionBreaks_.end(), pos,
      [](const std::pair<long, pugi::xml_node>& s, long p) { return s.first < p; });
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
