// Document.InlineShapes, InlineShape, OLEFormat.Edit and Selection.PasteAndFormat of the embedded
// Word, on documents built here.
#include <gtest/gtest.h>

#include <QFile>

#include "docx_builder.h"
#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;
namespace ow = office::word;
namespace xl = office::excel;

namespace {

const QString kXlsxType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

QString Text(const QString& text) {
  return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text);
}

QString Para(const QString& runs) {
  return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>");
}

// A workbook saved by the embedded Excel, whose A1:B2 say a, b, 1, 2.
QByteArray SmallWorkbook() {
  TempDir tmp;
  const xl::ApplicationRef excel = excel::EmbeddedExcel::create();
  const xl::WorkbookRef book = excel->Workbooks()->Add();
  book->Sheets()
      ->Item(1)
      ->Range(QStringLiteral("A1:B2"))
      ->SetValue(
          QVariantList{QVariantList{QStringLiteral("a"), QStringLiteral("b")}, QVariantList{1, 2}});
  const QString path = tmp.path(QStringLiteral("book.xlsx"));
  book->SaveAs(path);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// A document whose objects refer to a worksheet (rIdE1), a Word document (rIdE2), an image
// (rIdI1) and a chart part (rIdC1).
Docx WithParts(const QString& body) {
  Docx docx;
  docx.body(body)
      .related(QStringLiteral("rIdE1"), QStringLiteral("package"),
               QStringLiteral("/word/embeddings/Microsoft_Excel_Worksheet1.xlsx"), SmallWorkbook(),
               kXlsxType)
      .related(QStringLiteral("rIdE2"), QStringLiteral("package"),
               QStringLiteral("/word/embeddings/Microsoft_Word_Document1.docx"),
               QByteArrayLiteral("not read"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml."
                              "document"))
      .related(QStringLiteral("rIdI1"), QStringLiteral("image"),
               QStringLiteral("/word/media/image1.png"), TinyPng(), QStringLiteral("image/png"))
      .related(QStringLiteral("rIdC1"), QStringLiteral("chart"),
               QStringLiteral("/word/charts/chart1.xml"),
               QByteArrayLiteral("<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/"
                                 "drawingml/2006/chart\"/>"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.drawingml.chart+xml"));
  return docx;
}

QString Worksheet() {
  return OleObjectRun(QStringLiteral("Excel.Sheet.12"), QStringLiteral("rIdE1"),
                      QStringLiteral("rIdI1"));
}

template <class Call>
QString Rejection(Call&& call) {
  try {
    call();
  } catch (const office::Rejected& e) {
    return e.description();
  }
  return QStringLiteral("(no rejection)");
}

}  // namespace

TEST(InlineShapes, EveryObjectInTheLineWithWordsTypeFloatingOnesAreNotAmongThem) {
  const QString vml = QStringLiteral(
      "<w:r><w:pict xmlns:v=\"urn:schemas-microsoft-com:vml\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\"><v:shape style=\"%1\">"
      "<v:imagedata r:id=\"rIdI1\"/></v:shape></w:pict></w:r>");
  const QString body =
      Para(Text(QStringLiteral("ab")) + InlinePictureRun(QStringLiteral("rIdI1"))) +
      Para(InlineChartRun(QStringLiteral("rIdC1")) + FloatingPictureRun(QStringLiteral("rIdI1"))) +
      Para(Worksheet() + OleObjectRun(QStringLiteral("Excel.Sheet.12"), QStringLiteral("rIdE1"),
                                      QStringLiteral("rIdI1"), true)) +
      Para(vml.arg(QStringLiteral("width:10pt;height:10pt")) +
           vml.arg(QStringLiteral("position:absolute;margin-left:5pt;width:10pt;height:10pt")));
  auto opened = Open(WithParts(body));
  const ow::InlineShapesRef shapes = opened->doc->InlineShapes();
  struct Expected {
    int type;
    long start;
  };
  const Expected expected[] = {{ow::wdInlineShapePicture, 2},
                               {ow::wdInlineShapeChart, 4},
                               {ow::wdInlineShapeEmbeddedOLEObject, 7},
                               {ow::wdInlineShapeLinkedOLEObject, 8},
                               {ow::wdInlineShapePicture, 10}};
  ASSERT_EQ(shapes->Count(), 5);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shapes->Item(i)->Type(), expected[i - 1].type);
    const ow::RangeRef range = shapes->Item(i)->Range();
    EXPECT_EQ(range->Start(), expected[i - 1].start);
    EXPECT_EQ(range->End(), expected[i - 1].start + 1);
  }
  EXPECT_EQ(shapes->Item(3)->OLEFormat()->ProgId(), QStringLiteral("Excel.Sheet.12"));
  EXPECT_EQ(Rejection([&] { shapes->Item(1)->OLEFormat(); }),
            QStringLiteral("InlineShape.OLEFormat: The shape is not an OLE object (it is a "
                           "picture, a chart or another graphic), so it has no OLEFormat."));
  EXPECT_EQ(Rejection([&] { shapes->Item(6); }),
            QStringLiteral("InlineShapes.Item: The requested member of the collection does not "
                           "exist."));
}

