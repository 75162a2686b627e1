// Tables, rows, columns and cells of the embedded Word.
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "office/rejected.h"
#include "office/units.h"
#include "word/engine.h"
#include "word/oxml/names.h"
#include "word/oxml/table_properties.h"
#include "word/table_geometry.h"
#include "word/table_rules.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;
using oxml::BorderEdge;
using oxml::CellProperties;
using oxml::RowProperties;
using oxml::TableProperties;
using oxml::Twips;

[[noreturn]] void NoSuchMember(const char* member) {
  reject(RejectCode::NoSuchMember, member,
         QStringLiteral("The requested member of the collection does not exist."));
}

void RequireRange(bool ok, const char* member) {
  if (!ok) reject(RejectCode::ValueOutOfRange, member, QStringLiteral("Value out of range"));
}

int TableIndex(DocxDocument& doc, pugi::xml_node tbl) {
  const int t = doc.index().tableOf(tbl);
  if (t < 0) reject(RejectCode::NoSuchMember, "Table", QStringLiteral("The table was deleted."));
  return t;
}

// ---- cell margins and padding -------------------------------------------------------------

void SetMargin(const oxml::MarginGroup& group, BorderEdge side, double points, const char* member) {
  RequireRange(points >= 0 && points <= 1584, member);
  group.setSide(side, Twips::FromPoints(points));
}

// A cell's own margin, else the table's through its style chain, else Word's defaults: 0 top and
// bottom, 0.19 cm (108 twips) left and right.
double MarginOf(DocxDocument& doc, pugi::xml_node tbl, pugi::xml_node tc, BorderEdge side) {
  if (const auto own = CellProperties::Of(tc).margins().side(side)) return own->points();
  for (pugi::xml_node tblPr : doc.styles().tablePropertiesChain(tbl)) {
    if (const auto v = TableProperties(tblPr).cellMargins().side(side)) return v->points();
  }
  return side == BorderEdge::Left || side == BorderEdge::Right ? 5.4 : 0.0;
}

void RequireVerticalAlignment(int alignment, const char* member) {
  RequireRange(oxml::VerticalAlignmentToken(alignment) != nullptr, member);
}

void SetVAlign(DocxDocument& doc, pugi::xml_node tc, int alignment) {
  RequireVerticalAlignment(alignment, "VerticalAlignment");
  CellProperties::AddTo(tc).setVerticalAlignment(alignment);
  doc.formattingChanged();
}

// ---- Cell / Cells ----------------------------------------------------------------------------

class CellObject : public ow::Cell {
 public:
  CellObject(DocxDocument& doc, pugi::xml_node tc) : doc_(&doc), tc_(tc) {}

  ow::RangeRef Range() override {
    const CellInfo& c = info();
    return MakeRange(*doc_, c.start, c.end);
  }
  void Select() override {
    const CellInfo& c = info();
    doc_->selectionStart = c.start;
    doc_->selectionEnd = c.end;
  }
  int RowIndex() override { return info().rowNumber; }
  int ColumnIndex() override { return info().column; }
  double RightPadding() override {
    return MarginOf(*doc_, doc_->index().tables()[info().table].tbl, tc_, BorderEdge::Right);
  }
  void SetRightPadding(double points) override {
    info();
    SetMargin(CellProperties::AddTo(tc_).addMargins(), BorderEdge::Right, points,
              "Cell.RightPadding");
    doc_->formattingChanged();
  }
  int VerticalAlignment() override { return CellProperties::Of(tc_).verticalAlignment(); }
  void SetVerticalAlignment(int alignment) override { SetVAlign(*doc_, tc_, alignment); }

 private:
  CellInfo info() {
    const int c = doc_->index().cellOf(tc_);
    if (c < 0) reject(RejectCode::NoSuchMember, "Cell", QStringLiteral("The cell was deleted."));
    return doc_->index().cells()[c];
  }
  DocxDocument* doc_;
  pugi::xml_node tc_;
};

