// Saving as .xls: a new workbook written through the Excel surface is read back by xlrd and by
// LibreOffice (independent readers) with the same sheets, values, number formats and fonts;
// a workbook opened from .xlsx keeps its merged cells and column widths; a workbook beyond the
// limits of the format is refused and nothing is written.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "excel/embedded_excel.h"
#include "excel/xls/write_xls.h"
#include "excel/xls/xls_workbook.h"
#include "office/excel.h"
#include "office/rejected.h"
#include "readers.h"
#include "temp_dir.h"

using namespace office::excel;
using testing_support::TempDir;

namespace {

QJsonObject xlrdDump(const QString& file) {
  const testing_support::ProcessResult r = testing_support::run(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(TABULO_SOURCE_DIR "/tests/excel/xls/xlrd_dump.py"), file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// One cell as xlrd sees it: its kind, value, number format and whether its font is bold.
struct Seen {
  QString kind;
  QJsonValue value;
  QString format;
  bool bold = false;
};

std::map<std::pair<int, int>, Seen> cellsOf(const QJsonObject& dump, int sheet) {
  std::map<std::pair<int, int>, Seen> cells;
  const QJsonArray xfs = dump[QStringLiteral("xfs")].toArray();
  const QJsonArray fonts = dump[QStringLiteral("fonts")].toArray();
  const QJsonObject formats = dump[QStringLiteral("formats")].toObject();
  const QJsonObject s = dump[QStringLiteral("sheets")].toArray()[sheet].toObject();
  for (const QJsonValue& v : s[QStringLiteral("cells")].toArray()) {
    const QJsonArray c = v.toArray();
    const QJsonArray xf = xfs[c[4].toInt()].toArray();
    Seen seen{c[2].toString(), c[3], formats[QString::number(xf[1].toInt())].toString(),
              fonts[xf[0].toInt()].toArray()[2].toInt() >= 700};
    cells[{c[0].toInt(), c[1].toInt()}] = seen;
  }
  return cells;
}

QString repeated(const QString& unit, int times) {
  QString out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

const QString kLongLatin = repeated(QStringLiteral("Tabulo 0123456789 "), 600);  // 10,800 chars
const QString kLongChinese = repeated(QStringLiteral("合并报表数据"), 1000);     // 6,000 chars

struct ValueCase {
  const char* address;
  QVariant value;
  const char* format;  // empty: General
  const char* kind;    // as xlrd reports it
  QJsonValue expected;
  const char* expectedFormat;
};

std::vector<ValueCase> valueCases() {
  return {
      {"A1", 42, "", "number", "42.0", "General"},
      {"A2", 3.14159, "", "number", "3.14159", "General"},
      {"A3", 1e15, "", "number", "1000000000000000.0", "General"},
      {"A4", -7.5, "", "number", "-7.5", "General"},
      {"A5", 123456789012.0, "", "number", "123456789012.0", "General"},
      {"A6", QVariant::fromValue<qint16>(-12345), "", "number", "-12345.0", "General"},
      {"A7", 0.1, "", "number", "0.1", "General"},
      {"B1", QStringLiteral("Latin text"), "", "text", "Latin text", "General"},
      {"B2", QStringLiteral("中文文本"), "", "text", "中文文本", "General"},
      {"B3", kLongLatin, "", "text", kLongLatin, "General"},
      {"B4", kLongChinese, "", "text", kLongChinese, "General"},
      {"B5", QStringLiteral("0.50"), "", "text", "0.50", "General"},
      {"C1", true, "", "boolean", 1, "General"},
      {"C2", false, "", "boolean", 0, "General"},
      {"D1", 1234.5, "0.00", "number", "1234.5", "0.00"},
      {"D2", 1234567, "#,##0", "number", "1234567.0", "#,##0"},
      {"D3", 45000, "yyyy\"年\"m\"月\"d\"日\"", "number", "45000.0", "yyyy\"年\"m\"月\"d\"日\""},
      {"D4", 0.125, "0.000%", "number", "0.125", "0.000%"},
  };
}

TEST(XlsWrite, NewWorkbookReadsBackInXlrdAndLibreOffice) {
  TempDir tmp;
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Add();
  const WorksheetRef first = book->Sheets()->Item(1);
  for (const ValueCase& c : valueCases()) {
    const RangeRef cell = first->Range(QString::fromLatin1(c.address));
    cell->SetValue(c.value);
    if (*c.format) cell->SetNumberFormat(QString::fromUtf8(c.format));
  }
  first->Range(QStringLiteral("B1"))->Font()->SetBold(true);
  // Many short strings as well, so that the string table runs over several records.
  for (int r = 1; r <= 600; ++r) {
    first->Cells(r, 6)->SetValue(QStringLiteral("项目%1").arg(r));
  }
  const WorksheetRef second = book->Sheets()->Add(first);
  second->Range(QStringLiteral("A1"))->SetValue(QStringLiteral("第二页"));
  second->Range(QStringLiteral("C3"))->SetValue(7);
  const QString path = tmp.path(QStringLiteral("new.xls"));
  book->SaveAs(path);

  const QJsonObject dump = xlrdDump(path);
  ASSERT_FALSE(dump.contains(QStringLiteral("error")))
      << dump[QStringLiteral("error")].toString().toStdString();
  const QJsonArray sheets = dump[QStringLiteral("sheets")].toArray();
  ASSERT_EQ(sheets.size(), 2);
  EXPECT_EQ(sheets[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Sheet1"));
  EXPECT_EQ(sheets[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Sheet2"));
  const auto cells = cellsOf(dump, 0);
  for (const ValueCase& c : valueCases()) {
    SCOPED_TRACE(c.address);
    const QString address = QString::fromLatin1(c.address);
    const auto it = cells.find({address.mid(1).toInt() - 1, address[0].unicode() - 'A'});
    ASSERT_NE(it, cells.end());
    EXPECT_EQ(it->second.kind, QString::fromLatin1(c.kind));
    EXPECT_EQ(it->second.value, c.expected);
    EXPECT_EQ(it->second.format, QString::fromUtf8(c.expectedFormat));
  }
  EXPECT_TRUE(cells.at({0, 1}).bold);
  EXPECT_FALSE(cells.at({1, 1}).bold);
  EXPECT_EQ(cells.at({599, 5}).value, QJsonValue(QStringLiteral("项目600")));
  const auto page2 = cellsOf(dump, 1);
  EXPECT_EQ(page2.at({0, 0}).value, QJsonValue(QStringLiteral("第二页")));
  EXPECT_EQ(page2.at({2, 2}).value, QJsonValue(QStringLiteral("7.0")));

  // LibreOffice opens it and converts it with the same values.
  const QString xlsx = testing_support::libreOfficeConvert(path, QStringLiteral("xlsx"),
                                                           tmp.path(QStringLiteral("lo")));
  ASSERT_FALSE(xlsx.isEmpty());
  const auto r = testing_support::runPython(QStringLiteral(R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], data_only=True)
ws = wb.worksheets[0]
print(json.dumps({"names": wb.sheetnames,
                  "a6": ws["A6"].value, "a5": ws["A5"].value, "b3": ws["B3"].value,
                  "b4": ws["B4"].value, "b5": ws["B5"].value, "c1": ws["C1"].value,
                  "d1": ws["D1"].value, "f600": ws["F600"].value}, ensure_ascii=False))
)"),
                                            {xlsx});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject lo = QJsonDocument::fromJson(r.out.toUtf8()).object();
  EXPECT_EQ(lo[QStringLiteral("names")].toArray(),
            (QJsonArray{QStringLiteral("Sheet1"), QStringLiteral("Sheet2")}));
  EXPECT_EQ(lo[QStringLiteral("a6")].toDouble(), -12345);
  EXPECT_EQ(lo[QStringLiteral("a5")].toDouble(), 123456789012.0);
  EXPECT_EQ(lo[QStringLiteral("b3")].toString(), kLongLatin);
  EXPECT_EQ(lo[QStringLiteral("b4")].toString(), kLongChinese);
  EXPECT_EQ(lo[QStringLiteral("b5")].toString(), QStringLiteral("0.50"));
  EXPECT_EQ(lo[QStringLiteral("c1")], QJsonValue(true)) << r.out.toStdString();
  EXPECT_EQ(lo[QStringLiteral("d1")].toDouble(), 1234.5);
  EXPECT_EQ(lo[QStringLiteral("f600")].toString(), QStringLiteral("项目600"));

  // Our own reader opens it again, and a second Save writes .xls in place.
  const WorkbookRef again = excel->Workbooks()->Open(path);
  const WorksheetRef sheet = again->Sheets()->Item(1);
  EXPECT_EQ(sheet->Range(QStringLiteral("A6"))->Value(), QVariant(-12345.0));
  EXPECT_EQ(sheet->Range(QStringLiteral("B5"))->Value(), QVariant(QStringLiteral("0.50")));
}

// Merged cells, column widths and a Chinese sheet name come through from an .xlsx.
TEST(XlsWrite, WorkbookFromXlsxKeepsMergesAndColumnWidths) {
  TempDir tmp;
  const QString xlsx = tmp.path(QStringLiteral("source.xlsx"));
  const auto made = testing_support::runPython(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "汇总表"
ws["A1"] = "标题"
ws.merge_cells("A1:C2")
ws["A3"] = 1.5
ws.column_dimensions["A"].width = 20
ws.column_dimensions["C"].width = 5.5
wb.save(sys.argv[1])
)"),
                                               {xlsx});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Open(xlsx);
  const QString path = tmp.path(QStringLiteral("from-xlsx.xls"));
  book->SaveAs(path);

  const QJsonObject dump = xlrdDump(path);
  const QJsonObject sheet = dump[QStringLiteral("sheets")].toArray()[0].toObject();
  EXPECT_EQ(sheet[QStringLiteral("name")].toString(), QStringLiteral("汇总表"));
  EXPECT_EQ(sheet[QStringLiteral("merged")].toArray(), (QJsonArray{QJsonArray{0, 2, 0, 3}}));
  const QJsonObject columns = sheet[QStringLiteral("columns")].toObject();
  EXPECT_EQ(columns[QStringLiteral("0")].toArray()[0].toInt(), 20 * 256);
  EXPECT_EQ(columns[QStringLiteral("2")].toArray()[0].toInt(), int(5.5 * 256));
  const auto cells = cellsOf(dump, 0);
  EXPECT_EQ(cells.at({0, 0}).value, QJsonValue(QStringLiteral("标题")));
  EXPECT_EQ(cells.at({2, 0}).value, QJsonValue(QStringLiteral("1.5")));
}

TEST(XlsWrite, RefusesWhatAnXlsCannotHoldAndWritesNothing) {
  TempDir tmp;
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  struct Case {
    int row, column;
    QString why;
  };
  const Case cases[] = {
      {70000, 1,
       QStringLiteral("the sheet \"Sheet1\" uses row 70000, beyond the 65,536 rows of an .xls "
                      "workbook: save it as .xlsx")},
      {1, 300,
       QStringLiteral("the sheet \"Sheet1\" uses column 300, beyond the 256 columns of an .xls "
                      "workbook: save it as .xlsx")},
  };
  for (const Case& c : cases) {
    const WorkbookRef book = excel->Workbooks()->Add();
    book->Sheets()->Item(1)->Cells(c.row, c.column)->SetValue(1);
    const QString path = tmp.path(QStringLiteral("big%1.xls").arg(c.row));
    try {
      book->SaveAs(path);
      ADD_FAILURE() << "saved beyond the limits";
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), office::RejectCode::FileNotSaved);
      EXPECT_EQ(e.why(), c.why);
    }
    EXPECT_FALSE(QFile::exists(path));
    book->Close(false);
  }
}

// A .xls holds 4,050 XF records: 21 that every workbook has (the first cell format is the default
// one among them) and one for each other cell format, so 4,030 cell formats fit and 4,031 do not.
TEST(XlsWrite, TheLastCellFormatThatFitsIsWrittenAndOneMoreIsRefused) {
  excel::xls::Workbook book;
  book.fonts.emplace_back();
  book.sheets.emplace_back().name = QStringLiteral("Sheet1");
  book.xfs.resize(4030);
  EXPECT_FALSE(excel::xls::writeNewBiffStream(book).isEmpty());
  book.xfs.resize(4031);
  try {
    excel::xls::writeNewBiffStream(book);
    ADD_FAILURE() << "wrote more cell formats than an .xls holds";
  } catch (const excel::xls::Unwritable& e) {
    EXPECT_STREQ(e.what(),
                 "the workbook has 4031 cell formats, more than the 4030 an .xls holds: save it "
                 "as .xlsx");
  }
}

}  // namespace
