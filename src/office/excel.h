// The Excel automation surface: the objects and members of Excel's object model that Tabulo's
// operations call, with the object model's names, so that an operation reads like its steps.
//
// Handles. Every object is reached through a handle (RangeRef, WorkbookRef, ...; see
// office/handle.h): a cheap value that shares a small proxy holding its workbook and the sheet or
// cells it stands for; copying a handle copies a reference. An empty handle (Visual Basic's
// Nothing) is safe to hold, copy and test, and calling a member through it raises Rejected
// (error 91, naming the object). A handle of a range names cells by position, as Excel's do:
// writing values never moves it. A handle of a closed workbook (or of its sheets and ranges)
// stays safe to hold, but every call on it throws Rejected, like a disconnected COM object.
//
// Values. Cell values, and the format members that Excel answers with Null when the cells of a
// range disagree, are QVariant: see office/excel_values.h for what a cell value holds.
//
// Errors. Every call Excel would reject throws office::Rejected (office/excel_errors.h has
// Excel's numbers); no other error type leaves a member of this surface. Opening or saving a
// file that fails is a rejection too, with the same codes as Word's (FileNotOpened, FileNotSaved)
// and a message naming the file, the part of its package at fault and the problem.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "office/excel_constants.h"
#include "office/excel_errors.h"
#include "office/excel_values.h"
#include "office/handle.h"

namespace office::excel {

class Application;
class Areas;
class Borders;
class Font;
class Range;
class Sheets;
class Workbook;
class Workbooks;
class Worksheet;

using AreasRef = office::Ref<Areas, "Areas">;
using BordersRef = office::Ref<Borders, "Borders">;
using FontRef = office::Ref<Font, "Font">;
using RangeRef = office::Ref<Range, "Range">;
using SheetsRef = office::Ref<Sheets, "Sheets">;
using WorkbookRef = office::Ref<Workbook, "Workbook">;
using WorkbooksRef = office::Ref<Workbooks, "Workbooks">;
using WorksheetRef = office::Ref<Worksheet, "Worksheet">;

// The format of one cell as a value, for what a copy carries to the clipboard. Colours are
// 0xRRGGBB, or empty when automatic; border line styles are XlLineStyle values per edge.
struct CellFormat {
  QString numberFormat;       // the format code, as NumberFormat gives it
  QString numberFormatLocal;  // as NumberFormatLocal gives it
  int horizontalAlignment = xlHAlignGeneral;
  int verticalAlignment = xlVAlignBottom;
  bool wrapText = false;
  int orientation = xlHorizontal;
  int indentLevel = 0;
  bool shrinkToFit = false;
  QString fontName;
  double fontSize = 11.0;
  bool bold = false;
  bool italic = false;
  int underline = xlUnderlineStyleNone;
  bool strikethrough = false;
  bool superscript = false;
  bool subscript = false;
  std::optional<unsigned> fontColor;
  std::optional<unsigned> fillColor;
  int borderLeft = xlLineStyleNone;
  int borderTop = xlLineStyleNone;
  int borderRight = xlLineStyleNone;
  int borderBottom = xlLineStyleNone;
  int borderLeftWeight = xlThin;
  int borderTopWeight = xlThin;
  int borderRightWeight = xlThin;
  int borderBottomWeight = xlThin;
  std::optional<unsigned> borderLeftColor;
  std::optional<unsigned> borderTopColor;
  std::optional<unsigned> borderRightColor;
  std::optional<unsigned> borderBottomColor;
};

// One cell of a copied range.
struct CopiedCell {
  QVariant value;  // as Value gives it
  QString text;    // as Text gives it: what the cell displays
  CellFormat format;
};

// What Range.Copy leaves on the application's clipboard: a rectangular block of cells in rows,
// with the widths and heights the block is shown at and its merged areas.
struct CopiedRange {
  QString workbookName;
  QString sheetName;
  int firstRow = 1;
  int firstColumn = 1;
  int rowCount = 0;
  int columnCount = 0;
  std::vector<CopiedCell> cells;     // rowCount * columnCount, row by row
  std::vector<double> columnWidths;  // points, one per column
  std::vector<double> rowHeights;    // points, one per row
  struct Merge {
    int row, column, rowCount, columnCount;  // 0-based within the block
  };
  std::vector<Merge> merges;