class CellsObject : public ow::Cells {
 public:
  CellsObject(DocxDocument& doc, std::vector<pugi::xml_node> cells)
      : doc_(&doc), cells_(std::move(cells)) {}
  int Count() override { return static_cast<int>(cells_.size()); }
  ow::CellRef Item(int index) override {
    if (index < 1 || index > Count()) NoSuchMember("Cells.Item");
    return MakeCell(*doc_, cells_[index - 1]);
  }
  int VerticalAlignment() override {
    int value = -1;
    for (pugi::xml_node tc : cells_) {
      const int v = CellProperties::Of(tc).verticalAlignment();
      if (value >= 0 && v != value) return ow::wdUndefined;
      value = v;
    }
    return value < 0 ? ow::wdCellAlignVerticalTop : value;
  }
  void SetVerticalAlignment(int alignment) override {
    RequireVerticalAlignment(alignment, "Cells.VerticalAlignment");
    for (pugi::xml_node tc : cells_) SetVAlign(*doc_, tc, alignment);
  }

 private:
  DocxDocument* doc_;
  std::vector<pugi::xml_node> cells_;
};

// ---- Rows / Row ------------------------------------------------------------------------------

// Deleting rows that cut through a vertically merged cell is refused, as Word refuses to split
// the merged cell's content.
void RequireWholeMerges(const StoryIndex& index, int table, int first, int last) {
  const auto& rows = index.tables()[table].rows;
  const auto continues = [&](int rowNumber, int gridStart) {
    if (rowNumber < 1 || rowNumber > static_cast<int>(rows.size())) return false;
    for (int c : index.rows()[rows[rowNumber - 1]].cells) {
      const CellInfo& cell = index.cells()[c];
      if (cell.gridStart == gridStart) return cell.merge == CellInfo::Merge::Continue;
    }
    return false;
  };
  for (int c : index.rows()[rows[first - 1]].cells) {
    if (index.cells()[c].merge == CellInfo::Merge::Continue) {
      reject(RejectCode::CannotDelete, "Rows.Delete",
             QStringLiteral("Cannot delete rows that cut through a vertically merged cell."));
    }
  }
  for (int c : index.rows()[rows[last - 1]].cells) {
    if (index.cells()[c].merge != CellInfo::Merge::None &&
        continues(last + 1, index.cells()[c].gridStart)) {
      reject(RejectCode::CannotDelete, "Rows.Delete",
             QStringLiteral("Cannot delete rows that cut through a vertically merged cell."));
    }
  }
}

void DeleteRows(DocxDocument& doc, pugi::xml_node tbl, int first, int last) {
  const StoryIndex& index = doc.index();
  const int t = TableIndex(doc, tbl);
  const auto& rows = index.tables()[t].rows;
  RequireWholeMerges(index, t, first, last);
  if (first == 1 && last == static_cast<int>(rows.size())) {
    // Deleting every row deletes the table, leaving the paragraph that follows it.
    tbl.parent().remove_child(tbl);
  } else {
    std::vector<pugi::xml_node> doomed;
    for (int n = first; n <= last; ++n) doomed.push_back(index.rows()[rows[n - 1]].tr);
    for (pugi::xml_node tr : doomed) tr.parent().remove_child(tr);
  }
  doc.positionsChanged();
}

class RowsObject : public ow::Rows {
 public:
  RowsObject(DocxDocument& doc, pugi::xml_node tbl, int first, int last, bool whole)
      : doc_(&doc), tbl_(tbl), first_(first), last_(last), whole_(whole) {}

  int Count() override {
    if (whole_)
      return static_cast<int>(doc_->index().tables()[TableIndex(*doc_, tbl_)].rows.size());
    return last_ - first_ + 1;
  }
  ow::RowRef Item(int index) override {
    const StoryIndex& idx = doc_->index();
    const int t = TableIndex(*doc_, tbl_);
    if (whole_) RequireIndividualRows(idx, t, "Rows.Item");
    if (index < 1 || index > Count()) NoSuchMember("Rows.Item");
    return MakeRow(*doc_, idx.rows()[idx.tables()[t].rows[first() + index - 2]].tr);
  }
  void Select() override {
    const auto [start, end] = bounds();
    doc_->selectionStart = start;
    doc_->selectionEnd = end;
  }
  void Delete() override { DeleteRows(*doc_, tbl_, first(), last()); }

