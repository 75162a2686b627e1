// Table, row and cell properties (CT_TblPr, CT_TrPr, CT_TcPr), the table grid, and the width type
// (CT_TblWidth) they share.
#pragma once

#include <optional>
#include <vector>

#include "word/oxml/border_group.h"
#include "word/oxml/element.h"
#include "word/oxml/tokens.h"
#include "word/oxml/units.h"

namespace word::oxml {

// A width with its type (w:tblW, w:tcW, w:tblInd): twips, fiftieths of a percent, or automatic.
class Width : public Element {
 public:
  using Element::Element;
  WidthType type() const;
  // The stored number, in the unit its type says (twips, or fiftieths of a percent).
  double count() const;
  std::optional<Twips> twips() const;  // when the type is twips
  std::optional<FiftiethsOfPercent> percent() const;
  // The raw w:w text, for widths written as "100%" by newer files.
  const char* text() const;
  void setAuto() const;
  void setTwips(Twips width) const;
  void setPercent(FiftiethsOfPercent width) const;
};

class TableProperties : public Element {
 public:
  using Element::Element;
  static TableProperties Of(pugi::xml_node tblOrStyle);
  static TableProperties AddTo(pugi::xml_node tbl);

  const char* styleId() const;  // w:tblStyle, "" when none
  Width width() const { return Width(child(w::tblW)); }
  Width addWidth() const { return Width(addChild(w::tblW)); }
  // w:tblInd (Rows.LeftIndent).
  Width indent() const { return Width(child(w::tblInd)); }
  Width addIndent() const { return Width(addChild(w::tblInd)); }
  BorderGroup borders() const { return BorderGroup(child(w::tblBorders)); }
  BorderGroup addBorders() const { return BorderGroup(addChild(w::tblBorders)); }
  MarginGroup cellMargins() const { return MarginGroup(child(w::tblCellMar)); }
  MarginGroup addCellMargins() const { return MarginGroup(addChild(w::tblCellMar)); }
  // w:tblLayout fixed: Word's AllowAutoFit = False.
  bool fixedLayout() const;
  void setFixedLayout(bool fixed) const;
  // The property `name` set here (what a style chain walk asks of each level).
  pugi::xml_node property(const char* name) const { return child(name); }
};

// A row's table property exceptions (w:tblPrEx): what WPS writes on every row to repeat the table
// borders and margins.
class TablePropertyExceptions : public Element {
 public:
  using Element::Element;
  static TablePropertyExceptions Of(pugi::xml_node tr);
  BorderGroup borders() const { return BorderGroup(child(w::tblBorders)); }
  MarginGroup cellMargins() const { return MarginGroup(child(w::tblCellMar)); }
  // Drops the borders once no edge is left in them, then the exceptions themselves once nothing
  // is left in them (an empty w:tblPrEx says nothing). This handle is empty afterwards if so.
  void removeIfEmpty() const;
};

class RowProperties : public Element {
 public:
  using Element::Element;
  static RowProperties Of(pugi::xml_node tr);
  static RowProperties AddTo(pugi::xml_node tr);

  // Grid columns left empty before the first cell.
  int gridBefore() const;
  // w:trHeight: its value and WdRowHeightRule (an absent rule is "at least").
  std::optional<Twips> height() const;
  int heightRule() const;
  void setHeight(Twips height) const;
  void setHeightRule(int rule) const;  // WdRowHeightRule; the caller has checked the range
  // w:tblHeader: the row repeats as a heading row on each page.
  bool isHeader() const;
  void setHeader(bool on) const;
};

class CellProperties : public Element {
 public:
  using Element::Element;
  static CellProperties Of(pugi::xml_node tc);
  static CellProperties AddTo(pugi::xml_node tc);

  int gridSpan() const;              // 1 when not spanning; at least 1, at most 1000
  void setGridSpan(int span) const;  // 1 removes it
  enum class Merge { None, Restart, Continue };
  Merge verticalMerge() const;
  void setVerticalMerge(Merge merge) const;
  // w:shd: a solid fill of colour `rrggbb` ("FFFF00"), as Word writes a cell's shading.
  void setFill(const char* rrggbb) const;
  Width width() const { return Width(child(w::tcW)); }
  Width addWidth() const { return Width(addChild(w::tcW)); }
  BorderGroup borders() const { return BorderGroup(child(w::tcBorders)); }
  BorderGroup addBorders() const { return BorderGroup(addChild(w::tcBorders)); }
  MarginGroup margins() const { return MarginGroup(child(w::tcMar)); }
  MarginGroup addMargins() const { return MarginGroup(addChild(w::tcMar)); }
  // WdCellVerticalAlignment of w:vAlign (top when absent).
  int verticalAlignment() const;
  void setVerticalAlignment(int alignment) const;  // the caller has checked the value
};

// w:tblGrid: the widths of the grid columns.
class TableGrid : public Element {
 public:
  using Element::Element;
  static TableGrid Of(pugi::xml_node tbl);
  std::vector<pugi::xml_node> columns() const;
  // Adds a grid column of `width` at the end.
  void addColumn(Twips width) const;
  static Twips ColumnWidth(pugi::xml_node gridCol);
  static void SetColumnWidth(pugi::xml_node gridCol, Twips width);
};

}  // namespace word::oxml
