// The Excel surface of the embedded Excel on workbooks built in the tests: values and what they
// display, sheets, selections, Excel's refusals, precision as displayed, the clipboard and
// AutoFit. What is saved is read back by openpyxl.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "excel/display.h"
#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "readers.h"
#include "temp_dir.h"

using namespace office::excel;
using namespace testing_support;

namespace {

QVariant date(int y, int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

// Runs a Python check that prints "ok" when it holds; returns what it printed otherwise.
QString pythonCheck(const char* script, const QStringList& args) {
  const ProcessResult r = runPython(QString::fromUtf8(script), args);
  return r.exitCode == 0 ? r.out.trimmed() : r.err.trimmed();
}

template <class Call>
office::RejectCode rejection(Call&& call) {
  try {
    call();
  } catch (const office::Rejected& e) {
    return e.code();
  }
  return static_cast<office::RejectCode>(0);
}

TEST(ExcelSurface, ValuesKeepTheirTypeAndShowAsExcelShowsThem) {
  // As a Chinese Excel shows them: the short date of dates is the system's.
  const excel::display::ScopedLocale shown(QLocale(QStringLiteral("zh_CN")));
  struct Row {
    QVariant written;
    QVariant value;
    QVariant value2;
    const char* text;
    const char* format;
  };
  const Row rows[] = {
      {1.5, 1.5, 1.5, "1.5", "General"},
      {42, 42.0, 42.0, "42", "General"},
      {QStringLiteral("文字"), QStringLiteral("文字"), QStringLiteral("文字"), "文字", "General"},
      {true, true, true, "TRUE", "General"},
      {date(2024, 1, 5), date(2024, 1, 5), 45296.0, "2024/1/5", "m/d/yyyy"},
      {date(2024, 1, 5, 13, 30), date(2024, 1, 5, 13, 30), 45296.5625, "2024/1/5 13:30",
       "m/d/yyyy h:mm"},
      {QVariant::fromValue(CellError{xlErrDiv0}), QVariant::fromValue(CellError{xlErrDiv0}),
       QVariant::fromValue(CellError{xlErrDiv0}), "#DIV/0!", "General"},
      {QString(), QVariant(), QVariant(), "", "General"},
  };
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorksheetRef sheet = excel->Workbooks()->Add()->Sheets()->Item(1);
  int row = 0;
  for (const Row& r : rows) {
    const RangeRef cell = sheet->Cells(++row, 2);
    cell->SetValue(r.written);
    EXPECT_EQ(cell->Value(), r.value) << row;
    EXPECT_EQ(cell->Value2(), r.value2) << row;
    EXPECT_EQ(cell->Text(), QString::fromUtf8(r.text)) << row;
    EXPECT_EQ(cell->NumberFormat(), QString::fromUtf8(r.format)) << row;
  }
  EXPECT_EQ(sheet->UsedRange()->Address(false, false), QStringLiteral("B1:B7"));
  EXPECT_EQ(sheet->Cells(1, 2)->NumberFormatLocal(), QStringLiteral("G/通用格式"));
  EXPECT_EQ(sheet->Cells(5, 2)->NumberFormatLocal(), QStringLiteral("yyyy/m/d"));
}

TEST(ExcelSurface, SavedValuesReadBackInOpenpyxl) {
  TempDir tmp;
  const QString path = tmp.path(QStringLiteral("新工作簿.xlsx"));
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  excel->SetDisplayAlerts(false);
  const WorkbookRef book = excel->Workbooks()->Add();
  book->SaveAs(path);
  EXPECT_EQ(book->Name(), QStringLiteral("新工作簿.xlsx"));
  EXPECT_EQ(book->FullName(), QDir::toNativeSeparators(path));
  const WorksheetRef sheet = book->Sheets()->Item(1);
  sheet->Cells(1, 1)->SetValue(QStringLiteral("变量"));
  sheet->Cells(2, 1)->SetValue(1.25);
  sheet->Cells(3, 1)->SetValue(true);
  sheet->Cells(4, 1)->SetValue(date(2024, 1, 5));
  sheet->Cells(5, 1)->SetValue(QStringLiteral(" 前后空格 "));
  book->Close(true);
  EXPECT_EQ(rejection([&] { book->Name(); }), kDisconnected);
  const char* const check = R"PY(
import sys, datetime, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
got = [ws.cell(r, 1).value for r in range(1, 6)]
want = ['变量', 1.25, True, datetime.datetime(2024, 1, 5), ' 前后空格 ']
print('ok' if got == want else repr(got))
)PY";
  EXPECT_EQ(pythonCheck(check, {path}), QStringLiteral("ok"));

  const WorkbookRef again = excel->Workbooks()->Open(path);
  EXPECT_EQ(again->Sheets()->Item(1)->Cells(2, 1)->Value(), QVariant(1.25));
  EXPECT_EQ(again->Sheets()->Item(1)->Cells(4, 1)->Value(), date(2024, 1, 5));
}

TEST(ExcelSurface, ExcelsRefusals) {
  TempDir tmp;
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  EXPECT_EQ(rejection([&] { excel->ActiveWorkbook(); }), kExcelRefused);
  EXPECT_EQ(rejection([&] { excel->Workbooks()->Open(tmp.path(QStringLiteral("none.xlsx"))); }),
            office::RejectCode::FileNotOpened);
  const WorkbookRef book = excel->Workbooks()->Add();
  EXPECT_EQ(rejection([&] { excel->Workbooks()->Item(2); }), kNoSuchItem);
  EXPECT_EQ(rejection([&] { book->Sheets()->Item(QStringLiteral("Nope")); }), kNoSuchItem);
  EXPECT_EQ(rejection([&] { book->Sheets()->Item(1)->Range(QStringLiteral("A0")); }),
            kExcelRefused);
  EXPECT_EQ(rejection([&] { book->Save(); }), kExcelRefused);  // never saved: no file yet
  EXPECT_EQ(rejection([&] { book->SaveAs(tmp.path(QStringLiteral("scheme.csv"))); }),
            kExcelRefused);
  const QString a = tmp.path(QStringLiteral("a.xlsx"));
  book->SaveAs(a);
  QDir().mkpath(tmp.path(QStringLiteral("other")));
  QFile::copy(a, tmp.path(QStringLiteral("other/a.xlsx")));
  // A second workbook of the same name cannot be open beside the first; the same file can.
  EXPECT_EQ(rejection([&] { excel->Workbooks()->Open(tmp.path(QStringLiteral("other/a.xlsx"))); }),
            kExcelRefused);
  EXPECT_EQ(excel->Workbooks()->Open(a)->Name(), QStringLiteral("a.xlsx"));
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
  const WorksheetRef sheet = book->Sheets()->Item(1);
  sheet->Range(QStringLiteral("A1:B2"))->SetValue(1);
  EXPECT_EQ(sheet->Range(QStringLiteral("A1:B2"))->Value(),
            QVariant(QVariantList{QVariantList{1.0, 1.0}, QVariantList{1.0, 1.0}}));
  EXPECT_EQ(rejection([&] { sheet->Cells(1, 1)->SetValue(std::nan("")); }), kExcelRefused);
  EXPECT_EQ(rejection([&] { sheet->SetVisible(xlSheetHidden); }), kExcelRefused);  // last visible
}

TEST(ExcelSurface, SheetsAddAfterTheLastAndCountChartsOnlyInSheets) {
  TABULO_NEEDS_CORPUS();
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book =
      excel->Workbooks()->Open(corpus(QStringLiteral("xlsx/openpyxl/contains_chartsheets.xlsx")));
  const SheetsRef sheets = book->Sheets();
  const int all = sheets->Count();
  const int worksheets = book->Worksheets()->Count();
  EXPECT_LT(worksheets, all);
  int charts = 0;
  for (int i = 1; i <= all; ++i) {
    EXPECT_EQ(sheets->Item(i)->Index(), i);
    charts += sheets->Item(i)->Type() == xlChart ? 1 : 0;
  }
  EXPECT_EQ(charts, all - worksheets);
  const WorksheetRef added = sheets->Add(sheets->Item(all));
  EXPECT_EQ(sheets->Count(), all + 1);
  EXPECT_EQ(added->Index(), all + 1);
  EXPECT_EQ(sheets->Item(all + 1)->Name(), added->Name());
  EXPECT_EQ(book->ActiveSheet()->Name(), added->Name());
  EXPECT_EQ(excel->ActiveSheet()->Name(), added->Name());
  EXPECT_EQ(book->Worksheets()->Count(), worksheets + 1);
  const WorksheetRef second = sheets->Add(sheets->Item(sheets->Count()));
  EXPECT_NE(second->Name(), added->Name());
  EXPECT_EQ(second->Index(), all + 2);
}

TEST(ExcelSurface, SelectionOfSeveralAreasIsSavedAndIteratedAreaByArea) {
  TempDir tmp;
  const QString path = tmp.path(QStringLiteral("sel.xlsx"));
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Add();
  const WorksheetRef first = book->Sheets()->Item(1);
  const WorksheetRef second = book->Sheets()->Add(first);
  // Select works on the active sheet only, as in Excel.
  EXPECT_EQ(rejection([&] { first->Range(QStringLiteral("A1"))->Select(); }), kExcelRefused);
  second->Range(QStringLiteral("B2:C3,E5"))->Select();
  const QString secondName = second->Name();
  book->SaveAs(path);
  book->Close(false);

  const WorkbookRef reopened = excel->Workbooks()->Open(path);
  EXPECT_EQ(excel->ActiveSheet()->Name(), secondName);
  const RangeRef selection = excel->Selection();
  EXPECT_EQ(selection->Address(), QStringLiteral("$B$2:$C$3,$E$5"));
  EXPECT_EQ(selection->Count(), 5);
  EXPECT_EQ(selection->Areas()->Count(), 2);
  EXPECT_EQ(selection->Rows()->Count(), 2);  // of the first area, as Excel counts
  EXPECT_EQ(selection->Row(), 2);
  EXPECT_EQ(selection->Column(), 2);
  QStringList order;
  for (const RangeRef& cell : selection->EachCell()) order << cell->Address(false, false);
  EXPECT_EQ(order, QStringList({"B2", "C2", "B3", "C3", "E5"}));
}

TEST(ExcelSurface, ClearContentsKeepsFormatsAndRefusesPartOfAMergedCell) {
  TABULO_NEEDS_CORPUS();
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book =
      excel->Workbooks()->Open(corpus(QStringLiteral("xlsx/sheetjs/merge_cells.xlsx")));
  const WorksheetRef sheet = book->Sheets()->Item(1);  // A1:B2 is one merged cell
  const QVariant before = sheet->Range(QStringLiteral("A1"))->Value();
  EXPECT_EQ(rejection([&] { sheet->Range(QStringLiteral("A1"))->ClearContents(); }), kExcelRefused);
  EXPECT_EQ(rejection([&] { sheet->Range(QStringLiteral("B1:C2"))->ClearContents(); }),
            kExcelRefused);
  EXPECT_EQ(sheet->Range(QStringLiteral("A1"))->Value(), before);
  sheet->Range(QStringLiteral("A1:B2"))->ClearContents();
  EXPECT_FALSE(sheet->Range(QStringLiteral("A1"))->Value().isValid());

  const RangeRef cell = sheet->Cells(20, 3);
  cell->SetValue(3.14159);
  cell->SetNumberFormat(QStringLiteral("0.00"));
  EXPECT_EQ(cell->Text(), QStringLiteral("3.14"));
  cell->ClearContents();
  EXPECT_FALSE(cell->Value().isValid());
  EXPECT_EQ(cell->NumberFormat(), QStringLiteral("0.00"));
}

TEST(ExcelSurface, PrecisionAsDisplayedRoundsStoredNumbersForGood) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Add();
  const WorksheetRef sheet = book->Sheets()->Item(1);
  struct Row {
    double value;
    const char* format;
    double displayed;
  };
  const Row rows[] = {{1.236, "0.00", 1.24},
                      {1.234, "0", 1.0},
                      {0.12345, "0.0%", 0.123},
                      {1234567, "#,##0,", 1235000},
                      {2.5, "General", 2.5}};
  int r = 0;
  for (const Row& row : rows) {
    const RangeRef cell = sheet->Cells(++r, 1);
    cell->SetValue(row.value);
    cell->SetNumberFormat(QString::fromLatin1(row.format));
  }
  EXPECT_FALSE(book->PrecisionAsDisplayed());
  book->SetPrecisionAsDisplayed(true);
  EXPECT_TRUE(book->PrecisionAsDisplayed());
  r = 0;
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(sheet->Cells(++r, 1)->Value().toDouble(), row.displayed) << row.format;
  }
  book->SetPrecisionAsDisplayed(false);
  EXPECT_DOUBLE_EQ(sheet->Cells(1, 1)->Value().toDouble(), 1.24);  // lost for good, as in Excel
}