  int HeightRule() override {
    return common([](pugi::xml_node tr) {
      // A row without a height is sized to its contents.
      const RowProperties trPr = RowProperties::Of(tr);
      return trPr.height() ? trPr.heightRule() : static_cast<int>(ow::wdRowHeightAuto);
    });
  }
  void SetHeightRule(int rule) override {
    RequireRange(rule >= 0 && rule <= 2, "Rows.HeightRule");
    for (pugi::xml_node tr : nodes()) RowProperties::AddTo(tr).setHeightRule(rule);
    doc_->formattingChanged();
  }
  double Height() override {
    const int twips = common([](pugi::xml_node tr) {
      return static_cast<int>(RowProperties::Of(tr).height().value_or(Twips(0)).rounded());
    });
    return twips == ow::wdUndefined ? ow::wdUndefined : Twips(twips).points();
  }
  void SetHeight(double points) override {
    RequireRange(points >= 0 && points <= 1584, "Rows.Height");
    for (pugi::xml_node tr : nodes()) RowProperties::AddTo(tr).setHeight(Twips::FromPoints(points));
    doc_->formattingChanged();
  }
  bool HeadingFormat() override {
    for (pugi::xml_node tr : nodes()) {
      if (!RowProperties::Of(tr).isHeader()) return false;
    }
    return true;
  }
  void SetHeadingFormat(bool on) override {
    for (pugi::xml_node tr : nodes()) {
      (on ? RowProperties::AddTo(tr) : RowProperties::Of(tr)).setHeader(on);
    }
    doc_->formattingChanged();
  }
  double LeftIndent() override {
    return Twips(TableProperties::Of(tbl_).indent().count()).points();
  }
  void SetLeftIndent(double points) override {
    RequireRange(std::fabs(points) <= 1584, "Rows.LeftIndent");
    TableProperties::AddTo(tbl_).addIndent().setTwips(Twips::FromPoints(points));
    doc_->formattingChanged();
  }

 private:
  int first() const { return whole_ ? 1 : first_; }
  int last() { return whole_ ? Count() : last_; }

  std::vector<pugi::xml_node> nodes() {
    const StoryIndex& idx = doc_->index();
    const auto& rows = idx.tables()[TableIndex(*doc_, tbl_)].rows;
    std::vector<pugi::xml_node> out;
    for (int n = first(); n <= last() && n <= static_cast<int>(rows.size()); ++n) {
      out.push_back(idx.rows()[rows[n - 1]].tr);
    }
    return out;
  }
  std::pair<long, long> bounds() {
    const StoryIndex& idx = doc_->index();
    const auto& rows = idx.tables()[TableIndex(*doc_, tbl_)].rows;
    return {idx.rows()[rows[first() - 1]].start, idx.rows()[rows[last() - 1]].end};
  }
  template <class Read>
  int common(Read read) {
    int value = 0;
    bool any = false;
    for (pugi::xml_node tr : nodes()) {
      const int v = read(tr);
      if (any && v != value) return ow::wdUndefined;
      value = v;
      any = true;
    }
    return value;
  }

  DocxDocument* doc_;
  pugi::xml_node tbl_;
  int first_;
  int last_;
  bool whole_;
};

class RowObject : public ow::Row {
 public:
  RowObject(DocxDocument& doc, pugi::xml_node tr) : doc_(&doc), tr_(tr) {}
  ow::RangeRef Range() override {
    const RowInfo& r = info();
    return MakeRange(*doc_, r.start, r.end);
  }
  ow::CellsRef Cells() override { return MakeCells(*doc_, CellNodes(doc_->index(), info().cells)); }
  void Select() override {
    const RowInfo& r = info();
    doc_->selectionStart = r.start;
    doc_->selectionEnd = r.end;
  }
  void Delete() override {
    const RowInfo& r = info();
    DeleteRows(*doc_, doc_->index().tables()[r.table].tbl, r.number, r.number);
  }
  int Index() override { return info().number; }

