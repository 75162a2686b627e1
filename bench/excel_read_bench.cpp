// How fast the embedded Excel reads a folder of workbooks, as the summation does: open each,
// turn on precision as displayed, read every cell's Value, close. Printed beside the floor of
// the same work: unzipping the files and parsing their XML, nothing more.
//
// Then the summation pass itself over the same folder (tabulo sum's work without the final
// save), whose goal is at most 1.5 times the floor.
//
// Usage: excel_read_bench [WORKBOOKS [ROWS [COLUMNS]]]   (default 200 workbooks of 50 x 20)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "package/package.h"
#include "summarize/source_folder.h"
#include "summarize/summation_pass.h"

using namespace office::excel;

namespace {

// Writes `count` workbooks of rows x columns filled cells: numbers under a few formats and a
// text column, as a folder of monthly reports would hold.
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
    files << folder + QStringLiteral("/book%1.xlsx").arg(i, 3, 10, QLatin1Char('0'));
    book->SaveAs(files.back());
    book->Close(false);
  }
  return files;
}

// The floor: unzip each file and parse every part as XML, touching each cell's value.
long long unzipAndParse(const QStringList& files) {
  long long cells = 0;
  for (const QString& file : files) {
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

template <typename Work>
void report(const char* what, int workbooks, Work work) {
  QElapsedTimer timer;
  timer.start();
  const long long cells = work();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%-44s %9.1f ms  %7.2f ms/workbook  (%lld cells)\n", what, ms, ms / workbooks, cells);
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
  report("unzip and parse the XML", count, [&] { return unzipAndParse(files); });
  report("embedded Excel: open, Value of every cell", count,
         [&] { return readThroughExcel(files, rows, columns, false); });
  report("embedded Excel: open, Value and Text of each", count,
         [&] { return readThroughExcel(files, rows, columns, true); });
  report("embedded Excel: open and close", count, [&] { return openOnly(files, false); });
  report("embedded Excel: open, precision as displayed", count,
         [&] { return openOnly(files, true); });
  report("summation pass (goal: at most 1.5 x the floor)", count,
         [&] { return sumThroughExcel(folder.path(), rows, columns); });
  return 0;
}