// Precision as displayed rounds each number with the format its cell has when it is turned on: a
// format given afterwards changes what is shown, not the number kept; the saved file holds the
// rounded numbers, in either format.
TEST(ExcelSurface, PrecisionAsDisplayedKeepsTheRoundingOfThatMomentAndSavesIt) {
  TempDir tmp;
  for (const char* name : {"rounded.xlsx", "rounded.xls"}) {
    const ApplicationRef excel = excel::EmbeddedExcel::create();
    const WorkbookRef book = excel->Workbooks()->Add();
    const WorksheetRef sheet = book->Sheets()->Item(1);
    for (int r = 1; r <= 2; ++r) {
      sheet->Cells(r, 1)->SetValue(1.236);
      sheet->Cells(r, 1)->SetNumberFormat(QStringLiteral("0.00"));
    }
    book->SetPrecisionAsDisplayed(true);
    const QString path = tmp.path(QString::fromLatin1(name));
    book->SaveAs(path);
    sheet->Cells(2, 1)->SetNumberFormat(QStringLiteral("0.000"));
    EXPECT_DOUBLE_EQ(sheet->Cells(2, 1)->Value().toDouble(), 1.24) << name;
    EXPECT_EQ(sheet->Cells(2, 1)->Text(), QStringLiteral("1.240")) << name;
    book->Close(false);

    const WorkbookRef again = excel->Workbooks()->Open(path);
    EXPECT_TRUE(again->PrecisionAsDisplayed()) << name;
    again->SetPrecisionAsDisplayed(false);  // shows what the file stores
    const WorksheetRef stored = again->Sheets()->Item(1);
    EXPECT_DOUBLE_EQ(stored->Cells(1, 1)->Value().toDouble(), 1.24) << name;
    EXPECT_DOUBLE_EQ(stored->Cells(2, 1)->Value().toDouble(), 1.24) << name;
    again->Close(false);
  }
}

