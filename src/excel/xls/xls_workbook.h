// The legacy .xls reader: a BIFF8 workbook (Excel 97-2003) inside an OLE2 compound file, read
// into a plain model of values and formatting that the embedded Excel adapts into its own
// workbook. Older formats (BIFF2-BIFF5), encrypted workbooks and damaged files are refused with
// office::Rejected (FileNotOpened) naming the file and saying what it is, e.g.
// "a.xls: the workbook is password-protected (encrypted)".
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace excel::xls {

// A FONT record.
struct Font {
  QString name;              // e.g. "Arial", "宋体"
  double heightPoints = 10;  // size in points
  bool bold = false;         // weight 700 or more
  bool italic = false;       // italic flag
  bool strikeout = false;    // strikethrough flag
  int underline = 0;         // 0 none, 1 single, 2 double, 0x21 single/0x22 double accounting
  int colorIndex = 0x7FFF;   // palette index; 0x7FFF is the window text colour
  int escapement = 0;        // 0 none, 1 superscript, 2 subscript
};

// An XF record (cell or style format). Border codes are the BIFF line styles (0 none,
// 1 thin, 2 medium, ...); alignment codes are the BIFF ones (horizontal 0 general, 1 left,
// 2 centre, 3 right, 4 fill, 5 justify, 6 centre across, 7 distributed; vertical 0 top,
// 1 centre, 2 bottom, 3 justify, 4 distributed).
struct Xf {
  int fontIndex = 0;     // index into Workbook::fonts (already corrected for the missing font 4)
  int formatIndex = 0;   // number format id: a built-in id or a key of Workbook::formats
  bool isStyle = false;  // a style XF rather than a cell XF
  int parent = -1;       // index of the parent style XF of a cell XF; -1 for style XFs
  int hAlign = 0;        // horizontal alignment code
  int vAlign = 2;        // vertical alignment code
  bool wrap = false;     // wrap text
  int rotation = 0;      // 0-90 up, 91-180 down (90 + degrees), 255 vertical text
  int indent = 0;        // indent level
  bool shrink = false;   // shrink to fit
  int readingOrder = 0;  // 0 context, 1 left-to-right, 2 right-to-left
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;  // line style codes
  int fillPattern = 0;    // 0 none, 1 solid, 2... patterns
  int patternColor = 64;  // palette index of the pattern (foreground) colour
};

enum class CellType { Blank, Number, Text, Boolean, Error };

// One cell that the file stores. Blank cells are those written only for their format.
struct Cell {
  int row = 0, col = 0;  // 0-based
  CellType type = CellType::Blank;
  double number = 0;       // for Number
  QString text;            // for Text
  bool boolean = false;    // for Boolean
  int errorCode = 0;       // for Error: 0x00 #NULL!, 0x07 #DIV/0!, 0x0F #VALUE!, 0x17 #REF!,
                           // 0x1D #NAME?, 0x24 #NUM!, 0x2A #N/A
  int xf = 0;              // index into Workbook::xfs (0 when the file's index is out of range)
  bool isFormula = false;  // the value is a formula's cached result
};

// An inclusive block of cells, 0-based.
struct Range {
  int firstRow = 0, lastRow = -1, firstCol = 0, lastCol = -1;
};

// A COLINFO record: the width and format of columns firstCol..lastCol (0-based, at most 255).
struct ColumnInfo {
  int firstCol = 0, lastCol = 0;
  double widthChars = 0;  // width in characters of the default font, padding included
  bool hidden = false;
  int xf = 0;  // default format of the columns
};

enum class SheetType { Worksheet, Chart, Macro, VisualBasic };

struct Sheet {
  QString name;
  SheetType type = SheetType::Worksheet;
  int visibility = 0;         // 0 visible, 1 hidden, 2 very hidden
  std::vector<Cell> cells;    // sorted by row then col, one per position
  std::vector<Range> merged;  // MERGEDCELLS blocks
  std::vector<ColumnInfo> columns;
  double defaultColumnWidth = 8;     // DEFCOLWIDTH: characters, padding excluded
  double standardWidthChars = 0;     // STANDARDWIDTH: characters, padding included; 0 if absent
  int activeRow = 0, activeCol = 0;  // the active cell of the active pane
  std::vector<Range> selection;      // the selected blocks of the active pane
  bool tabSelected = false;          // WINDOW2: the sheet's tab is selected
  Range dimension;  // DIMENSIONS: used block; lastRow/lastCol -1 when the sheet is empty
};

struct Workbook {
  bool date1904 = false;           // DATEMODE: the 1904 date system
  std::map<int, QString> formats;  // FORMAT records: id -> format code
  std::vector<Font> fonts;         // in file order, without the missing index 4
  std::vector<Xf> xfs;
  std::vector<Sheet> sheets;  // in tab order, every type of sheet
  int activeSheet = 0;        // WINDOW1: index into sheets of the active tab
  QString codepageName;       // CODEPAGE, e.g. "UTF-16LE" (Excel 97 and later)
  bool fullPrecision = true;  // PRECISION: false when Excel calculates as displayed
};

// Reads the .xls workbook at `path`; errors name the file by its name. Throws office::Rejected.
Workbook ReadXls(const QString& path);
// Reads a .xls workbook held in memory; `displayName` names it in errors. Throws
// office::Rejected.
Workbook ReadXlsBytes(const QByteArray& bytes, const QString& displayName);

}  // namespace excel::xls
