// One sheet of a workbook over its part's XML. The DOM is the truth: the model keeps only an
// index from (row, column) to the <row> and <c> elements, built on first use and kept in step
// with every edit, so that reading and writing single cells stays cheap. The index is a sorted
// vector of rows, each with a sorted vector of cells: a file lists them in order, so building
// it only appends, and a summation that opens hundreds of workbooks does not pay for a tree
// node per cell.
//
// Cells without an "r" attribute take the position after the previous one, as the schema
// allows; before the first edit of a sheet every row and cell gets its explicit reference, so
// that inserting an element can never shift the implicit position of another.
#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "excel/cell_ref.h"

namespace excel {

class Book;

enum class SheetKind { Worksheet, Chart, Dialog, Macro };

// A map from row or column numbers to V, as a vector sorted by number: cheap to build in order,
// to look up and to walk, with the few members of std::map the sheet model uses.
template <class V>
class FlatMap {
 public:
  using Item = std::pair<int, V>;
  using iterator = typename std::vector<Item>::iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  auto rbegin() { return items_.rbegin(); }
  bool empty() const { return items_.empty(); }

  iterator lowerBound(int key) {
    if (items_.empty() || items_.back().first < key) return items_.end();
    return std::lower_bound(items_.begin(), items_.end(), key,
                            [](const Item& item, int k) { return item.first < k; });
  }
  iterator upper_bound(int key) {
    return std::upper_bound(items_.begin(), items_.end(), key,
                            [](int k, const Item& item) { return k < item.first; });
  }
  iterator find(int key) {
    const iterator it = lowerBound(key);
    return it != items_.end() && it->first == key ? it : items_.end();
  }
  // The value at `key`, added (default) when there is none.
  V& operator[](int key) { return emplace(key, V{}).first->second; }
  // Adds `value` at `key` unless the key has one; the entry and whether it was added.
  std::pair<iterator, bool> emplace(int key, V value) {
    iterator it = lowerBound(key);
    if (it != items_.end() && it->first == key) return {it, false};
    return {items_.insert(it, Item{key, std::move(value)}), true};
  }
  void erase(int key) {
    if (const iterator it = find(key); it != items_.end()) items_.erase(it);
  }

 private:
  std::vector<Item> items_;
};

// A cell's content as the file stores it.
struct CellValue {
  enum Kind { Empty, Number, Text, Boolean, Error };
  Kind kind = Empty;
  double number = 0;     // Number; Boolean as 0/1
  QString text;          // Text, or the error's text ("#DIV/0!")
  bool isoDate = false;  // a number that the file wrote as a date (t="d")
  bool formula = false;  // the value is a formula's cached result
  int xf = 0;            // the cell's format, as styleAt() gives it, when the file has the cell
};

class SheetModel {
 public:
  SheetModel(Book& book, QString part, SheetKind kind);

  SheetKind kind() const { return kind_; }
  const QString& part() const { return part_; }
  bool hasCells() const { return kind_ == SheetKind::Worksheet && !part_.isEmpty(); }

  // Reading cells.
  CellValue value(int row, int column);
  // The cell format of a cell; a cell the file lacks has its row's or its column's format.
  int styleAt(int row, int column);
  // The area of cells the file holds (values or formats), empty when there are none.
  std::optional<CellArea> storedArea();
  // Calls fn(row, column) for every cell the file holds, row by row.
  template <class Fn>
  void forEachCell(Fn&& fn) {
    ensureIndex();
    for (auto& [row, entry] : rows_) {
      for (auto& [column, node] : entry.cells) fn(row, column);
    }
  }

  // Writing cells. Each replaces the cell's value and formula and keeps its format.
  void setNumber(int row, int column, double value);
  void setText(int row, int column, const QString& value);
  void setBoolean(int row, int column, bool value);
  void setError(int row, int column, const QString& errorText);
  void clear(int row, int column);
  void setStyle(int row, int column, int xf);
  // Precision as displayed over the whole sheet: every stored number (constant or cached
  // result; not a date the file wrote as text) becomes round(cell format, number). The numbers
  // are rounded in the XML only when the sheet is next changed or saved; until then a number read
  // comes out rounded. A summation turns precision as displayed on for every workbook it reads
  // and reads a few cells of each, so rounding all of them at once would be wasted work.
  // The rounding of the number `value` of format `xf`, read from the decimal `text`.
  using NumberRounding = std::function<double(int xf, double value, std::string_view text)>;
  void roundNumbers(std::shared_ptr<const NumberRounding> round);
  // Writes the rounding still pending into the XML.
  void applyPendingRounding();

  // Areas that refuse a write to a part of them: multi-cell array formulas and data tables.
  const std::vector<CellArea>& lockedAreas();
  std::vector<CellArea> merges();

  // Columns and rows, in Excel's units: widths in characters (padding included, as the file
  // stores them), heights in points.
  double columnWidth(int column);
  void setColumnWidth(int column, double width, bool bestFit);
  double rowHeight(int row);

  // The view of the first window: selection and active cell of the active pane.
  std::vector<CellArea> selection();
  std::pair<int, int> activeCell();
  void select(const std::vector<CellArea>& areas, int activeRow, int activeColumn);
  void setTabSelected(bool on);

  // Brings the dimension element up to date after edits; called before the workbook is saved.
  void finishEdits();

  pugi::xml_node root();

 private:
  struct RowEntry {
    pugi::xml_node node;
    FlatMap<pugi::xml_node> cells;
  };

  void ensureIndex();
  void normalizeReferences();
  pugi::xml_node sheetData();
  pugi::xml_node findCell(int row, int column);
  CellValue valueOf(pugi::xml_node cell);
  RowEntry& rowForWrite(int row);
  pugi::xml_node cellForWrite(int row, int column);
  pugi::xml_node resetCell(int row, int column);
  void removeFormula(int row, int column, pugi::xml_node cell);
  void moveSharedMaster(int row, int column, pugi::xml_node f);
  pugi::xml_node sheetView();
  pugi::xml_node activeSelection(pugi::xml_node view, bool create);

  Book& book_;
  QString part_;
  SheetKind kind_;
  bool indexed_ = false;
  bool normalized_ = false;
  bool edited_ = false;
  FlatMap<RowEntry> rows_;
  std::vector<CellArea> locked_;
  std::shared_ptr<const NumberRounding> pendingRounding_;
};

// Where each child of <worksheet> goes, as the schema orders them.
const std::initializer_list<std::string_view>& worksheetOrder();

}  // namespace excel
