// Borders of a table, a block of cells, or paragraphs.
//
// Word's rules we follow:
// - Borders written to a selection that covers a whole table set the table's own borders
//   (w:tblBorders); cell borders on the same edges, which would hide them, are cleared, or, where
//   the table style draws cell edges of its own, set to the same line. Rows that carry borders of
//   their own (table property exceptions, w:tblPrEx/w:tblBorders, which WPS writes on every row)
//   lose those edges too, so the table's line shows on every row.
// - Borders of a block of cells set those cells' edges (w:tcBorders).
// - Reading an edge of a selection whose cells disagree gives wdUndefined (9999999).
// - A line width is refused for an edge that has no line (its width would show nowhere).
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "office/rejected.h"
#include "office/variant.h"
#include "word/engine.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/table_properties.h"
#include "word/oxml/tokens.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;
using oxml::Border;
using oxml::BorderEdge;
using oxml::BorderGroup;
using oxml::CellProperties;
using oxml::TableProperties;
using oxml::TablePropertyExceptions;

bool ValidWidth(int width) {
  for (int w : {2, 4, 6, 8, 12, 18, 24, 36, 48}) {
    if (w == width) return true;
  }
  return false;
}

struct LineValue {
  int style;
  int width;  // eighths of a point, as Word's LineWidth
  bool operator==(const LineValue& o) const { return style == o.style && width == o.width; }
};

LineValue ValueOf(const Border& edge) {
  return {edge.lineStyle(), static_cast<int>(edge.width().count())};
}

// The table-level edge a selection-wide border type sets.
BorderEdge TableEdgeOf(int which) {
  return oxml::EdgeOfBorderType(which).value_or(BorderEdge::InsideV);
}

// ---- cells and tables -------------------------------------------------------------------------

class CellBordersTarget {
 public:
  CellBordersTarget(DocxDocument& doc, pugi::xml_node tbl, std::vector<pugi::xml_node> cells)
      : doc_(&doc), tbl_(tbl), cells_(std::move(cells)) {}

  DocxDocument& doc() { return *doc_; }

  // The cells of the target with their place in the table.
  struct Placed {
    pugi::xml_node tc;
    pugi::xml_node tr;
    int row;        // 1-based
    int gridFirst;  // 0-based
    int gridLast;
  };
  struct Layout {
    std::vector<Placed> cells;
    int firstRow, lastRow, gridFirst, gridLast;
    int tableRows, tableGridLast;
    bool wholeTable;
    std::vector<pugi::xml_node> rows;  // every w:tr of the table, in order
  };

  Layout layout() {
    const StoryIndex& index = doc_->index();
    const int t = index.tableOf(tbl_);
    if (t < 0)
      reject(RejectCode::NoSuchMember, "Borders", QStringLiteral("The table was deleted."));
    Layout out{{},
               1 << 30,
               0,
               1 << 30,
               0,
               static_cast<int>(index.tables()[t].rows.size()),
               index.tables()[t].gridColumns - 1,
               false,
               {}};
    size_t all = 0;
    for (int r : index.tables()[t].rows) {
      all += index.rows()[r].cells.size();
      out.rows.push_back(index.rows()[r].tr);
    }
    for (pugi::xml_node tc : cells_) {
      const int c = index.cellOf(tc);
      if (c < 0) continue;
      const CellInfo& info = index.cells()[c];
      Placed placed{tc, index.rows()[info.row].tr, info.rowNumber, info.gridStart,
                    info.gridStart + info.gridSpan - 1};
      out.firstRow = std::min(out.firstRow, placed.row);
      out.lastRow = std::max(out.lastRow, placed.row);
      out.gridFirst = std::min(out.gridFirst, placed.gridFirst);
      out.gridLast = std::max(out.gridLast, placed.gridLast);
      out.cells.push_back(placed);
    }
    out.wholeTable = !out.cells.empty() && out.cells.size() == all;
    out.tableGridLast = std::max(out.tableGridLast, out.gridLast);
    return out;
  }

