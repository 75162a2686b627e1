// Cell addresses in A1 notation: "B7", "$A$1:$D$20", whole columns "A:Z", whole rows "1:3",
// and lists of areas ("A1:B2,D4", or "A1:B2 D4" as selections are written in the XML).
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace excel {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// A rectangle of cells, 1-based and inclusive.
struct CellArea {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;

  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
  long long cellCount() const { return static_cast<long long>(rows()) * columns(); }
  bool contains(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool intersects(const CellArea& o) const {
    return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
  }
  bool containsArea(const CellArea& o) const {
    return o.top >= top && o.bottom <= bottom && o.left >= left && o.right <= right;
  }
  bool wholeColumns() const { return top == 1 && bottom == kMaxRows; }
  bool wholeRows() const { return left == 1 && right == kMaxColumns; }
  friend bool operator==(const CellArea& a, const CellArea& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
  }
};

// "A" for 1, "Z" for 26, "AA" for 27; empty outside 1..16384.
QString columnName(int column);
// 1 for "A" (case-insensitive); 0 when it is not a column name within the sheet.
int columnNumber(const QString& letters);

// "B7" without dollar signs.
QString cellName(int row, int column);
// cellName written into `out` and terminated, for writers that make thousands of names.
void cellNameChars(int row, int column, char (&out)[24]);
// Reads "B7" from the XML quickly (no dollar signs); false when it is no cell address.
bool parseCellName(const char* text, int& row, int& column);
// Reads "B7" or "$B$7"; empty when it is no cell address.
std::optional<std::pair<int, int>> parseCell(const QString& text);

// Reads one area: a cell, "A1:D20", whole columns "A:Z" or whole rows "1:3".
std::optional<CellArea> parseArea(const QString& text);
// Reads areas separated by "," or blanks; empty when any area is malformed or none is given.
std::optional<std::vector<CellArea>> parseAreas(const QString& text);
// A lone column ("C") or column span ("A:Z") as whole columns.
std::optional<CellArea> parseColumns(const QString& text);
// A lone row ("5") or row span ("1:3") as whole rows.
std::optional<CellArea> parseRows(const QString& text);

// "A1:D20", or "A1" for one cell; whole columns as "A:Z", whole rows as "1:3".
QString areaName(const CellArea& area, bool rowAbsolute = false, bool columnAbsolute = false);

}  // namespace excel