TEST(ExcelSurface, CopyPutsValuesTextsFormatsAndLayoutOnTheClipboard) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Add();
  const WorksheetRef sheet = book->Sheets()->Item(1);
  sheet->Range(QStringLiteral("A1"))->SetValue(QStringLiteral("项目"));
  sheet->Range(QStringLiteral("B1"))->SetValue(1234.5);
  sheet->Range(QStringLiteral("B1"))->SetNumberFormat(QStringLiteral("#,##0.00"));
  sheet->Range(QStringLiteral("B1"))->Font()->SetBold(true);
  sheet->Range(QStringLiteral("A2"))->SetValue(QStringLiteral("一个很长很长的项目名称"));
  sheet->Range(QStringLiteral("A1:B2"))->Borders()->SetLineStyle(xlContinuous);
  sheet->Columns(QStringLiteral("A:Z"))->EntireColumn()->AutoFit();
  EXPECT_GT(sheet->Range(QStringLiteral("A1"))->ColumnWidth(), 20);
  EXPECT_LT(sheet->Range(QStringLiteral("B1"))->ColumnWidth(), 12);
  EXPECT_FALSE(excel->Clipboard());
  sheet->UsedRange()->Copy();
  const auto clip = excel->Clipboard();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->rowCount, 2);
  EXPECT_EQ(clip->columnCount, 2);
  EXPECT_EQ(clip->at(0, 1).value, QVariant(1234.5));
  EXPECT_EQ(clip->at(0, 1).text, QStringLiteral("1,234.50"));
  EXPECT_TRUE(clip->at(0, 1).format.bold);
  EXPECT_EQ(clip->at(1, 0).format.borderBottom, xlContinuous);
  EXPECT_EQ(clip->at(0, 0).text, QStringLiteral("项目"));
  EXPECT_GT(clip->columnWidths[0], clip->columnWidths[1]);
  EXPECT_EQ(clip->rowHeights.size(), 2u);
}

TEST(ExcelSurface, RunningExcelIsOneProgramWideInstance) {
  EXPECT_EQ(rejection([] { excel::EmbeddedExcel::running(); }), kNotRunning);
  const ApplicationRef started = excel::EmbeddedExcel::start();
  EXPECT_EQ(excel::EmbeddedExcel::running(), started);
  EXPECT_NE(excel::EmbeddedExcel::create(), started);
  started->Workbooks()->Add();
  EXPECT_EQ(excel::EmbeddedExcel::running()->Workbooks()->Count(), 1);
  excel::EmbeddedExcel::shutdown();
  EXPECT_EQ(rejection([] { excel::EmbeddedExcel::running(); }), kNotRunning);
}

}  // namespace
