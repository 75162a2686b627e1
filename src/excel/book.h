// A workbook over its package: the workbook part (sheet order, names, visibility, views, date
// system, calculation settings), the shared strings, the styles and one SheetModel per sheet.
//
// Opening reads and checks every part the workbook needs, so that a damaged file is refused
// at once with an office::Rejected naming the file, the part and the problem; later calls cannot
// meet malformed XML. A legacy .xls workbook is brought in as an equivalent package built in memory
// (see xls_import.h), so that everything else works on one model.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "excel/shared_strings.h"
#include "excel/sheet_model.h"
#include "excel/styles.h"
#include "package/package.h"

namespace excel {

struct XlsOrigin;

class Book {
 public:
  // Reads an .xlsx/.xlsm package. Throws office::Rejected (FileNotOpened).
  static std::unique_ptr<Book> open(const QString& path);
  // Wraps a package built in memory (a new workbook, an imported .xls).
  static std::unique_ptr<Book> fromPackage(package::Package package, const QString& path);
  // Reads a legacy .xls workbook into the model, keeping the file so that saving it as .xls
  // edits it in place (see xls_export.h). Throws office::Rejected (FileNotOpened).
  static std::unique_ptr<Book> openXls(const QString& path);
  ~Book();

  package::Package& package() { return package_; }
  const QString& workbookPart() const { return workbookPart_; }
  SharedStrings& strings() { return *strings_; }
  Styles& styles() { return *styles_; }

  // Sheets in tab order, every kind.
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  SheetModel& sheet(int index) { return *sheets_[static_cast<size_t>(index)].model; }
  int indexOf(const SheetModel& sheet) const;  // -1 when it is not one of this book's
  QString sheetName(int index);
  void setSheetName(int index, const QString& name);
  // 0 visible, 1 hidden, 2 very hidden.
  int sheetVisibility(int index);
  void setSheetVisibility(int index, int visibility);

  // Adds an empty worksheet at position `index` (0-based) named `name`; returns its position.
  int addWorksheet(int index, const QString& name);

  bool date1904();
  int activeSheet();  // the position of the active tab
  void setActiveSheet(int index);
  bool fullPrecision();
  void setFullPrecision(bool on);
  bool hasMacros();
  // Changes the content type of the workbook part (to save a workbook as .xlsm).
  void setMainContentType(const char* contentType);

  // Called by a sheet after a value changed: formulas that depend on it are out of date until
  // Excel recalculates, so the workbook asks for a full calculation when it is next opened.
  void valuesChanged();
  // A formula of `sheet` at (row, column) is gone: its calculation-chain entry goes too.
  void formulaRemoved(const SheetModel& sheet, int row, int column);

  // Writes the workbook to `path` (the package's own lossless, atomic save). Throws
  // office::Rejected (FileNotSaved).
  void saveAs(const QString& path);
  // Writes the workbook to `path` as .xls, atomically. Throws office::Rejected (FileNotSaved).
  void saveAsXls(const QString& path);
  // The .xls the workbook was opened from, or null.
  const XlsOrigin* xlsOrigin() const { return xlsOrigin_.get(); }

 private:
  struct SheetEntry {
    pugi::xml_node node;  // the <sheet> element of workbook.xml
    std::unique_ptr<SheetModel> model;
  };

  Book(package::Package package, const QString& path);
  void load();
  pugi::xml_node workbook();
  pugi::xml_node sheetsElement();
  pugi::xml_node workbookView(bool create);
  void shiftLocalSheetIds(int from);

  package::Package package_;
  QString path_;
  QString workbookPart_;
  std::unique_ptr<SharedStrings> strings_;
  std::unique_ptr<Styles> styles_;
  std::vector<SheetEntry> sheets_;
  bool calcRequested_ = false;
  std::unique_ptr<const XlsOrigin> xlsOrigin_;
};

// Where each child of <workbook> goes, as the schema orders them.
const std::initializer_list<std::string_view>& workbookOrder();

}  // namespace excel
