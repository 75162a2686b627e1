// How fast the embedded Excel saves a workbook as .xls beside saving the same as .xlsx: a
// sheet of 50,000 cells (a text column and number columns under a few formats, as a summary
// workbook holds), saved as a new workbook each way, then the .xls reopened, edited in one
// cell and saved in place.
//
// Usage: excel_write_bench [ROWS [COLUMNS]]   (default 2,500 x 20 = 50,000 cells)
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "best_of.h"
#include "excel/embedded_excel.h"
#include "office/excel.h"

using namespace office::excel;

namespace {

void fill(const WorksheetRef& sheet, int rows, int columns) {
  for (int r = 1; r <= rows; ++r) {
    sheet->Cells(r, 1)->SetValue(QStringLiteral("项目%1").arg(r));
    for (int c = 2; c <= columns; ++c) {
      sheet->Cells(r, c)->SetValue((r * 31 + c * 17) * 1.25 + 0.001 * c);
    }
  }
  sheet->Range(QStringLiteral("B1:J%1").arg(rows))->SetNumberFormat(QStringLiteral("#,##0.00"));
  sheet->Range(QStringLiteral("K1:T%1").arg(rows))->SetNumberFormat(QStringLiteral("0.0%"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 2500;
  const int columns = argc > 2 ? std::atoi(argv[2]) : 20;
  QTemporaryDir folder;
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Add();
  fill(book->Sheets()->Item(1), rows, columns);
  std::printf("a sheet of %d x %d = %d cells, best of 5 (processor time)\n", rows, columns,
              rows * columns);

  const QString xlsx = folder.path() + QStringLiteral("/book.xlsx");
  const QString xls = folder.path() + QStringLiteral("/book.xls");
  const double xlsxMs = BestOf(5, [&] { book->SaveAs(xlsx); });
  std::printf("%-40s %9.1f ms  %8lld bytes\n", "SaveAs .xlsx", xlsxMs, QFileInfo(xlsx).size());
  const double xlsMs = BestOf(5, [&] { book->SaveAs(xls); });
  std::printf("%-40s %9.1f ms  %8lld bytes\n", "SaveAs .xls (new workbook)", xlsMs,
              QFileInfo(xls).size());
  book->Close(false);

  const WorkbookRef reopened = excel->Workbooks()->Open(xls);
  reopened->Sheets()->Item(1)->Cells(rows / 2, 3)->SetValue(42);
  const double inPlaceMs = BestOf(5, [&] { reopened->Save(); });
  std::printf("%-40s %9.1f ms  %8lld bytes\n", "Save .xls in place, one cell edited", inPlaceMs,
              QFileInfo(xls).size());
  std::printf(".xls / .xlsx: %.2f\n", xlsMs / xlsxMs);
  return 0;
}