 private:
  RowInfo info() {
    const int r = doc_->index().rowOf(tr_);
    if (r < 0) reject(RejectCode::NoSuchMember, "Row", QStringLiteral("The row was deleted."));
    return doc_->index().rows()[r];
  }
  DocxDocument* doc_;
  pugi::xml_node tr_;
};

// ---- Columns / Column ------------------------------------------------------------------------

class ColumnObject : public ow::Column {
 public:
  ColumnObject(DocxDocument& doc, pugi::xml_node tbl, int gridStart)
      : doc_(&doc), tbl_(tbl), gridStart_(gridStart) {}
  ow::CellsRef Cells() override { return MakeCells(*doc_, CellNodes(doc_->index(), cells())); }
  void Select() override {
    const std::vector<int> c = cells();
    if (c.empty()) NoSuchMember("Column.Select");
    const StoryIndex& idx = doc_->index();
    doc_->selectionStart = idx.cells()[c.front()].start;
    doc_->selectionEnd = idx.cells()[c.back()].end;
  }
  int Index() override {
    const StoryIndex& idx = doc_->index();
    const int t = TableIndex(*doc_, tbl_);
    const auto& first = idx.rows()[idx.tables()[t].rows.front()].cells;
    for (size_t i = 0; i < first.size(); ++i) {
      if (idx.cells()[first[i]].gridStart == gridStart_) return static_cast<int>(i) + 1;
    }
    return 0;
  }

 private:
  std::vector<int> cells() {
    const StoryIndex& idx = doc_->index();
    const int t = TableIndex(*doc_, tbl_);
    return CellsInBlock(idx, t, 1, static_cast<int>(idx.tables()[t].rows.size()), gridStart_,
                        gridStart_);
  }
  DocxDocument* doc_;
  pugi::xml_node tbl_;
  int gridStart_;
};

class ColumnsObject : public ow::Columns {
 public:
  ColumnsObject(DocxDocument& doc, pugi::xml_node tbl, int gridFirst, int gridLast)
      : doc_(&doc), tbl_(tbl), gridFirst_(gridFirst), gridLast_(gridLast) {}
  int Count() override {
    const StoryIndex& idx = doc_->index();
    const int t = TableIndex(*doc_, tbl_);
    if (gridFirst_ == 0 && gridLast_ >= idx.tables()[t].gridColumns - 1) return ColumnCount(idx, t);
    return static_cast<int>(starts().size());
  }
  ow::ColumnRef Item(int index) override {
    const StoryIndex& idx = doc_->index();
    RequireUniformColumns(idx, TableIndex(*doc_, tbl_), "Columns.Item");
    const std::vector<int> s = starts();
    if (index < 1 || index > static_cast<int>(s.size())) NoSuchMember("Columns.Item");
    return std::make_shared<ColumnObject>(*doc_, tbl_, s[index - 1]);
  }

 private:
  // Grid starts of the first row's cells inside the range (uniform tables).
  std::vector<int> starts() {
    const StoryIndex& idx = doc_->index();
    const int t = TableIndex(*doc_, tbl_);
    std::vector<int> out;
    if (idx.tables()[t].rows.empty()) return out;
    for (int c : idx.rows()[idx.tables()[t].rows.front()].cells) {
      const CellInfo& cell = idx.cells()[c];
      if (cell.gridStart >= gridFirst_ && cell.gridStart <= gridLast_)
        out.push_back(cell.gridStart);
    }
    return out;
  }
  DocxDocument* doc_;
  pugi::xml_node tbl_;
  int gridFirst_;
  int gridLast_;
};

// ---- Table / Tables --------------------------------------------------------------------------

class TableObject : public ow::Table {
 public:
  TableObject(DocxDocument& doc, pugi::xml_node tbl) : doc_(&doc), tbl_(tbl) {}