  // Which cell edges (top, left, bottom, right) a border type touches in the layout, per cell.
  static std::vector<std::pair<const Placed*, BorderEdge>> Touched(const Layout& l, int which) {
    std::vector<std::pair<const Placed*, BorderEdge>> out;
    for (const Placed& c : l.cells) {
      switch (which) {
        case ow::wdBorderTop:
          if (c.row == l.firstRow) out.emplace_back(&c, BorderEdge::Top);
          break;
        case ow::wdBorderBottom:
          if (c.row == l.lastRow) out.emplace_back(&c, BorderEdge::Bottom);
          break;
        case ow::wdBorderLeft:
          if (c.gridFirst == l.gridFirst) out.emplace_back(&c, BorderEdge::Left);
          break;
        case ow::wdBorderRight:
          if (c.gridLast == l.gridLast) out.emplace_back(&c, BorderEdge::Right);
          break;
        case ow::wdBorderHorizontal:
          if (c.row > l.firstRow) out.emplace_back(&c, BorderEdge::Top);
          if (c.row < l.lastRow) out.emplace_back(&c, BorderEdge::Bottom);
          break;
        case ow::wdBorderVertical:
          if (c.gridFirst > l.gridFirst) out.emplace_back(&c, BorderEdge::Left);
          if (c.gridLast < l.gridLast) out.emplace_back(&c, BorderEdge::Right);
          break;
        default:
          break;
      }
    }
    return out;
  }

  // The table-level edge that draws a cell edge when the cell has none of its own.
  static BorderEdge TableEdge(const Layout& l, const Placed& c, BorderEdge edge) {
    switch (edge) {
      case BorderEdge::Top:
        return c.row == 1 ? BorderEdge::Top : BorderEdge::InsideH;
      case BorderEdge::Bottom:
        return c.row == l.tableRows ? BorderEdge::Bottom : BorderEdge::InsideH;
      case BorderEdge::Left:
        return c.gridFirst == 0 ? BorderEdge::Left : BorderEdge::InsideV;
      default:
        return c.gridLast >= l.tableGridLast ? BorderEdge::Right : BorderEdge::InsideV;
    }
  }

  // A row's exception borders (w:tblPrEx/w:tblBorders) replace the table's for that row. Word
  // draws them by the row's place in the table, as it does the table's own: the top edge only on
  // the first row, the bottom only on the last, the inside horizontal between rows. LibreOffice
  // draws a row's top and bottom on that row's own edges wherever it stands. When the whole table
  // gets a line, every exception edge that could draw it in either reading goes, so both show the
  // table's line; Word itself writes an exception only where a row differs from its table. The
  // rest of the exceptions (cell margins, width, indent ...) stays.
  static void ClearRowExceptions(const Layout& l, int which) {
    const int count = static_cast<int>(l.rows.size());
    for (int i = 0; i < count; ++i) {
      const TablePropertyExceptions exceptions =
          TablePropertyExceptions::Of(l.rows[static_cast<size_t>(i)]);
      const BorderGroup borders = exceptions.borders();
      if (!borders) continue;
      const bool first = i == 0;
      const bool last = i == count - 1;
      std::vector<BorderEdge> edges;
      switch (which) {
        case ow::wdBorderTop:
          if (first) edges = {BorderEdge::Top};
          break;
        case ow::wdBorderBottom:
          if (last) edges = {BorderEdge::Bottom};
          break;
        case ow::wdBorderLeft:
          edges = {BorderEdge::Left};
          break;
        case ow::wdBorderRight:
          edges = {BorderEdge::Right};
          break;
        case ow::wdBorderHorizontal:
          edges = {BorderEdge::InsideH};
          if (!first) edges.push_back(BorderEdge::Top);
          if (!last) edges.push_back(BorderEdge::Bottom);
          break;
        default:
          edges = {BorderEdge::InsideV};
          break;
      }
      for (BorderEdge edge : edges) borders.removeEdge(edge);
      exceptions.removeIfEmpty();
    }
  }

  // The table's edge as its own borders set it, else as its style chain does.
  Border tableEdge(BorderEdge edge) const {
    for (pugi::xml_node tblPr : doc_->styles().tablePropertiesChain(tbl_)) {
      if (const Border b = TableProperties(tblPr).borders().edge(edge)) return b;
    }
    return {};
  }

