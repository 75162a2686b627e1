// What converting an embedded worksheet asks of the embedded Excel: a workbook opened from the
// bytes a document holds, and columns fitted to their texts before the copy.
#include <gtest/gtest.h>

#include <QFile>

#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "temp_dir.h"

using namespace office::excel;
using namespace testing_support;

namespace {

// The bytes of a saved one-sheet workbook whose A1 says `text`.
QByteArray SavedWorkbook(const QString& text) {
  TempDir tmp;
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Add();
  book->Sheets()->Item(1)->Range(QStringLiteral("A1"))->SetValue(text);
  const QString path = tmp.path(QStringLiteral("book.xlsx"));
  book->SaveAs(path);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

}  // namespace

TEST(OpenEmbedded, AWorkbookFromBytesIsTheActiveOneUnderItsName) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel::EmbeddedExcel::openBytes(
      excel, SavedWorkbook(QStringLiteral("收入")), QStringLiteral("报告.docx 中的工作表"));
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), QStringLiteral("报告.docx 中的工作表"));
  EXPECT_EQ(book->Path(), QString());
  EXPECT_EQ(book->Worksheets()->Item(1)->Range(QStringLiteral("A1"))->Text(),
            QStringLiteral("收入"));
  book->Close(false);
  EXPECT_EQ(excel->Workbooks()->Count(), 0);
}

TEST(OpenEmbedded, BytesThatAreNoWorkbookAreRefusedNamingTheObject) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  for (const QByteArray& bytes :
       {QByteArray(), QByteArrayLiteral("PK\x03\x04 broken"), QByteArrayLiteral("plain text"),
        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')}) {
    try {
      excel::EmbeddedExcel::openBytes(excel, bytes, QStringLiteral("对象"));
      ADD_FAILURE() << "opened " << bytes.toHex().left(40).toStdString();
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened);
      EXPECT_TRUE(e.description().startsWith(QStringLiteral("对象"))) << e.what();
    }
  }
  EXPECT_EQ(excel->Workbooks()->Count(), 0);
}

TEST(OpenEmbedded, AutoFitCountsEastAsianCharactersTwiceAndCopyCarriesTheWidths) {
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorksheetRef sheet = excel->Workbooks()->Add()->Worksheets()->Item(1);
  sheet->Range(QStringLiteral("A1"))->SetValue(QStringLiteral("营业收入合计金额"));  // 8 wide ones
  sheet->Range(QStringLiteral("B1"))->SetValue(QStringLiteral("abcdefghijklmnop"));  // 16 narrow
  sheet->Range(QStringLiteral("C1"))->SetValue(QStringLiteral("abcdefgh"));          // 8 narrow
  sheet->Columns(QStringLiteral("A:Z"))->EntireColumn()->AutoFit();
  const double a = sheet->Range(QStringLiteral("A1"))->ColumnWidth();
  const double b = sheet->Range(QStringLiteral("B1"))->ColumnWidth();
  const double c = sheet->Range(QStringLiteral("C1"))->ColumnWidth();
  EXPECT_NEAR(a, b, 0.01);
  EXPECT_GT(a, 1.8 * c);
  sheet->UsedRange()->Copy();
  const auto clip = excel->Clipboard();
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->columnWidths.size(), 3u);
  EXPECT_NEAR(clip->columnWidths[0], clip->columnWidths[1], 0.01);
  EXPECT_GT(clip->columnWidths[0], 1.8 * clip->columnWidths[2]);
}
