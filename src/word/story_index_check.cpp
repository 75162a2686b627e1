// Comparing two indexes of the same story entry by entry, so that positions brought up to date
// after an edit can be held against a fresh reading of the XML. The description names the first
// field that differs and both values, which is what a developer needs to find the edit at fault.
#include <sstream>

#include "word/oxml/names.h"
#include "word/story_index.h"

namespace word {

namespace w = oxml::w;

namespace {

// Spells out the three mark characters so that a difference can be read on one line. Every other
// character is written as its UTF-8.
std::string Printable(QStringView text) {
  std::string out;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\r':
        out += "\\r";
        break;
      case 0x07:
        out += "\\a";
        break;
      case u'\f':
        out += "\\f";
        break;
      default:
        out += QString(c).toStdString();
    }
  }
  return out;
}

// `at` ends at the length of the common start, or at the shorter length when one text begins the
// other. Up to 30 characters are shown from 10 before it: a difference at 25 shows characters 15
// to 44 of both texts.
std::string TextDifference(const QString& kept, const QString& fresh) {
  qsizetype at = 0;
  while (at < kept.size() && at < fresh.size() && kept[at] == fresh[at]) ++at;
  const qsizetype from = std::max<qsizetype>(0, at - 10);
  std::ostringstream out;
  out << "text differs at " << at << " (length " << kept.size() << ", fresh " << fresh.size()
      << "): \"" << Printable(QStringView(kept).mid(from, 30)) << "\", fresh \""
      << Printable(QStringView(fresh).mid(from, 30)) << '"';
  return out.str();
}

// Collects the first difference: each check is skipped once one has been found.
class Differences {
 public:
  // Only the first difference is kept, and later calls return at once. T must support == and be
  // writable to a stream.
  template <class T>
  void field(const char* entry, size_t i, const char* name, const T& kept, const T& fresh) {
    if (!first_.empty() || kept == fresh) return;
    std::ostringstream out;
    out << entry << ' ' << i << ": " << name << ' ' << kept << ", fresh " << fresh;
    first_ = out.str();
  }
  // Nodes are compared as handles, so two nodes with the same name still differ. Only their
  // element names are printed.
  void node(const char* entry, size_t i, const char* name, pugi::xml_node kept,
            pugi::xml_node fresh) {
    if (!first_.empty() || kept == fresh) return;
    std::ostringstream out;
    out << entry << ' ' << i << ": " << name << " is another <" << kept.name() << "> node than <"
        << fresh.name() << "> of the fresh reading";
    first_ = out.str();
  }
  bool found() const { return !first_.empty(); }
  std::string take() { return std::move(first_); }

 private:
  std::string first_;
};

// The count is reported under index 0. If the counts differ, that is the difference, and no entry
// is compared. Otherwise pairs are compared until the first difference.
template <class List, class Compare>
void Entries(Differences& d, const char* entry, const List& kept, const List& fresh,
             Compare compare) {
  d.field(entry, 0, "count", kept.size(), fresh.size());
  for (size_t i = 0; i < kept.size() && i < fresh.size() && !d.found(); ++i) {
    compare(i, kept[i], fresh[i]);
  }
}

template <class T>
void List(Differences& d, const char* entry, std::span<const T> kept, std::span<const T> fresh) {
  Entries(d, entry, kept, fresh,
          [&](size_t i, const T& a, const T& b) { d.field(entry, i, "value", a, b); });
}

}  // namespace