  // The table's edges as tableEdge reads them, each looked up once for all the cells of a read
  // (the style chain is the same for every cell).
  class TableEdges {
   public:
    explicit TableEdges(const CellBordersTarget& target) : target_(&target) {}
    Border operator()(BorderEdge edge) {
      const auto i = static_cast<size_t>(edge);
      if (!known_[i]) {
        edges_[i] = target_->tableEdge(edge);
        known_[i] = true;
      }
      return edges_[i];
    }

   private:
    const CellBordersTarget* target_;
    std::array<Border, 7> edges_{};
    std::array<bool, 7> known_{};
  };

  static Border EffectiveEdge(const Layout& l, const Placed& c, BorderEdge edge,
                              TableEdges& tableEdges) {
    if (const Border own = CellProperties::Of(c.tc).borders().edge(edge)) return own;
    const BorderEdge table = TableEdge(l, c, edge);
    if (const Border ex = TablePropertyExceptions::Of(c.tr).borders().edge(table)) return ex;
    return tableEdges(table);
  }

  std::optional<LineValue> read(int which) {
    const Layout l = layout();
    TableEdges tableEdges(*this);
    std::optional<LineValue> value;
    for (const auto& [cell, edge] : Touched(l, which)) {
      const LineValue v = ValueOf(EffectiveEdge(l, *cell, edge, tableEdges));
      if (value && !(*value == v)) return LineValue{ow::wdUndefined, ow::wdUndefined};
      value = v;
    }
    if (!value) {
      // No cell has such an edge (inner lines of a one-row table): the table's own setting, or
      // the rows' exceptions, which stand in for it in their rows.
      const BorderEdge inside =
          which == ow::wdBorderHorizontal ? BorderEdge::InsideH : BorderEdge::InsideV;
      const Border e = tableEdge(inside);
      for (pugi::xml_node tr : l.rows) {
        const Border ex = TablePropertyExceptions::Of(tr).borders().edge(inside);
        const LineValue v = ValueOf(ex ? ex : e);
        if (value && !(*value == v)) return LineValue{ow::wdUndefined, ow::wdUndefined};
        value = v;
      }
      if (!value) value = ValueOf(e);
    }
    return value;
  }

  void write(int which, const std::function<void(const Border&, bool)>& set) {
    const Layout l = layout();
    if (l.wholeTable) {
      set(TableProperties::AddTo(tbl_).addBorders().addEdge(TableEdgeOf(which)), false);
      // Cell and row-exception borders on these edges would hide the table's: clear them. When
      // the table style draws cell edges of its own (a header row's rule, banding), those would
      // hide the table's too, so the cells get the line themselves.
      const bool styleDrawsCells = doc_->styles().tableStyleDrawsCellEdges(tbl_);
      for (const auto& [cell, edge] : Touched(l, which)) {
        if (styleDrawsCells) {
          set(CellProperties::AddTo(cell->tc).addBorders().addEdge(edge), true);
        } else {
          CellProperties::Of(cell->tc).borders().removeEdge(edge);
        }
      }
      ClearRowExceptions(l, which);
    } else {
      for (const auto& [cell, edge] : Touched(l, which)) {
        set(CellProperties::AddTo(cell->tc).addBorders().addEdge(edge), true);
      }
    }
    doc_->formattingChanged();
  }

 private:
  DocxDocument* doc_;
  pugi::xml_node tbl_;
  std::vector<pugi::xml_node> cells_;
};

// ---- paragraphs -------------------------------------------------------------------------------

class ParagraphBordersTarget {
 public:
  ParagraphBordersTarget(DocxDocument& doc, std::vector<pugi::xml_node> paragraphs)
      : doc_(&doc), paragraphs_(std::move(paragraphs)) {}

  // The paragraph edge of a border type; the inside horizontal border is the line between
  // paragraphs. Paragraphs have no inside vertical border.
  static std::optional<BorderEdge> EdgeOf(int which) {
    if (which == ow::wdBorderHorizontal) return BorderEdge::Between;
    if (which == ow::wdBorderVertical) return std::nullopt;
    return oxml::EdgeOfBorderType(which);
  }

