#include "workbook_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "excel/embedded_excel.h"
#include "readers.h"

namespace summation_testing {

namespace ox = office::excel;

namespace {

void Write(ox::Workbook& book, std::initializer_list<CellSpec> cells) {
  for (const CellSpec& c : cells) {
    const ox::RangeRef cell =
        book.Worksheets()->Item(c.sheet)->Range(QString::fromLatin1(c.address));
    if (c.format) cell->SetNumberFormat(QString::fromUtf8(c.format));
    cell->SetValue(c.value);
  }
}

}  // namespace

WorkbookFiles::WorkbookFiles()
    : excel(excel::EmbeddedExcel::create()), writer_(excel::EmbeddedExcel::create()) {
  QDir().mkpath(sourceFolder());
}

QString WorkbookFiles::sourceFolder() const {
  return dir.path(QStringLiteral("自动汇总"));
}

QString WorkbookFiles::sourcePath(const QString& name) const {
  return QDir(sourceFolder()).filePath(name);
}

QString WorkbookFiles::summaryPath() const {
  return dir.path(QStringLiteral("summary.xlsx"));
}

void WorkbookFiles::writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

void WorkbookFiles::source(const QString& name, std::initializer_list<CellSpec> cells,
                           int worksheets) {
  const ox::WorkbookRef book = writer_->Workbooks()->Add();
  while (book->Worksheets()->Count() < worksheets) {
    book->Worksheets()->Add(book->Worksheets()->Item(book->Worksheets()->Count()));
  }
  Write(*book, cells);
  book->SaveAs(sourcePath(name));
  book->Close(false);
}

void WorkbookFiles::openSummary(std::initializer_list<CellSpec> cells, const QString& region,
                                int position, bool chartBefore) {
  // openpyxl writes the sheets in order, a chart sheet where asked, the summary sheet last.
  const testing_support::ProcessResult made = testing_support::runPython(
      QStringLiteral("import sys, openpyxl\n"
                     "position, chart = int(sys.argv[2]), sys.argv[3] == '1'\n"
                     "wb = openpyxl.Workbook()\n"
                     "wb.active.title = 'S1'\n"
                     "for i in range(2, position + 1):\n"
                     "    if chart and i == position - 1:\n"
                     "        wb.create_chartsheet('Chart1')\n"
                     "    else:\n"
                     "        wb.create_sheet('S%d' % i)\n"
                     "wb.worksheets[-1].title = '汇总'\n"
                     "wb.active = len(wb.sheetnames) - 1\n"
                     "wb.save(sys.argv[1])\n"),
      {summaryPath(), QString::number(position),
       chartBefore ? QStringLiteral("1") : QStringLiteral("0")});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  summary_ = excel->Workbooks()->Open(summaryPath());
  sheet_ = excel->ActiveSheet();
  ASSERT_EQ(sheet_->Name(), QStringLiteral("汇总"));
  for (const CellSpec& c : cells) {
    const ox::RangeRef cell = sheet_->Range(QString::fromLatin1(c.address));
    if (c.format) cell->SetNumberFormat(QString::fromUtf8(c.format));
    cell->SetValue(c.value);
  }
  sheet_->Range(region)->Select();
}

}  // namespace summation_testing
