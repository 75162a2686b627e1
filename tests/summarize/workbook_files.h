// Folders of workbooks for the summation tests: a summary workbook in a temporary folder and the
// sources in "自动汇总" beside it, written by the embedded Excel (or by openpyxl where it cannot
// write what a case needs), and the Excel the passes attach to.
#pragma once

#include <QVariant>

#include <initializer_list>

#include "office/excel.h"
#include "temp_dir.h"

namespace summation_testing {

// One cell to write: its address, value, number format (none: General) and worksheet (1-based).
struct CellSpec {
  const char* address;
  QVariant value;
  const char* format = nullptr;
  int sheet = 1;
};

class WorkbookFiles {
 public:
  WorkbookFiles();

  // Writes the source workbook `name` into the folder, with `worksheets` worksheets.
  void source(const QString& name, std::initializer_list<CellSpec> cells, int worksheets = 1);
  // Writes summary.xlsx with its summary sheet at `position` among its sheets (a chart sheet
  // just before it when `chartBefore`), opens it in `excel` with that sheet active, writes
  // `cells` into it and selects `region` ("B2:C3" or areas joined by ",").
  void openSummary(std::initializer_list<CellSpec> cells, const QString& region, int position = 1,
                   bool chartBefore = false);

  QString sourceFolder() const;
  QString sourcePath(const QString& name) const;
  QString summaryPath() const;
  static void writeFile(const QString& path, const QByteArray& content = "x");

  office::excel::WorkbookRef summaryBook() const { return summary_; }
  office::excel::WorksheetRef summarySheet() const { return sheet_; }

  testing_support::TempDir dir;
  // The Excel the passes attach to; the files are written by another one.
  office::excel::ApplicationRef excel;

 private:
  office::excel::ApplicationRef writer_;
  office::excel::WorkbookRef summary_;
  office::excel::WorksheetRef sheet_;
};

}  // namespace summation_testing