// The texts are compared first, then block starts, entries, top-level tables, row marks, section
// breaks and node maps. The first difference found is returned.
std::string StoryIndex::differenceFrom(const StoryIndex& other) const {
  // Positions are compared as they are read, in the story, so the lengths of the blocks are
  // held against the fresh reading too.
  if (const QString kept = text(), fresh = other.text(); kept != fresh) {
    return TextDifference(kept, fresh);
  }
  Differences d;
  d.field("block", 0, "count", blocks_.size(), other.blocks_.size());
  for (size_t b = 0; b < blocks_.size() && b < other.blocks_.size() && !d.found(); ++b) {
    // The starts are read through prefix(), so the Fenwick tree is checked directly rather than
    // the cached starts_.
    d.field("block", b, "start", prefix(b), other.prefix(b));
  }
  // Entries are read through EntryList, so the comparison uses story positions. Entries stored
  // against different block starts agree when the sums agree.
  Entries(d, "paragraph", paragraphs(), other.paragraphs(),
          [&](size_t i, const ParagraphInfo& a, const ParagraphInfo& b) {
            d.node("paragraph", i, w::p, a.p, b.p);
            d.field("paragraph", i, "start", a.start, b.start);
            d.field("paragraph", i, "mark", a.markPos, b.markPos);
            d.field("paragraph", i, "cell", a.cell, b.cell);
            d.field("paragraph", i, "ends cell", a.endsCell, b.endsCell);
            d.field("paragraph", i, "ends section", a.endsSection, b.endsSection);
          });
  Entries(d, "cell", cells(), other.cells(), [&](size_t i, const CellInfo& a, const CellInfo& b) {
    d.node("cell", i, w::tc, a.tc, b.tc);
    d.field("cell", i, "start", a.start, b.start);
    d.field("cell", i, "end", a.end, b.end);
    d.field("cell", i, "table", a.table, b.table);
    d.field("cell", i, "row", a.row, b.row);
    d.field("cell", i, "row number", a.rowNumber, b.rowNumber);
    d.field("cell", i, "column", a.column, b.column);
    d.field("cell", i, "grid start", a.gridStart, b.gridStart);
    d.field("cell", i, "grid span", a.gridSpan, b.gridSpan);
    d.field("cell", i, "merge", static_cast<int>(a.merge), static_cast<int>(b.merge));
    d.field("cell", i, "first paragraph", a.firstParagraph, b.firstParagraph);
    d.field("cell", i, "last paragraph", a.lastParagraph, b.lastParagraph);
  });
  Entries(d, "row", rows(), other.rows(), [&](size_t i, const RowInfo& a, const RowInfo& b) {
    d.node("row", i, w::tr, a.tr, b.tr);
    d.field("row", i, "start", a.start, b.start);
    d.field("row", i, "end", a.end, b.end);
    d.field("row", i, "table", a.table, b.table);
    d.field("row", i, "number", a.number, b.number);
    // A difference here is reported with its index among the row's cells, not with the row's
    // index.
    List<int>(d, "row cells", a.cells, b.cells);
  });
  Entries(d, "table", tables(), other.tables(),
          [&](size_t i, const TableInfo& a, const TableInfo& b) {
            d.node("table", i, w::tbl, a.tbl, b.tbl);
            d.field("table", i, "start", a.start, b.start);
            d.field("table", i, "end", a.end, b.end);
            d.field("table", i, "parent cell", a.parentCell, b.parentCell);
            d.field("table", i, "nesting", a.nesting, b.nesting);
            d.field("table", i, "grid columns", a.gridColumns, b.gridColumns);
            List<int>(d, "table rows", a.rows, b.rows);
          });
  List<int>(d, "top-level table", topLevel_, other.topLevel_);
  // Row mark positions are stored relative to their block. They are meaningful here because the
  // block starts were compared above.
  Entries(d, "row mark", rowMarks_, other.rowMarks_, [&](size_t i, const auto& a, const auto& b) {
    d.field("row mark", i, "position in its block", a.first, b.first);
    d.field("row mark", i, "row", a.second, b.second);
  });
  Entries(d, "section break", sectionBreaks_, other.sectionBreaks_,
          [&](size_t i, const auto& a, const auto& b) {
            d.field("section break", i, "paragraph", a.first, b.first);
            d.node("section break", i, w::sectPr, a.second, b.second);
          });
  // The counts are compared first, then each of a's nodes is looked up in b. Equal counts together
  // with equal lookups for every node of a mean the maps agree.
  const auto sameMap = [&](const char* what, const NodeIndexMap& a, const NodeIndexMap& b) {
    d.field(what, 0, "count of nodes", a.size(), b.size());
    a.forEach([&](const void* node, int entry) {
      if (d.found()) return;
      d.field(what, static_cast<size_t>(entry), "looked up by its node as", entry, b.findKey(node));
    });
  };
  sameMap("paragraph", paragraphByNode_, other.paragraphByNode_);
  sameMap("table", tableByNode_, other.tableByNode_);
  sameMap("row", rowByNode_, other.rowByNode_);
  sameMap("cell", cellByNode_, other.cellByNode_);
  return d.take();
}

}  // namespace word
