// How fast the embedded Excel reads a folder of workbooks, as the summation does: open each,
// turn on precision as displayed, read every cell's Value, close. Printed beside the floor of
// the same work: for an .xlsx, unzipping it and parsing its XML; for an .xls, reading the
// compound file and its BIFF records; in neither case building the workbook model.
//
// Then the summation pass itself over the same folder (tabulo sum's work without the final
// save), whose goal is at most 1.5 times the floor. The folder holds .xlsx and .xls files half
// and half, as the folders our users sum up do. Each line is the best of a few runs, in
// processor time.
//
// Usage: excel_read_bench [WORKBOOKS [ROWS [COLUMNS]]]   (default 200 workbooks of 50 x 20)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "best_of.h"
#include "excel/embedded_excel.h"
#include "excel/xls/xls_workbook.h"
#include "office/excel.h"
#include "package/package.h"
#include "summarize/source_folder.h"
#include "summarize/summation_pass.h"

using namespace office::excel;

namespace {

// Writes `count` workbooks of rows x columns filled cells: numbers under a few formats and a
// text column, as a folder of monthly reports would hold; every second one as an .xls.
QStringList generate(const QString& folder, int count, int rows, int columns) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  QStringList files;
  for (int i = 0; i < count; ++i) {
    const WorkbookRef book = excel->Workbooks()->Add();
    const WorksheetRef sheet = book->Sheets()->Item(1);
    for (int r = 1; r <= rows; ++r) {
      sheet->Cells(r, 1)->SetValue(QStringLiteral("项目%1").arg(r));
      for (int c = 2; c <= columns; ++c) {
        sheet->Cells(r, c)->SetValue((r * 31 + c * 17 + i) * 1.25 + 0.001 * c);
      }
    }
    sheet->Range(QStringLiteral("B1:J%1").arg(rows))->SetNumberFormat(QStringLiteral("#,##0.00"));
    sheet->Range(QStringLiteral("K1:T%1").arg(rows))->SetNumberFormat(QStringLiteral("0.0%"));
    const QString suffix = i % 2 == 0 ? QStringLiteral("xlsx") : QStringLiteral("xls");
    files << folder + QStringLiteral("/book%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(suffix);
    book->SaveAs(files.back());
    book->Close(false);
  }
  return files;
}

bool isXls(const QString& file) {
  return file.endsWith(QLatin1String(".xls"));
}

// The floor of an .xlsx: unzip it and parse every part as XML, touching each cell's value.
long long unzipAndParse(const QStringList& files) {
  long long cells = 0;
  for (const QString& file : files) {
    if (isXls(file)) continue;
    const package::Package pkg = package::Package::open(file);
    for (const QString& part : pkg.partNames()) {
      if (!part.endsWith(QLatin1String(".xml"))) continue;
      const QByteArray bytes = pkg.partBytes(part);
      pugi::xml_document doc;
      doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
      for (pugi::xml_node row : doc.document_element().child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) cells += c.child("v") ? 1 : 0;
      }
    }
  }
  return cells;
}

// The floor of an .xls: read the compound file and its BIFF records into the reader's own
// structures, touching each cell.
long long readBiff(const QStringList& files) {
  long long cells = 0;
  for (const QString& file : files) {
    if (!isXls(file)) continue;
    const excel::xls::Workbook book = excel::xls::ReadXls(file);
    for (const excel::xls::Sheet& sheet : book.sheets) {
      cells += static_cast<long long>(sheet.cells.size());
    }
  }
  return cells;
}

// Opening and closing alone, and with precision as displayed turned on: what the summation
// pays for each source before it reads a cell.
long long openOnly(const QStringList& files, bool precisionAsDisplayed) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  for (const QString& file : files) {
    const WorkbookRef book = excel->Workbooks()->Open(file);
    if (precisionAsDisplayed) book->SetPrecisionAsDisplayed(true);
    book->Close(false);
  }
  return 0;
}

