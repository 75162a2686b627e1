// The cell table of a sheet substream: ROW records and cell records in blocks of 32 rows, each
// block closed by a DBCELL record that lets Excel find the rows, and the cell records
// themselves (NUMBER, RK, LABELSST, BOOLERR, BLANK).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <vector>

namespace excel::xls {

// The records of one cell (a cell record with what belongs to it, such as the STRING record
// after a formula), or of a run of cells (MULRK, MULBLANK) that begins at `col`.
struct CellUnit {
  int row = 0;
  int col = 0;
  QByteArray records;  // whole records, headers included
};

struct CellTable {
  QByteArray bytes;
  std::vector<uint32_t> dbCells;  // offsets of the DBCELL records from the table's start
};

// Lays out `rows` (ROW records by row number, whole records) and `cells` (sorted by row, then
// column) as blocks of 32 rows. Every row with cells has a ROW record: one missing from `rows`
// is made with the default height.
CellTable writeCellTable(std::map<int, QByteArray> rows, const std::vector<CellUnit>& cells);

// A ROW record of the default height for cells firstCol..lastCol (0-based) of `row`.
QByteArray rowRecord(int row, int firstCol, int lastCol);
// Sets the cell extent of a ROW record to firstCol..lastCol.
void setRowExtent(QByteArray& record, int firstCol, int lastCol);

// Cell records, whole. A number is written as RK when the RK form gives it back exactly.
QByteArray numberCell(int row, int col, int xf, double value);
QByteArray sharedStringCell(int row, int col, int xf, uint32_t index);
QByteArray booleanCell(int row, int col, int xf, bool value);
QByteArray errorCell(int row, int col, int xf, int code);
QByteArray blankCell(int row, int col, int xf);

// The RK form of `value` when it gives the same double back.
bool toRk(double value, uint32_t& rk);
double fromRk(uint32_t rk);

}  // namespace excel::xls
