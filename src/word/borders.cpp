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

#include <cstring>
#include <functional>
#include <optional>

#include "office/rejected.h"
#include "office/variant.h"
#include "word/engine.h"
#include "word/xml_schema.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;

// WdLineStyle values and the w:val names of ST_Border, in Word's order.
const char* const kStyleNames[] = {"none",
                                   "single",
                                   "dotted",
                                   "dashSmallGap",
                                   "dashed",
                                   "dotDash",
                                   "dotDotDash",
                                   "double",
                                   "triple",
                                   "thinThickSmallGap",
                                   "thickThinSmallGap",
                                   "thinThickThinSmallGap",
                                   "thinThickMediumGap",
                                   "thickThinMediumGap",
                                   "thinThickThinMediumGap",
                                   "thinThickLargeGap",
                                   "thickThinLargeGap",
                                   "thinThickThinLargeGap",
                                   "wave",
                                   "doubleWave",
                                   "dashDotStroked",
                                   "threeDEmboss",
                                   "threeDEngrave",
                                   "outset",
                                   "inset"};
constexpr int kStyleCount = sizeof(kStyleNames) / sizeof(kStyleNames[0]);

int StyleFromXml(pugi::xml_node edge) {
  if (!edge) return ow::wdLineStyleNone;
  const char* v = edge.attribute("w:val").value();
  if (std::strcmp(v, "nil") == 0) return ow::wdLineStyleNone;
  for (int i = 0; i < kStyleCount; ++i) {
    if (std::strcmp(v, kStyleNames[i]) == 0) return i;
  }
  return ow::wdLineStyleSingle;  // art borders and other rarities show as a line
}

bool ValidWidth(int width) {
  for (int w : {2, 4, 6, 8, 12, 18, 24, 36, 48}) {
    if (w == width) return true;
  }
  return false;
}

struct Edge {
  const char* name;   // w:top ...
  const char* alias;  // w:start for w:left, w:end for w:right
};

Edge EdgeFor(const char* name) {
  if (std::strcmp(name, "w:left") == 0) return {"w:left", "w:start"};
  if (std::strcmp(name, "w:right") == 0) return {"w:right", "w:end"};
  return {name, name};
}

pugi::xml_node Find(pugi::xml_node group, const char* name) {
  const Edge e = EdgeFor(name);
  return FirstChildOf(group, {e.name, e.alias});
}

pugi::xml_node FindOrAdd(pugi::xml_node group, const char* name) {
  pugi::xml_node n = Find(group, name);
  return n ? n : GetOrAdd(group, name);
}

void WriteStyle(pugi::xml_node edge, int style, bool cellLevel) {
  SetAttr(edge, "w:val",
          style == ow::wdLineStyleNone ? (cellLevel ? "nil" : "none") : kStyleNames[style]);
  if (style != ow::wdLineStyleNone) {
    if (!edge.attribute("w:sz") || edge.attribute("w:sz").as_int() == 0) SetAttr(edge, "w:sz", 4L);
    if (!edge.attribute("w:space")) SetAttr(edge, "w:space", 0L);
    if (!edge.attribute("w:color")) SetAttr(edge, "w:color", "auto");
  }
}

struct LineValue {
  int style;
  int width;
  bool operator==(const LineValue& o) const { return style == o.style && width == o.width; }
};