// The summation's reading: open, precision as displayed, Value of every cell, close.
long long readThroughExcel(const QStringList& files, int rows, int columns, bool texts) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  long long cells = 0;
  for (const QString& file : files) {
    const WorkbookRef book = excel->Workbooks()->Open(file);
    book->SetPrecisionAsDisplayed(true);
    const WorksheetRef sheet = book->Worksheets()->Item(1);
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        const RangeRef cell = sheet->Cells(r, c);
        cells += cell->Value().isValid() ? 1 : 0;
        if (texts) cells += cell->Text().isEmpty() ? 0 : 0;
      }
    }
    book->Close(false);
  }
  return cells;
}

// The user interface of a pass that nobody watches.
class QuietUi : public panel::Ui {
 public:
  void ShowMessage(const QString& text, const QString&) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  }
  void SetProgress(int, int) override {}
  void ProcessEvents() override {}
  void SetWindowVisible(const QString&, bool) override {}
  bool IsWindowVisible(const QString&) const override { return false; }
  QString ChooseFileToOpen(const QString&, const QString&) override { return {}; }
};

// The summation pass over the folder "自动汇总" beside a summary workbook: the region is the
// whole block of every source.
long long sumThroughExcel(const QString& summaryFolder, int rows, int columns) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef summary = excel->Workbooks()->Add();
  summary->SaveAs(summaryFolder + QStringLiteral("/summary.xlsx"));
  excel->ActiveSheet()
      ->Range(QStringLiteral("B1:%1%2").arg(QChar(u'A' + columns - 1)).arg(rows))
      ->Select();
  QuietUi ui;
  const summarize::PassEnd end = summarize::SummationPass(ui, [&] { return excel; });
  return end == summarize::PassEnd::Completed ? static_cast<long long>(rows) * (columns - 1) : -1;
}

// Prints one line: the best time of a few runs, per workbook, and its ratio to `floor` (none
// when `floor` is 0). Returns the time.
template <typename Work>
double report(const char* what, int workbooks, double floor, Work work) {
  long long cells = 0;
  const double ms = BestOf(3, [&] { cells = work(); });
  std::printf("%-46s %8.1f ms  %6.2f ms/workbook", what, ms, ms / workbooks);
  if (floor > 0) std::printf("  %5.2f x floor", ms / floor);
  std::printf("  (%lld cells)\n", cells);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 200;
  const int rows = argc > 2 ? std::atoi(argv[2]) : 50;
  const int columns = argc > 3 ? std::atoi(argv[3]) : 20;
  QTemporaryDir folder;
  const QString sources = summarize::SourceFolder(folder.path());
  QDir().mkpath(sources);
  std::printf("generating %d workbooks of %d x %d cells...\n", count, rows, columns);
  const QStringList files = generate(sources, count, rows, columns);
  const double xlsx = report("floor, .xlsx: unzip and parse the XML", count, 0,
                             [&] { return unzipAndParse(files); });
  const double xls = report("floor, .xls: compound file and BIFF records", count, 0,
                            [&] { return readBiff(files); });
  const double floor = xlsx + xls;
  std::printf("%-46s %8.1f ms  %6.2f ms/workbook\n", "floor: both", floor, floor / count);
  report("embedded Excel: open, Value of every cell", count, floor,
         [&] { return readThroughExcel(files, rows, columns, false); });
  report("embedded Excel: open, Value and Text of each", count, floor,
         [&] { return readThroughExcel(files, rows, columns, true); });
  report("embedded Excel: open and close", count, floor, [&] { return openOnly(files, false); });
  report("embedded Excel: open, precision as displayed", count, floor,
         [&] { return openOnly(files, true); });
  const double pass = report("summation pass", count, floor,
                             [&] { return sumThroughExcel(folder.path(), rows, columns); });
  std::printf("goal: the summation pass at most 1.5 x the floor: %.2f x, %s\n", pass / floor,
              Verdict(pass / floor, 1.5));
  return 0;
}