  const CopiedCell& at(int row, int column) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columnCount) +
                 static_cast<size_t>(column)];
  }
};

// The font of a range's cells. Reads give Null (an empty QVariant) when the cells disagree.
class Font {
 public:
  virtual ~Font() = default;
  virtual QVariant Name() = 0;
  virtual void SetName(const QVariant& name) = 0;
  // "常规", "加粗", "倾斜" or "加粗 倾斜", as a Chinese Excel names the styles; writing accepts
  // those and the English "Regular", "Bold", "Italic", "Bold Italic".
  virtual QVariant FontStyle() = 0;
  virtual void SetFontStyle(const QVariant& style) = 0;
  virtual QVariant Size() = 0;  // points
  virtual void SetSize(const QVariant& points) = 0;
  virtual QVariant Bold() = 0;
  virtual void SetBold(const QVariant& on) = 0;
  virtual QVariant Italic() = 0;
  virtual void SetItalic(const QVariant& on) = 0;
  virtual QVariant Strikethrough() = 0;
  virtual void SetStrikethrough(const QVariant& on) = 0;
  virtual QVariant Superscript() = 0;
  virtual void SetSuperscript(const QVariant& on) = 0;
  virtual QVariant Subscript() = 0;
  virtual void SetSubscript(const QVariant& on) = 0;
  virtual QVariant OutlineFont() = 0;
  virtual void SetOutlineFont(const QVariant& on) = 0;
  virtual QVariant Shadow() = 0;
  virtual void SetShadow(const QVariant& on) = 0;
  virtual QVariant Underline() = 0;  // an XlUnderlineStyle
  virtual void SetUnderline(const QVariant& style) = 0;
  virtual QVariant TintAndShade() = 0;  // -1 (darkest) .. 1 (lightest) of the font colour
  virtual void SetTintAndShade(const QVariant& value) = 0;
  virtual QVariant ThemeFont() = 0;  // an XlThemeFont
  virtual void SetThemeFont(const QVariant& font) = 0;
};

// The borders of a range's cells taken as a whole.
class Borders {
 public:
  virtual ~Borders() = default;
  // The line style (XlLineStyle) when the four edges of every cell agree, otherwise Null.
  virtual QVariant LineStyle() = 0;
  // Sets the four edges of every cell; xlLineStyleNone removes them. Null is rejected.
  virtual void SetLineStyle(const QVariant& style) = 0;
};

// The areas of a range, each a rectangular range of its own.
class Areas {
 public:
  virtual ~Areas() = default;
  virtual int Count() = 0;
  virtual RangeRef Item(int index) = 0;  // 1-based
};

// One or more rectangular areas of cells of one worksheet.
class Range {
 public:
  virtual ~Range() = default;
  // Row and column of the first cell of the first area.
  virtual int Row() = 0;
  virtual int Column() = 0;
  // The rows and the columns of the first area, as ranges (their Count is what callers want).
  virtual RangeRef Rows() = 0;
  virtual RangeRef Columns() = 0;
  // Rows().Count(): how many rows (of a Rows() range) or cells (otherwise) there are; a Rows()
  // range counts rows, a Columns() range columns, any other range cells of every area.
  virtual long long Count() = 0;
  virtual AreasRef Areas() = 0;
  // The cell at (row, column) counted from the range's first cell, as Range.Cells(r, c).
  virtual RangeRef Cells(int row, int column) = 0;
  // Each cell of every area, area by area and row by row, as For Each visits them.
  virtual std::vector<RangeRef> EachCell() = 0;
  // The cells of the range that hold a constant (xlCellTypeConstants) or a formula
  // (xlCellTypeFormulas), as areas row by row. Rejected when there are none, as Excel's
  // "No cells were found".
  virtual RangeRef SpecialCells(int type) = 0;
  virtual RangeRef EntireColumn() = 0;
  virtual RangeRef EntireRow() = 0;
  virtual WorksheetRef Worksheet() = 0;