  ow::RangeRef Range() override {
    const TableInfo& t = info();
    return MakeRange(*doc_, t.start, t.end);
  }
  void Select() override {
    const TableInfo& t = info();
    doc_->selectionStart = t.start;
    doc_->selectionEnd = t.end;
  }
  ow::RowsRef Rows() override {
    info();
    return MakeRows(*doc_, tbl_, 1, 0, true);
  }
  ow::ColumnsRef Columns() override {
    return MakeColumns(*doc_, tbl_, 0, std::max(0, info().gridColumns - 1));
  }
  ow::CellRef Cell(int row, int column) override {
    const StoryIndex& idx = doc_->index();
    const int c = CellAtRowColumn(idx, TableIndex(*doc_, tbl_), row, column, "Table.Cell");
    return MakeCell(*doc_, idx.cells()[c].tc);
  }
  ow::TablesRef Tables() override {
    const StoryIndex& idx = doc_->index();
    const int t = TableIndex(*doc_, tbl_);
    std::vector<pugi::xml_node> nested;
    for (int r : idx.tables()[t].rows) {
      for (int c : idx.rows()[r].cells) {
        for (int n : idx.tablesInCell(c)) nested.push_back(idx.tables()[n].tbl);
      }
    }
    return MakeTables(*doc_, std::move(nested));
  }
  ow::BordersRef Borders() override {
    const StoryIndex& idx = doc_->index();
    std::vector<int> all;
    for (int r : info().rows)
      all.insert(all.end(), idx.rows()[r].cells.begin(), idx.rows()[r].cells.end());
    return MakeCellBorders(*doc_, tbl_, CellNodes(idx, all));
  }
  int NestingLevel() override { return info().nesting; }

  int PreferredWidthType() override {
    const oxml::Width width = TableProperties::Of(tbl_).width();
    if (!width) return ow::wdPreferredWidthAuto;
    switch (width.type()) {
      case oxml::WidthType::Percent:
        return ow::wdPreferredWidthPercent;
      case oxml::WidthType::Dxa:
        return ow::wdPreferredWidthPoints;
      default:
        return ow::wdPreferredWidthAuto;
    }
  }
  void SetPreferredWidthType(int type) override {
    RequireRange(type >= 1 && type <= 3, "Table.PreferredWidthType");
    const oxml::Width width = TableProperties::AddTo(tbl_).addWidth();
    if (type == ow::wdPreferredWidthAuto) {
      width.setAuto();
    } else if (type != PreferredWidthType()) {
      // Keep the width the table has now, in the new unit.
      if (type == ow::wdPreferredWidthPoints) {
        width.setTwips(Twips(static_cast<double>(GridWidth(tbl_))));
      } else {
        width.setPercent(oxml::FiftiethsOfPercent::FromPercent(100));
      }
    }
    doc_->formattingChanged();
  }
  double PreferredWidth() override {
    const oxml::Width width = TableProperties::Of(tbl_).width();
    switch (PreferredWidthType()) {
      case ow::wdPreferredWidthPercent: {
        // Newer files may write the percentage itself ("100%").
        const QString text = QString::fromUtf8(width.text());
        return text.endsWith(QLatin1Char('%')) ? text.chopped(1).toDouble()
                                               : width.percent()->percent();
      }
      case ow::wdPreferredWidthPoints:
        return width.twips()->points();
      default:
        return 0.0;
    }
  }
  void SetPreferredWidth(double value) override {
    RequireRange(value >= 0 && value <= 31680, "Table.PreferredWidth");
    const oxml::Width width = TableProperties::AddTo(tbl_).addWidth();
    switch (PreferredWidthType()) {
      case ow::wdPreferredWidthPercent:
        RequireRange(value <= 600, "Table.PreferredWidth");
        width.setPercent(oxml::FiftiethsOfPercent::FromPercent(value));
        break;
      case ow::wdPreferredWidthPoints:
        width.setTwips(Twips::FromPoints(value));
        break;
      default:
        if (value != 0) width.setTwips(Twips::FromPoints(value));
    }
    if (PreferredWidthType() == ow::wdPreferredWidthPoints && info().nesting == 1 && value > 0) {
      ScaleGridTo(tbl_, Twips::FromPoints(value).rounded());
    }
    doc_->formattingChanged();
  }
  void AutoFitBehavior(int behavior) override {
    RequireRange(behavior >= 0 && behavior <= 2, "Table.AutoFitBehavior");
    const TableProperties tblPr = TableProperties::AddTo(tbl_);
    if (behavior == ow::wdAutoFitWindow) {
      tblPr.addWidth().setPercent(oxml::FiftiethsOfPercent::FromPercent(100));
      tblPr.setFixedLayout(false);
      const TableInfo& table = info();
      if (table.nesting == 1) {
        ScaleGridTo(tbl_, TextWidthOf(doc_->index().sectionPropertiesAt(table.end, doc_->body())));
      }
    } else if (behavior == ow::wdAutoFitContent) {
      tblPr.addWidth().setAuto();
      tblPr.setFixedLayout(false);
    } else {
      tblPr.setFixedLayout(true);
    }
    doc_->formattingChanged();
  }
  bool AllowAutoFit() override { return !TableProperties::Of(tbl_).fixedLayout(); }
  void SetAllowAutoFit(bool on) override {
    TableProperties::AddTo(tbl_).setFixedLayout(!on);
    doc_->formattingChanged();
  }
  double TopPadding() override { return MarginOf(*doc_, tbl_, {}, BorderEdge::Top); }
  void SetTopPadding(double pt) override { setPadding(BorderEdge::Top, pt, "Table.TopPadding"); }
  double BottomPadding() override { return MarginOf(*doc_, tbl_, {}, BorderEdge::Bottom); }
  void SetBottomPadding(double pt) override {
    setPadding(BorderEdge::Bottom, pt, "Table.BottomPadding");
  }
  double LeftPadding() override { return MarginOf(*doc_, tbl_, {}, BorderEdge::Left); }
  void SetLeftPadding(double pt) override { setPadding(BorderEdge::Left, pt, "Table.LeftPadding"); }
  double RightPadding() override { return MarginOf(*doc_, tbl_, {}, BorderEdge::Right); }
  void SetRightPadding(double pt) override {
    setPadding(BorderEdge::Right, pt, "Table.RightPadding");
  }