LineValue ValueOf(pugi::xml_node edge) {
  const int style = StyleFromXml(edge);
  return {style, style == ow::wdLineStyleNone ? 0 : edge.attribute("w:sz").as_int(4)};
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

  // Which cell edges (w:top ...) a border type touches in the layout, per cell.
  static std::vector<std::pair<const Placed*, const char*>> Touched(const Layout& l, int which) {
    std::vector<std::pair<const Placed*, const char*>> out;
    for (const Placed& c : l.cells) {
      switch (which) {
        case ow::wdBorderTop:
          if (c.row == l.firstRow) out.emplace_back(&c, "w:top");
          break;
        case ow::wdBorderBottom:
          if (c.row == l.lastRow) out.emplace_back(&c, "w:bottom");
          break;
        case ow::wdBorderLeft:
          if (c.gridFirst == l.gridFirst) out.emplace_back(&c, "w:left");
          break;
        case ow::wdBorderRight:
          if (c.gridLast == l.gridLast) out.emplace_back(&c, "w:right");
          break;
        case ow::wdBorderHorizontal:
          if (c.row > l.firstRow) out.emplace_back(&c, "w:top");
          if (c.row < l.lastRow) out.emplace_back(&c, "w:bottom");
          break;
        case ow::wdBorderVertical:
          if (c.gridFirst > l.gridFirst) out.emplace_back(&c, "w:left");
          if (c.gridLast < l.gridLast) out.emplace_back(&c, "w:right");
          break;
        default:
          break;
      }
    }
    return out;
  }

  // The table-level element that draws a cell edge when the cell has none of its own.
  static const char* TableEdge(const Layout& l, const Placed& c, const char* edge) {
    if (std::strcmp(edge, "w:top") == 0) return c.row == 1 ? "w:top" : "w:insideH";
    if (std::strcmp(edge, "w:bottom") == 0) return c.row == l.tableRows ? "w:bottom" : "w:insideH";
    if (std::strcmp(edge, "w:left") == 0) return c.gridFirst == 0 ? "w:left" : "w:insideV";
    return c.gridLast >= l.tableGridLast ? "w:right" : "w:insideV";
  }

  // A row's exception borders (w:tblPrEx/w:tblBorders) replace the table's for that row. Word
  // draws them by the row's place in the table, as it does the table's own: w:top only on the
  // first row, w:bottom only on the last, w:insideH between rows. LibreOffice draws a row's w:top
  // and w:bottom on that row's own edges wherever it stands. When the whole table gets a line,
  // every exception edge that could draw it in either reading goes, so both show the table's
  // line; Word itself writes an exception only where a row differs from its table. The rest of
  // w:tblPrEx (cell margins, width, indent ...) stays.
  static void ClearRowExceptions(const Layout& l, int which) {
    const int count = static_cast<int>(l.rows.size());
    for (int i = 0; i < count; ++i) {
      pugi::xml_node exceptions = l.rows[static_cast<size_t>(i)].child("w:tblPrEx");
      pugi::xml_node borders = exceptions.child("w:tblBorders");
      if (!borders) continue;
      const bool first = i == 0;
      const bool last = i == count - 1;
      std::vector<const char*> names;
      switch (which) {
        case ow::wdBorderTop:
          if (first) names = {"w:top"};
          break;
        case ow::wdBorderBottom:
          if (last) names = {"w:bottom"};
          break;
        case ow::wdBorderLeft:
          names = {"w:left"};
          break;
        case ow::wdBorderRight:
          names = {"w:right"};
          break;
        case ow::wdBorderHorizontal:
          names = {"w:insideH"};
          if (!first) names.push_back("w:top");
          if (!last) names.push_back("w:bottom");
          break;
        default:
          names = {"w:insideV"};
          break;
      }
      for (const char* name : names) {
        const Edge e = EdgeFor(name);
        RemoveChildren(borders, e.name);
        RemoveChildren(borders, e.alias);
      }
      if (!borders.first_child()) exceptions.remove_child(borders);
      if (!exceptions.first_child()) exceptions.parent().remove_child(exceptions);
    }
  }

  pugi::xml_node effectiveEdge(const Layout& l, const Placed& c, const char* edge) {
    if (pugi::xml_node own = Find(c.tc.child("w:tcPr").child("w:tcBorders"), edge)) return own;
    const char* tableEdge = TableEdge(l, c, edge);
    if (pugi::xml_node ex = Find(c.tr.child("w:tblPrEx").child("w:tblBorders"), tableEdge))
      return ex;
    if (pugi::xml_node direct = Find(tbl_.child("w:tblPr").child("w:tblBorders"), tableEdge))
      return direct;
    const Edge e = EdgeFor(tableEdge);
    if (pugi::xml_node styled = doc_->styles().tableProperty(tbl_, "w:tblBorders", e.name))
      return styled;
    return doc_->styles().tableProperty(tbl_, "w:tblBorders", e.alias);
  }

  std::optional<LineValue> read(int which) {
    const Layout l = layout();
    std::optional<LineValue> value;
    for (const auto& [cell, edge] : Touched(l, which)) {
      const LineValue v = ValueOf(effectiveEdge(l, *cell, edge));
      if (value && !(*value == v)) return LineValue{ow::wdUndefined, ow::wdUndefined};
      value = v;
    }
    if (!value) {
      // No cell has such an edge (inner lines of a one-row table): the table's own setting, or
      // the rows' exceptions, which stand in for it in their rows.
      const char* name = which == ow::wdBorderHorizontal ? "w:insideH" : "w:insideV";
      pugi::xml_node e = Find(tbl_.child("w:tblPr").child("w:tblBorders"), name);
      if (!e) e = doc_->styles().tableProperty(tbl_, "w:tblBorders", name);
      for (pugi::xml_node tr : l.rows) {
        pugi::xml_node ex = Find(tr.child("w:tblPrEx").child("w:tblBorders"), name);
        const LineValue v = ValueOf(ex ? ex : e);
        if (value && !(*value == v)) return LineValue{ow::wdUndefined, ow::wdUndefined};
        value = v;
      }
      if (!value) value = ValueOf(e);
    }
    return value;
  }

  void write(int which, const std::function<void(pugi::xml_node, bool)>& set) {
    const Layout l = layout();
    if (l.wholeTable) {
      const char* name = which == ow::wdBorderTop          ? "w:top"
                         : which == ow::wdBorderBottom     ? "w:bottom"
                         : which == ow::wdBorderLeft       ? "w:left"
                         : which == ow::wdBorderRight      ? "w:right"
                         : which == ow::wdBorderHorizontal ? "w:insideH"
                                                           : "w:insideV";
      set(FindOrAdd(GetOrAdd(GetOrAdd(tbl_, "w:tblPr"), "w:tblBorders"), name), false);
      // Cell and row-exception borders on these edges would hide the table's: clear them. When
      // the table style draws cell edges of its own (a header row's rule, banding), those would
      // hide the table's too, so the cells get the line themselves.
      const bool styleDrawsCells = doc_->styles().tableStyleDrawsCellEdges(tbl_);
      for (const auto& [cell, edge] : Touched(l, which)) {
        const Edge e = EdgeFor(edge);
        if (styleDrawsCells) {
          set(FindOrAdd(GetOrAdd(GetOrAdd(cell->tc, "w:tcPr"), "w:tcBorders"), edge), true);
        } else {
          pugi::xml_node tcBorders = cell->tc.child("w:tcPr").child("w:tcBorders");
          RemoveChildren(tcBorders, e.name);
          RemoveChildren(tcBorders, e.alias);
        }
      }
      ClearRowExceptions(l, which);
    } else {
      for (const auto& [cell, edge] : Touched(l, which)) {
        set(FindOrAdd(GetOrAdd(GetOrAdd(cell->tc, "w:tcPr"), "w:tcBorders"), edge), true);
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

  static const char* Name(int which) {
    switch (which) {
      case ow::wdBorderTop:
        return "w:top";
      case ow::wdBorderBottom:
        return "w:bottom";
      case ow::wdBorderLeft:
        return "w:left";
      case ow::wdBorderRight:
        return "w:right";
      case ow::wdBorderHorizontal:
        return "w:between";
      default:
        return nullptr;
    }
  }

  std::optional<LineValue> read(int which) {
    const char* name = Name(which);
    if (name == nullptr) return LineValue{ow::wdLineStyleNone, 0};
    std::optional<LineValue> value;
    for (pugi::xml_node p : paragraphs_) {
      const LineValue v = ValueOf(Find(doc_->styles().paragraphProperty(p, "w:pBdr"), name));
      if (value && !(*value == v)) return LineValue{ow::wdUndefined, ow::wdUndefined};
      value = v;
    }
    return value.value_or(LineValue{ow::wdLineStyleNone, 0});
  }

  void write(int which, const std::function<void(pugi::xml_node, bool)>& set) {
    const char* name = Name(which);
    if (name == nullptr) {
      reject(RejectCode::NotSupported, "Borders.Item",
             QStringLiteral("This border does not apply to paragraphs."));
    }
    for (pugi::xml_node p : paragraphs_) {
      set(FindOrAdd(GetOrAdd(GetOrAdd(p, "w:pPr"), "w:pBdr"), name), false);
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
    if (style < 0 || style >= kStyleCount) {
      reject(RejectCode::ValueOutOfRange, "Border.LineStyle", QStringLiteral("Value out of range"));
    }
    target_->write(which_, [style](pugi::xml_node edge, bool cellLevel) {
      WriteStyle(edge, style, cellLevel);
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
    target_->write(which_, [width](pugi::xml_node edge, bool) {
      if (StyleFromXml(edge) != ow::wdLineStyleNone)
        SetAttr(edge, "w:sz", static_cast<long>(width));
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