TEST(InlineShapes, EditOpensTheWorksheetInTheProgramsExcelAndSelectsTheObject) {
  excel::EmbeddedExcel::shutdown();
  auto opened =
      Open(WithParts(Para(Text(QStringLiteral("表：")) + Worksheet()) + Para(Worksheet())));
  const ow::InlineShapesRef shapes = opened->doc->InlineShapes();
  shapes->Item(1)->OLEFormat()->Edit();
  const xl::ApplicationRef excel = excel::EmbeddedExcel::running();
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), QStringLiteral("in.docx 中的工作表"));
  EXPECT_EQ(excel->ActiveSheet()->UsedRange()->Address(), QStringLiteral("$A$1:$B$2"));
  const ow::SelectionRef selection = opened->app->Selection();
  EXPECT_EQ(selection->Start(), 2);
  EXPECT_EQ(selection->End(), 3);
  // Activating the second object deactivates the first: its workbook closes.
  shapes->Item(2)->OLEFormat()->Edit();
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
  EXPECT_EQ(opened->app->Selection()->Start(), 4);
  // Closing the document deactivates the object too.
  opened->doc->Close();
  EXPECT_EQ(excel->Workbooks()->Count(), 0);
  excel::EmbeddedExcel::shutdown();
}

TEST(InlineShapes, EditRefusesWhatTheEmbeddedWordCannotOpenAndChangesNothing) {
  excel::EmbeddedExcel::shutdown();
  const QString body = Para(OleObjectRun(QStringLiteral("Word.Document.12"),
                                         QStringLiteral("rIdE2"), QStringLiteral("rIdI1"))) +
                       Para(OleObjectRun(QStringLiteral("Excel.Sheet.12"), QStringLiteral("rIdE2"),
                                         QStringLiteral("rIdI1"))) +
                       Para(OleObjectRun(QStringLiteral("Excel.Sheet.12"),
                                         QStringLiteral("rIdMissing"), QStringLiteral("rIdI1")));
  auto opened = Open(WithParts(body));
  const ow::InlineShapesRef shapes = opened->doc->InlineShapes();
  EXPECT_EQ(Rejection([&] { shapes->Item(1)->OLEFormat()->Edit(); }),
            QStringLiteral("OLEFormat.Edit: The embedded Word can open Excel worksheets only, not "
                           "\"Word.Document.12\" objects."));
  EXPECT_TRUE(Rejection([&] {
                shapes->Item(2)->OLEFormat()->Edit();
              }).startsWith(QStringLiteral("in.docx 中的工作表")));
  EXPECT_EQ(Rejection([&] { shapes->Item(3)->OLEFormat()->Edit(); }),
            QStringLiteral("in.docx [/word/document.xml]: the embedded worksheet's part is "
                           "missing (relationship \"rIdMissing\")"));
  EXPECT_EQ(excel::EmbeddedExcel::start()->Workbooks()->Count(), 0);
  EXPECT_EQ(opened->app->Selection()->Start(), 0);
  EXPECT_EQ(opened->app->Selection()->End(), 0);
  EXPECT_EQ(shapes->Count(), 3);
  excel::EmbeddedExcel::shutdown();
}

TEST(PasteAndFormat, AtAnInsertionPointTheParagraphSplitsAndHeldRangesFollowTheirText) {
  excel::EmbeddedExcel::shutdown();
  const xl::ApplicationRef excel = excel::EmbeddedExcel::start();
  const xl::WorksheetRef sheet = excel->Workbooks()->Add()->Worksheets()->Item(1);
  sheet->Range(QStringLiteral("A1:B1"))
      ->SetValue(QVariantList{QVariantList{QStringLiteral("甲"), 3.5}});
  sheet->UsedRange()->Copy();
  auto opened =
      Open(WithParts(Para(Text(QStringLiteral("前文后文"))) + Para(Text(QStringLiteral("末段")))));
  const ow::RangeRef after = opened->doc->Range(2, 4);  // 后文
  const ow::RangeRef last = opened->doc->Range(5, 7);   // 末段
  opened->doc->Range(2, 2)->Select();
  opened->app->Selection()->PasteAndFormat(ow::wdPasteDefault);
  EXPECT_EQ(opened->doc->Content()->Text(), QStringLiteral("前文\r甲\r\a3.5\r\a\r\a后文\r末段\r"));
  EXPECT_EQ(after->Text(), QStringLiteral("后文"));
  EXPECT_EQ(last->Text(), QStringLiteral("末段"));
  EXPECT_EQ(opened->app->Selection()->Start(), after->Start());
  EXPECT_EQ(opened->doc->Tables()->Item(1)->Cell(1, 2)->Range()->Text(), QStringLiteral("3.5\r\a"));
  excel::EmbeddedExcel::shutdown();
}

TEST(PasteAndFormat, RefusesWithoutACopyOverSeveralParagraphsAndForOtherFormats) {
  excel::EmbeddedExcel::shutdown();
  auto opened =
      Open(WithParts(Para(Text(QStringLiteral("一段"))) + Para(Text(QStringLiteral("二段")))));
  const ow::SelectionRef selection = opened->app->Selection();
  EXPECT_EQ(Rejection([&] { selection->PasteAndFormat(ow::wdPasteDefault); }),
            QStringLiteral("Selection.PasteAndFormat: There is nothing to paste: no Excel range "
                           "has been copied."));
  const xl::ApplicationRef excel = excel::EmbeddedExcel::start();
  excel->Workbooks()->Add()->Worksheets()->Item(1)->Range(QStringLiteral("A1"))->SetValue(1);
  excel->ActiveSheet()->UsedRange()->Copy();
  EXPECT_EQ(Rejection([&] { selection->PasteAndFormat(22); }),
            QStringLiteral("Selection.PasteAndFormat: The embedded Word pastes Excel ranges with "
                           "their own formatting only (wdPasteDefault, wdTableOriginalFormatting, "
                           "wdFormatOriginalFormatting), not as type 22."));
  opened->doc->Range(1, 4)->Select();
  EXPECT_EQ(Rejection([&] { selection->PasteAndFormat(ow::wdPasteDefault); }),
            QStringLiteral("Selection.PasteAndFormat: A table can be pasted only over a selection "
                           "within one paragraph."));
  EXPECT_EQ(opened->doc->Tables()->Count(), 0);
  excel::EmbeddedExcel::shutdown();
}