  std::optional<LineValue> read(int which) {
    const auto edge = EdgeOf(which);
    if (!edge) return LineValue{ow::wdLineStyleNone, 0};
    std::optional<LineValue> value;
    for (pugi::xml_node p : paragraphs_) {
      const BorderGroup group(doc_->styles().paragraphProperty(p, oxml::w::pBdr));
      const LineValue v = ValueOf(group.edge(*edge));
      if (value && !(*value == v)) return LineValue{ow::wdUndefined, ow::wdUndefined};
      value = v;
    }
    return value.value_or(LineValue{ow::wdLineStyleNone, 0});
  }

  void write(int which, const std::function<void(const Border&, bool)>& set) {
    const auto edge = EdgeOf(which);
    if (!edge) {
      reject(RejectCode::NotSupported, "Borders.Item",
             QStringLiteral("This border does not apply to paragraphs."));
    }
    for (pugi::xml_node p : paragraphs_) {
      set(oxml::ParagraphProperties::AddTo(p).addBorders().addEdge(*edge), false);
    }
    doc_->formattingChanged();
  }

 private:
  DocxDocument* doc_;
  std::vector<pugi::xml_node> paragraphs_;
};

template <class Target>
class BorderObject : public ow::Border {
 public:
  BorderObject(std::shared_ptr<Target> target, int which)
      : target_(std::move(target)), which_(which) {}

  int LineStyle() override { return target_->read(which_)->style; }
  void SetLineStyle(const QVariant& value) override {
    const int style = office::VariantToInt(value, "Border.LineStyle");
    if (style < 0 || style >= oxml::LineStyleCount()) {
      reject(RejectCode::ValueOutOfRange, "Border.LineStyle", QStringLiteral("Value out of range"));
    }
    target_->write(which_, [style](const oxml::Border& edge, bool cellLevel) {
      edge.setLineStyle(style, cellLevel);
    });
  }
  int LineWidth() override { return target_->read(which_)->width; }
  void SetLineWidth(const QVariant& value) override {
    const int width = office::VariantToInt(value, "Border.LineWidth");
    if (!ValidWidth(width)) {
      reject(RejectCode::ValueOutOfRange, "Border.LineWidth", QStringLiteral("Value out of range"));
    }
    const int style = LineStyle();
    if (style == ow::wdLineStyleNone) {
      reject(RejectCode::NotSupported, "Border.LineWidth",
             QStringLiteral("The border has no line; set a line style first."));
    }
    target_->write(which_, [width](const oxml::Border& edge, bool) {
      if (edge.hasLine()) edge.setWidth(oxml::EighthPoints(width));
    });
  }

 private:
  std::shared_ptr<Target> target_;
  int which_;
};

template <class Target>
class BordersObject : public ow::Borders {
 public:
  explicit BordersObject(std::shared_ptr<Target> target) : target_(std::move(target)) {}
  ow::BorderRef Item(int which) override {
    if (which < ow::wdBorderVertical || which > ow::wdBorderTop) {
      reject(RejectCode::NoSuchMember, "Borders.Item",
             QStringLiteral("The requested member of the collection does not exist."));
    }
    return std::make_shared<BorderObject<Target>>(target_, which);
  }

 private:
  std::shared_ptr<Target> target_;
};

}  // namespace

ow::BordersRef MakeCellBorders(DocxDocument& doc, pugi::xml_node tbl,
                               std::vector<pugi::xml_node> cells) {
  return std::make_shared<BordersObject<CellBordersTarget>>(
      std::make_shared<CellBordersTarget>(doc, tbl, std::move(cells)));
}

ow::BordersRef MakeParagraphBorders(DocxDocument& doc, std::vector<pugi::xml_node> paragraphs) {
  return std::make_shared<BordersObject<ParagraphBordersTarget>>(
      std::make_shared<ParagraphBordersTarget>(doc, std::move(paragraphs)));
}

}  // namespace word