  // The value of the first cell (a one-cell range) or a list of rows of values (a block).
  virtual QVariant Value() = 0;
  // Writes every cell: a single value to all of them, or a list of rows to a block. Text is
  // stored as text; an empty text or an empty variant empties the cell, keeping its format;
  // a date gets a date format when the cell's format was General.
  virtual void SetValue(const QVariant& value) = 0;
  // The first cell's value as Value gives it, but a date as the serial number the workbook
  // stores (Excel's Value2).
  virtual QVariant Value2() = 0;
  // What the first cell displays: its value formatted by its number format, as if the column
  // were wide enough (no "####").
  virtual QString Text() = 0;
  // The number format code (Null when the cells disagree). The local form is what a Chinese
  // Excel shows: "G/通用格式" for General and the Chinese forms of the built-in formats.
  virtual QVariant NumberFormat() = 0;
  virtual void SetNumberFormat(const QVariant& code) = 0;
  virtual QVariant NumberFormatLocal() = 0;
  virtual void SetNumberFormatLocal(const QVariant& code) = 0;

  // The cell-format members that a format copy goes through, one at a time.
  virtual QVariant HorizontalAlignment() = 0;  // XlHAlign
  virtual void SetHorizontalAlignment(const QVariant& value) = 0;
  virtual QVariant VerticalAlignment() = 0;  // XlVAlign
  virtual void SetVerticalAlignment(const QVariant& value) = 0;
  virtual QVariant WrapText() = 0;
  virtual void SetWrapText(const QVariant& on) = 0;
  // XlOrientation, or degrees -90..90.
  virtual QVariant Orientation() = 0;
  virtual void SetOrientation(const QVariant& value) = 0;
  virtual QVariant AddIndent() = 0;
  virtual void SetAddIndent(const QVariant& on) = 0;
  virtual QVariant IndentLevel() = 0;  // 0..250
  virtual void SetIndentLevel(const QVariant& level) = 0;
  virtual QVariant ShrinkToFit() = 0;
  virtual void SetShrinkToFit(const QVariant& on) = 0;
  virtual QVariant ReadingOrder() = 0;  // XlReadingOrder
  virtual void SetReadingOrder(const QVariant& order) = 0;
  virtual FontRef Font() = 0;
  virtual BordersRef Borders() = 0;

  // Removes values and formulas, keeping formats. Rejected when it would cut a merged area or
  // an array formula.
  virtual void ClearContents() = 0;
  // Selects the range on its sheet. Rejected unless the sheet is the active sheet of the active
  // workbook, as Excel's Select.
  virtual void Select() = 0;
  // Puts the cells on the application's clipboard (values, displayed texts and formats). Only
  // one area can be copied.
  virtual void Copy() = 0;
  // Fits the widths of the range's columns to their displayed texts.
  virtual void AutoFit() = 0;
  // "$A$1:$D$20", areas joined by ","; without the dollar signs when not absolute.
  virtual QString Address(bool rowAbsolute = true, bool columnAbsolute = true) = 0;
  // The column width in characters of the digit 0 (the first column's).
  virtual double ColumnWidth() = 0;
};