 private:
  void setPadding(BorderEdge side, double points, const char* member) {
    info();
    SetMargin(TableProperties::AddTo(tbl_).addCellMargins(), side, points, member);
    doc_->formattingChanged();
  }
  TableInfo info() { return doc_->index().tables()[TableIndex(*doc_, tbl_)]; }
  DocxDocument* doc_;
  pugi::xml_node tbl_;
};

class TablesObject : public ow::Tables {
 public:
  TablesObject(DocxDocument& doc, std::vector<pugi::xml_node> tables)
      : doc_(&doc), tables_(std::move(tables)) {}
  int Count() override { return static_cast<int>(tables_.size()); }
  ow::TableRef Item(int index) override {
    if (index < 1 || index > Count()) NoSuchMember("Tables.Item");
    return MakeTable(*doc_, tables_[index - 1]);
  }

 private:
  DocxDocument* doc_;
  std::vector<pugi::xml_node> tables_;
};

}  // namespace

ow::TablesRef MakeTables(DocxDocument& doc, std::vector<pugi::xml_node> tables) {
  return std::make_shared<TablesObject>(doc, std::move(tables));
}
ow::TableRef MakeTable(DocxDocument& doc, pugi::xml_node tbl) {
  return std::make_shared<TableObject>(doc, tbl);
}
ow::RowsRef MakeRows(DocxDocument& doc, pugi::xml_node tbl, int first, int last, bool whole) {
  return std::make_shared<RowsObject>(doc, tbl, first, last, whole);
}
ow::RowRef MakeRow(DocxDocument& doc, pugi::xml_node tr) {
  return std::make_shared<RowObject>(doc, tr);
}
ow::ColumnsRef MakeColumns(DocxDocument& doc, pugi::xml_node tbl, int gridFirst, int gridLast) {
  return std::make_shared<ColumnsObject>(doc, tbl, gridFirst, gridLast);
}
ow::CellsRef MakeCells(DocxDocument& doc, std::vector<pugi::xml_node> cells) {
  return std::make_shared<CellsObject>(doc, std::move(cells));
}
ow::CellRef MakeCell(DocxDocument& doc, pugi::xml_node tc) {
  return std::make_shared<CellObject>(doc, tc);
}

}  // namespace word
