// What the summation and the working paper share before they visit the sources: the Excel they
// attach to, the checks before anything changes, the display settings they switch off, and the
// position of the summary sheet.
#pragma once

#include <QString>

#include <optional>

#include "summarize/summation_pass.h"

namespace summarize {

// The Excel of one pass with its display settings, which are switched off while the pass works
// so that Excel does not redraw while workbooks open and close.
class PassExcel {
 public:
  explicit PassExcel(office::excel::ApplicationRef excel) : excel_(std::move(excel)) {}
  // Every way out of a pass gives the user's Excel its display back.
  ~PassExcel() { switchDisplayOn(); }
  PassExcel(const PassExcel&) = delete;
  PassExcel& operator=(const PassExcel&) = delete;

  office::excel::Application& operator*() const { return *excel_; }
  office::excel::Application* operator->() const { return excel_.operator->(); }

  // MaxChange 0, then the screen, the taskbar and the status bar off, in this order.
  void switchDisplayOff();
  // The three back on, whatever they were before; nothing when they are not off. Never throws:
  // it runs on every way out of a pass (the destructor), and earlier where a pass must give the
  // display back before it shows the user something.
  void switchDisplayOn();

 private:
  office::excel::ApplicationRef excel_;
  bool displayOff_ = false;
};

// The summary workbook and where the pass works in it.
struct SummarySetup {
  office::excel::WorkbookRef workbook;
  office::excel::WorksheetRef sheet;
  // The summary sheet's position among all sheets of the workbook, chart sheets included; the
  // sources' sheet in the same position counts worksheets only.
  int position = 0;
  QString sourceFolder;
};

// Reads the summary workbook (item 1), sets its precision back to full and finds the summary
// sheet's position. Throws office::Rejected as the Excel calls do.
SummarySetup ReadSummarySetup(office::excel::Application& excel);

// The steps both passes take before they touch the region: attach to Excel, refuse to work
// beside another open workbook (showing `otherWorkbooksOpen`), switch the display off, read the
// summary set-up, and stop when the folder of sources is missing (showing that). Returns how the
// pass ended when it stops here; nothing when it goes on. A refusal of Excel propagates (the
// caller tells the user no workbook was found).
std::optional<PassEnd> PrepareSummaryPass(panel::Ui& ui, const ExcelAttach& attach,
                                          const QString& otherWorkbooksOpen,
                                          std::optional<PassExcel>& excel, SummarySetup& setup);

// A row or column number held in a 16-bit integer, as the passes keep them; beyond 32767 it is
// rejected as an overflow.
int Int16(long long value, const char* what);

}  // namespace summarize
