// The objects behind the Excel surface of the embedded Excel: the application with its open
// workbooks, and the proxies that the surface hands out. Proxies hold a shared pointer to the
// open workbook they belong to and the sheet model they stand for; the model's DOM holds the
// rest, so a proxy never goes stale except by its workbook being closed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "excel/book.h"
#include "office/excel.h"

namespace excel {

class App;

// One workbook open in the application.
struct OpenBook {
  std::unique_ptr<Book> book;
  QString fullName;  // the file it came from or was last saved to; empty for a new workbook
  QString name;      // "工作簿1" until a new workbook is saved
  bool fromXls = false;
  bool closed = false;
  bool saved = true;
  std::weak_ptr<App> app;

  // Throws Rejected (disconnected) once the workbook is closed.
  Book& use(const char* member);
};

using OpenBookRef = std::shared_ptr<OpenBook>;

class App : public office::excel::Application, public std::enable_shared_from_this<App> {
 public:
  office::excel::WorkbooksRef Workbooks() override;
  office::excel::WorkbookRef ActiveWorkbook() override;
  office::excel::WorksheetRef ActiveSheet() override;
  office::excel::SheetsRef Sheets() override;
  office::excel::RangeRef Selection() override;
  bool DisplayAlerts() override { return displayAlerts_; }
  void SetDisplayAlerts(bool on) override { displayAlerts_ = on; }
  double MaxChange() override { return maxChange_; }
  void SetMaxChange(double value) override { maxChange_ = value; }
  bool ScreenUpdating() override { return screenUpdating_; }
  void SetScreenUpdating(bool on) override { screenUpdating_ = on; }
  bool ShowWindowsInTaskbar() override { return showWindowsInTaskbar_; }
  void SetShowWindowsInTaskbar(bool on) override { showWindowsInTaskbar_ = on; }
  bool DisplayStatusBar() override { return displayStatusBar_; }
  void SetDisplayStatusBar(bool on) override { displayStatusBar_ = on; }
  std::optional<office::excel::CopiedRange> Clipboard() override { return clipboard_; }

  // The open workbooks in opening order, and which of them is active.
  std::vector<OpenBookRef>& books() { return books_; }
  OpenBookRef activeBook();
  void activate(const OpenBookRef& book);
  void closeBook(const OpenBookRef& book);
  OpenBookRef openFile(const QString& path);
  // A workbook from memory, named `name` (see EmbeddedExcel::openBytes).
  OpenBookRef openBytes(const QByteArray& bytes, const QString& name);
  OpenBookRef addNew();
  void setClipboard(office::excel::CopiedRange range) { clipboard_ = std::move(range); }

 private:
  std::vector<OpenBookRef> books_;
  std::weak_ptr<OpenBook> active_;
  int newBooks_ = 0;
  bool displayAlerts_ = true;
  double maxChange_ = 0.001;
  bool screenUpdating_ = true;
  bool showWindowsInTaskbar_ = true;
  bool displayStatusBar_ = true;
  std::optional<office::excel::CopiedRange> clipboard_;
};

// How a range counts: its cells, or (as Range.Rows and Range.Columns) its rows or columns.
enum class RangeView { Cells, Rows, Columns };

office::excel::WorkbookRef makeWorkbook(const OpenBookRef& book);
office::excel::WorksheetRef makeSheet(const OpenBookRef& book, SheetModel* sheet);
office::excel::RangeRef makeRange(const OpenBookRef& book, SheetModel* sheet,
                                  std::vector<CellArea> areas, RangeView view = RangeView::Cells);

// The Value of one cell, as the surface hands it out.
QVariant cellVariant(Book& book, SheetModel& sheet, int row, int column);
// The Text of one cell: what it displays.
QString cellText(Book& book, SheetModel& sheet, int row, int column);

// Throws Rejected with Excel's error number 1004 for `member` and the reason.
[[noreturn]] void refuse(const char* member, const QString& why);

}  // namespace excel
