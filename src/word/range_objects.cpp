// Range and Selection: both are spans of the main story, and answer the same members through
// one template; they differ in where their bounds live (the range itself, or the window).
#include <algorithm>

#include "office/rejected.h"
#include "word/engine.h"
#include "word/inline_shapes.h"
#include "word/table_rules.h"

namespace word {

namespace {

template <class Base>
class SpanObject : public Base {
 public:
  explicit SpanObject(DocxDocument& doc) : doc_(&doc) {}

  long Start() override { return span().start(); }
  long End() override { return span().end(); }
  QString Text() override { return span().text(); }

  ow::TablesRef Tables() override {
    const StoryIndex& index = doc_->index();
    std::vector<pugi::xml_node> nodes;
    for (int t : span().tables()) nodes.push_back(index.tables()[t].tbl);
    return MakeTables(*doc_, std::move(nodes));
  }

  ow::CellsRef Cells() override {
    const StoryIndex& index = doc_->index();
    const Span s = span();
    const CellBlock block = s.block();
    if (block.table >= 0) return MakeCells(*doc_, CellNodes(index, block.cells));
    const int cell = index.cellAt(s.start());
    if (cell < 0) RejectNotInTable("Cells");
    return MakeCells(*doc_, {index.cells()[cell].tc});
  }

  ow::RowsRef Rows() override {
    const StoryIndex& index = doc_->index();
    const Span s = span();
    const CellBlock block = s.block();
    if (block.table >= 0) {
      return MakeRows(*doc_, index.tables()[block.table].tbl, block.firstRow, block.lastRow, false);
    }
    const int cell = index.cellAt(s.start());
    if (cell < 0) RejectNotInTable("Rows");
    const CellInfo& c = index.cells()[cell];
    return MakeRows(*doc_, index.tables()[c.table].tbl, c.rowNumber, c.rowNumber, false);
  }

  ow::ColumnsRef Columns() override {
    const StoryIndex& index = doc_->index();
    const Span s = span();
    const CellBlock block = s.block();
    int table = block.table;
    int first = block.gridFirst;
    int last = block.gridLast;
    if (table < 0) {
      const int cell = index.cellAt(s.start());
      if (cell < 0) RejectNotInTable("Columns");
      table = index.cells()[cell].table;
      first = index.cells()[cell].gridStart;
      last = first + index.cells()[cell].gridSpan - 1;
    }
    RequireUniformColumns(index, table, "Selection.Columns");
    return MakeColumns(*doc_, index.tables()[table].tbl, first, last);
  }

  ow::ParagraphsRef Paragraphs() override {
    const Span s = span();
    return MakeParagraphs(*doc_, s.start(), s.end());
  }

  ow::ParagraphFormatRef ParagraphFormat() override {
    return MakeParagraphFormat(*doc_, ParagraphNodes(doc_->index(), span().paragraphs()));
  }

  ow::FontRef Font() override {
    const Span s = span();
    return MakeFont(*doc_, s.start(), s.end());
  }

  ow::BordersRef Borders() override {
    const StoryIndex& index = doc_->index();
    const Span s = span();
    const CellBlock block = s.block();
    if (block.table >= 0) {
      return MakeCellBorders(*doc_, index.tables()[block.table].tbl, CellNodes(index, block.cells));
    }
    // Inside one cell (an insertion point, or text of the cell) the borders are the cell's.
    const int cell = index.cellAt(s.start());
    if (cell >= 0 && index.cellAt(std::max(s.start(), s.end() - 1)) == cell) {
      return MakeCellBorders(*doc_, index.tables()[index.cells()[cell].table].tbl,
                             {index.cells()[cell].tc});
    }
    return MakeParagraphBorders(*doc_, ParagraphNodes(index, s.paragraphs()));
  }

  bool IsCellBlock() override { return span().block().table >= 0; }

 protected:
  virtual Span span() = 0;
  DocxDocument* doc_;
};

class RangeObject : public SpanObject<ow::Range>, public std::enable_shared_from_this<RangeObject> {
 public:
  RangeObject(DocxDocument& doc, long start, long end)
      : SpanObject(doc), bounds_(doc.keepSpan(start, end)) {}

  void Select() override {
    const Span s = span();
    doc_->selectionStart = s.start();
    doc_->selectionEnd = s.end();
  }

  ow::FindRef Find() override;

  DocxDocument& document() { return *doc_; }
  void setBounds(long start, long end) {
    bounds_->start = start;
    bounds_->end = end;
  }

 protected:
  Span span() override { return Span(*doc_, bounds_->start, bounds_->end); }

 private:
  std::shared_ptr<KeptSpan> bounds_;  // moved by the document as its text changes
};

class RangeFindTarget : public FindTarget {
 public:
  explicit RangeFindTarget(std::shared_ptr<RangeObject> range) : range_(std::move(range)) {}
  Span scope() override { return Span(range_->document(), range_->Start(), range_->End()); }
  void found(long start, long end) override { range_->setBounds(start, end); }

 private:
  std::shared_ptr<RangeObject> range_;
};

ow::FindRef RangeObject::Find() {
  return MakeFind(*doc_, std::make_shared<RangeFindTarget>(shared_from_this()));
}

class SelectionFindTarget : public FindTarget {
 public:
  explicit SelectionFindTarget(DocxDocument& doc) : doc_(&doc) {}
  Span scope() override { return Span(*doc_, doc_->selectionStart, doc_->selectionEnd); }
  void found(long start, long end) override {
    doc_->selectionStart = start;
    doc_->selectionEnd = end;
  }

 private:
  DocxDocument* doc_;
};

class SelectionObject : public SpanObject<ow::Selection> {
 public:
  explicit SelectionObject(DocxDocument& doc) : SpanObject(doc) {}
  void Select() override {}
  ow::RangeRef Range() override {
    const Span s = span();
    return MakeRange(*doc_, s.start(), s.end());
  }
  ow::FindRef Find() override {
    return MakeFind(*doc_, std::make_shared<SelectionFindTarget>(*doc_));
  }
  void PasteAndFormat(int type) override { PasteCopiedRange(*doc_, type); }

 protected:
  Span span() override { return Span(*doc_, doc_->selectionStart, doc_->selectionEnd); }
};

}  // namespace

ow::RangeRef MakeRange(DocxDocument& doc, long start, long end) {
  return std::make_shared<RangeObject>(doc, start, end);
}

ow::SelectionRef MakeSelection(DocxDocument& doc) {
  return std::make_shared<SelectionObject>(doc);
}

std::vector<pugi::xml_node> CellNodes(const StoryIndex& index, std::span<const int> cells) {
  std::vector<pugi::xml_node> out;
  out.reserve(cells.size());
  for (int c : cells) out.push_back(index.cells()[c].tc);
  return out;
}

std::vector<pugi::xml_node> ParagraphNodes(const StoryIndex& index,
                                           const std::vector<int>& paragraphs) {
  std::vector<pugi::xml_node> out;
  out.reserve(paragraphs.size());
  for (int p : paragraphs) out.push_back(index.paragraphs()[p].p);
  return out;
}

}  // namespace word