// A sheet of a workbook: a worksheet, or a chart, dialog or macro sheet, which have a name,
// a place and a visibility but no cells (their cell members are rejected).
class Worksheet {
 public:
  virtual ~Worksheet() = default;
  virtual QString Name() = 0;
  // Position among all sheets of the workbook (Sheets), 1-based.
  virtual int Index() = 0;
  virtual int Type() = 0;     // XlSheetType
  virtual int Visible() = 0;  // XlSheetVisibility
  virtual void SetVisible(int visibility) = 0;
  virtual RangeRef Cells(int row, int column) = 0;
  // A range by address: "A1", "A1:D20", "A:Z", "1:3", areas joined by ",".
  virtual RangeRef Range(const QString& address) = 0;
  virtual RangeRef UsedRange() = 0;
  virtual RangeRef Columns(const QString& address) = 0;  // "A:Z" or "C"
  virtual RangeRef Rows(const QString& address) = 0;     // "1:3" or "5"
  // Makes the sheet the active sheet of its workbook (and the workbook the active one).
  virtual void Activate() = 0;
  virtual WorkbookRef Parent() = 0;
};

// The sheets of a workbook in tab order: Sheets counts every sheet, Worksheets only worksheets.
class Sheets {
 public:
  virtual ~Sheets() = default;
  virtual int Count() = 0;
  virtual WorksheetRef Item(int index) = 0;            // 1-based
  virtual WorksheetRef Item(const QString& name) = 0;  // case-insensitive, as Excel
  // Adds a worksheet after `after` (or before the first sheet when empty) and makes it the
  // active sheet.
  virtual WorksheetRef Add(const WorksheetRef& after = {}) = 0;
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  virtual QString Name() = 0;      // file name with extension
  virtual QString Path() = 0;      // folder, without a trailing separator; empty when unsaved
  virtual QString FullName() = 0;  // Path and Name
  virtual SheetsRef Sheets() = 0;
  virtual SheetsRef Worksheets() = 0;
  virtual WorksheetRef ActiveSheet() = 0;
  // Whether values are stored as displayed. Turning it on rounds every number of the workbook
  // to its displayed precision for good, as Excel does.
  virtual bool PrecisionAsDisplayed() = 0;
  virtual void SetPrecisionAsDisplayed(bool on) = 0;
  virtual bool Date1904() = 0;
  virtual bool Saved() = 0;
  virtual void Activate() = 0;
  virtual void Save() = 0;
  // Saves under a new path: .xlsx, or .xlsm for a workbook with macros.
  virtual void SaveAs(const QString& path) = 0;
  // Closes, saving first when asked; afterwards every handle of the workbook is disconnected.
  virtual void Close(bool saveChanges) = 0;
};

class Workbooks {
 public:
  virtual ~Workbooks() = default;
  virtual int Count() = 0;
  virtual WorkbookRef Item(int index) = 0;  // 1-based, in opening order
  virtual WorkbookRef Item(const QString& name) = 0;
  // A new workbook with one empty sheet, made the active workbook.
  virtual WorkbookRef Add() = 0;
  // Opens .xlsx, .xlsm or .xls and makes it the active workbook. Rejected when the file cannot
  // be read or a workbook of the same name is already open.
  virtual WorkbookRef Open(const QString& path) = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual WorkbooksRef Workbooks() = 0;
  virtual WorkbookRef ActiveWorkbook() = 0;  // rejected when no workbook is open
  virtual WorksheetRef ActiveSheet() = 0;    // of the active workbook
  virtual SheetsRef Sheets() = 0;            // of the active workbook
  virtual RangeRef Selection() = 0;          // on the active sheet
  virtual bool DisplayAlerts() = 0;
  virtual void SetDisplayAlerts(bool on) = 0;
  virtual double MaxChange() = 0;
  virtual void SetMaxChange(double value) = 0;
  virtual bool ScreenUpdating() = 0;
  virtual void SetScreenUpdating(bool on) = 0;
  virtual bool ShowWindowsInTaskbar() = 0;
  virtual void SetShowWindowsInTaskbar(bool on) = 0;
  virtual bool DisplayStatusBar() = 0;
  virtual void SetDisplayStatusBar(bool on) = 0;
  // What the last Range.Copy put on the clipboard, if anything.
  virtual std::optional<CopiedRange> Clipboard() = 0;
};

using ApplicationRef = office::Ref<Application, "Application">;

}  // namespace office::excel
