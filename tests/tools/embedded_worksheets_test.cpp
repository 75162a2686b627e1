// Embedded Excel worksheets become Word tables: the tool on documents built here (workbooks
// written by openpyxl), read back by python-docx, zipfile and LibreOffice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "docx_builder.h"
#include "excel/embedded_excel.h"
#include "readers.h"
#include "recording_ui.h"
#include "tools/embedded_worksheets.h"
#include "word_fixture.h"

using namespace testing_support;

namespace {

const char* const kNotice =
    "每次处理表格限制为10个，表格多的请多运行几次,另外转换后的表格可能会有比原表格更多的的行和列("
    "原表格也有只是未显示),请手动检查处理.";

const QString kXlsxType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// A workbook written by openpyxl: `body` fills the active sheet `ws` (openpyxl.styles is imported).
QByteArray Workbook(const QString& body) {
  TempDir tmp;
  const QString path = tmp.path(QStringLiteral("book.xlsx"));
  const ProcessResult r =
      runPython(QStringLiteral("import sys, openpyxl\nfrom openpyxl.styles import *\n"
                               "wb = openpyxl.Workbook()\nws = wb.active\n") +
                    body + QStringLiteral("\nwb.save(sys.argv[1])\n"),
                {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// A small workbook whose two rows name it.
QByteArray Named(const QString& name) {
  return Workbook(QStringLiteral("ws['A1'] = '%1'\nws['B1'] = '数值'\nws['A2'] = '合计'\n"
                                 "ws['B2'] = 1234.5\nws['B2'].number_format = '#,##0.00'")
                      .arg(name));
}

// The compound file Office wraps an embedded object in (as an oleObject*.bin part), holding
// `bytes` as its one stream `stream`: a version 3 file of 512-byte sectors, the allocation table
// in sector 0, the directory in sector 1, the stream from sector 2 on (never in the mini stream:
// the stream is made at least 4096 bytes long).
QByteArray CompoundFile(const QString& stream, const QByteArray& bytes) {
  TempDir tmp;
  const QString in = tmp.path(QStringLiteral("stream.bin"));
  const QString out = tmp.path(QStringLiteral("object.bin"));
  QFile f(in);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const ProcessResult r = runPython(QStringLiteral(R"PY(
import struct, sys
name, data = sys.argv[1], open(sys.argv[2], 'rb').read()
data += b'\0' * max(0, 4096 - len(data))
sectors = (len(data) + 511) // 512
END, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
fat = [FATSECT, END] + [3 + i for i in range(sectors - 1)] + [END]
fat += [FREE] * (128 - len(fat))
header = (b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16 +
          struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + b'\0' * 6 +
          struct.pack('<IIIIIIIII', 0, 1, 1, 0, 4096, END, 0, END, 0) +
          struct.pack('<I', 0) + struct.pack('<I', FREE) * 108)
def entry(label, kind, child, start, size):
    raw = label.encode('utf-16-le') + b'\0\0' if label else b''
    return (raw.ljust(64, b'\0') + struct.pack('<HBB', len(raw), kind, 1) +
            struct.pack('<III', FREE, FREE, child) + b'\0' * 36 + struct.pack('<IQ', start, size))
directory = (entry('Root Entry', 5, 1, END, 0) + entry(name, 2, FREE, 2, len(data)) +
             entry('', 0, FREE, FREE, 0) * 2)
open(sys.argv[3], 'wb').write(header + struct.pack('<128I', *fat) + directory +
                              data.ljust(sectors * 512, b'\0'))
)PY"),
                                    {stream, in, out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile result(out);
  EXPECT_TRUE(result.open(QIODevice::ReadOnly));
  return result.readAll();
}

// A document under construction, whose embedded objects get parts and relationships of their own.
class Report {
 public:
  // An embedded worksheet (Excel.Sheet.12 unless told) with its preview image, as a run.
  QString worksheet(const QByteArray& xlsx,
                    const QString& progId = QStringLiteral("Excel.Sheet.12")) {
    const int n = next_++;
    docx_.related(QStringLiteral("rIdE%1").arg(n), QStringLiteral("package"),
                  QStringLiteral("/word/embeddings/Microsoft_Excel_Worksheet%1.xlsx").arg(n), xlsx,
                  kXlsxType);
    return OleObjectRun(progId, QStringLiteral("rIdE%1").arg(n), image(n));
  }
  // An Excel 97-2003 worksheet kept as an OLE compound file, as Word keeps one it converted.
  QString wrappedWorksheet(const QByteArray& compoundFile) {
    const int n = next_++;
    docx_.related(QStringLiteral("rIdE%1").arg(n), QStringLiteral("oleObject"),
                  QStringLiteral("/word/embeddings/oleObject%1.bin").arg(n), compoundFile,
                  QStringLiteral("application/vnd.openxmlformats-officedocument.oleObject"));
    return OleObjectRun(QStringLiteral("Excel.Sheet.8"), QStringLiteral("rIdE%1").arg(n), image(n));
  }
  QString picture() { return InlinePictureRun(image(next_++)); }
  QString chart() {
    const int n = next_++;
    docx_.related(QStringLiteral("rIdC%1").arg(n), QStringLiteral("chart"),
                  QStringLiteral("/word/charts/chart%1.xml").arg(n),
                  QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><c:chartSpace "
                                    "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/"
                                    "chart\"><c:chart><c:plotArea><c:layout/></c:plotArea>"
                                    "</c:chart></c:chartSpace>"),
                  QStringLiteral("application/vnd.openxmlformats-officedocument.drawingml."
                                 "chart+xml"));
    return InlineChartRun(QStringLiteral("rIdC%1").arg(n));
  }
  // The preview image of object `n` (relationship rIdI<n>).
  QString image(int n) {
    docx_.related(QStringLiteral("rIdI%1").arg(n), QStringLiteral("image"),
                  QStringLiteral("/word/media/image%1.png").arg(n), TinyPng(),
                  QStringLiteral("image/png"));
    return QStringLiteral("rIdI%1").arg(n);
  }
  testing_support::Docx& docx() { return docx_; }

 private:
  testing_support::Docx docx_;
  int next_ = 1;
};

QString Para(const QString& runs, const QString& pPr = {}) {
  return QStringLiteral("<w:p>") +
         (pPr.isEmpty() ? QString()
                        : QStringLiteral("<w:pPr>") + pPr + QStringLiteral("</w:pPr>")) +
         runs + QStringLiteral("</w:p>");
}

QString Text(const QString& text) {
  return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text);
}

// What python-docx sees in the body, block by block ({"p": text, "jc": alignment} or {"table":
// rows of cell texts}), the package's parts, and the inline objects left.
const char* const kRead = R"PY(
import json, sys, zipfile
import docx
import docx.table
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
blocks = []
for child in d.element.body.iterchildren():
    if child.tag == qn('w:p'):
        jc = child.find('./' + qn('w:pPr') + '/' + qn('w:jc'))
        blocks.append({'p': ''.join(t.text or '' for t in child.iter(qn('w:t'))),
                       'jc': jc.get(qn('w:val')) if jc is not None else ''})
    elif child.tag == qn('w:tbl'):
        t = docx.table.Table(child, d)
        blocks.append({'table': [[c.text for c in r.cells] for r in t.rows]})
z = zipfile.ZipFile(sys.argv[1])
objects = len(d.element.body.xpath('.//w:object'))
print(json.dumps({'blocks': blocks, 'parts': sorted(z.namelist()), 'objects': objects},
                 ensure_ascii=False))
)PY";

QJsonObject ReadBack(const QString& file) {
  const ProcessResult r = runPython(QString::fromUtf8(kRead), {file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

QJsonArray Rows(std::initializer_list<QStringList> rows) {
  QJsonArray out;
  for (const QStringList& row : rows) out.append(QJsonArray::fromStringList(row));
  return out;
}

// The parts under `folder`, joined by spaces.
std::string Parts(const QJsonObject& read, const QString& folder) {
  QStringList out;
  for (const QJsonValue& v : read[QStringLiteral("parts")].toArray()) {
    if (v.toString().startsWith(folder)) out << v.toString();
  }
  return out.join(QLatin1Char(' ')).toStdString();
}

// Runs the tool on the document and saves it; returns how many it converted.
struct Outcome {
  int converted = 0;
  RecordingUi ui;
  QString saved;
};

Outcome Convert(word_test::Opened& opened, const QString& name = QStringLiteral("out.docx")) {
  Outcome run;
  run.converted = tools::ConvertEmbeddedWorksheets(run.ui, *opened.app);
  run.saved = opened.tmp.path(name);
  opened.doc->SaveAs(run.saved);
  return run;
}

}  // namespace

TEST(EmbeddedWorksheets, ThreeWorksheetsBecomeThreeTablesInTheirPlaces) {
  Report report;
  const QString body =
      Para(Text(QStringLiteral("前言"))) + Para(report.worksheet(Named(QStringLiteral("收入")))) +
      Para(Text(QStringLiteral("中间"))) + Para(report.worksheet(Named(QStringLiteral("成本")))) +
      Para(report.worksheet(Named(QStringLiteral("利润")))) + Para(Text(QStringLiteral("结尾")));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  EXPECT_EQ(run.converted, 3);
  EXPECT_EQ(run.ui.messages, QStringList{QString::fromUtf8(kNotice)});
  EXPECT_TRUE(opened->app->Visible());
  const QJsonObject read = ReadBack(run.saved);
  const QJsonArray blocks = read[QStringLiteral("blocks")].toArray();
  ASSERT_EQ(blocks.size(), 6) << QJsonDocument(blocks).toJson().toStdString();
  EXPECT_EQ(blocks[0][QStringLiteral("p")], QStringLiteral("前言"));
  const auto table = [](const QString& name) {
    return Rows(
        {{name, QStringLiteral("数值")}, {QStringLiteral("合计"), QStringLiteral("1,234.50")}});
  };
  EXPECT_EQ(blocks[1][QStringLiteral("table")].toArray(), table(QStringLiteral("收入")));
  EXPECT_EQ(blocks[2][QStringLiteral("p")], QStringLiteral("中间"));
  EXPECT_EQ(blocks[3][QStringLiteral("table")].toArray(), table(QStringLiteral("成本")));
  EXPECT_EQ(blocks[4][QStringLiteral("table")].toArray(), table(QStringLiteral("利润")));
  EXPECT_EQ(blocks[5][QStringLiteral("p")], QStringLiteral("结尾"));
  // The embeddings and their preview images left the package with the objects.
  EXPECT_EQ(read[QStringLiteral("objects")].toInt(), 0);
  EXPECT_TRUE(Parts(read, QStringLiteral("word/embeddings/")).empty());
  EXPECT_TRUE(Parts(read, QStringLiteral("word/media/")).empty());
  // The workbooks the objects opened are closed again.
  EXPECT_EQ(excel::EmbeddedExcel::running()->Workbooks()->Count(), 0);
}

TEST(EmbeddedWorksheets, PicturesChartsAndOtherObjectsBeforeTheWorksheetsArePassedOver) {
  // Built in order, so that the parts are numbered in the order of the objects.
  Report report;
  QString body = Para(report.picture());
  body += Para(report.chart());
  body += Para(report.worksheet(Named(QStringLiteral("二进制")),
                                QStringLiteral("Excel.SheetBinaryMacroEnabled.12")));
  body += Para(report.worksheet(Named(QStringLiteral("收入"))));
  body += Para(report.worksheet(Named(QStringLiteral("成本")), QStringLiteral("Excel.Sheet.8")));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  EXPECT_EQ(run.converted, 2);
  const office::word::InlineShapesRef shapes = opened->doc->InlineShapes();
  ASSERT_EQ(shapes->Count(), 3);
  EXPECT_EQ(shapes->Item(1)->Type(), office::word::wdInlineShapePicture);
  EXPECT_EQ(shapes->Item(2)->Type(), office::word::wdInlineShapeChart);
  EXPECT_EQ(shapes->Item(3)->OLEFormat()->ProgId(),
            QStringLiteral("Excel.SheetBinaryMacroEnabled.12"));
  const QJsonObject read = ReadBack(run.saved);
  EXPECT_EQ(Parts(read, QStringLiteral("word/media/")),
            "word/media/image1.png word/media/image3.png");
  EXPECT_EQ(Parts(read, QStringLiteral("word/charts/")), "word/charts/chart2.xml");
}

TEST(EmbeddedWorksheets, TenPerRunAndTheRestOnTheNext) {
  Report report;
  const QByteArray book = Named(QStringLiteral("表"));
  QString body;
  for (int i = 0; i < 12; ++i) body += Para(report.worksheet(book));
  auto opened = word_test::Open(report.docx().body(body));
  RecordingUi ui;
  EXPECT_EQ(tools::ConvertEmbeddedWorksheets(ui, *opened->app), 10);
  EXPECT_EQ(tools::CountEmbeddedWorksheets(*opened->app), 2);
  EXPECT_EQ(tools::ConvertEmbeddedWorksheets(ui, *opened->app), 2);
  EXPECT_EQ(tools::CountEmbeddedWorksheets(*opened->app), 0);
  EXPECT_EQ(opened->doc->Tables()->Count(), 12);
}

TEST(EmbeddedWorksheets, TheWholeUsedRangeArrivesNotOnlyTheAreaShown) {
  // The object shows 100 x 50 points of the sheet; its used range reaches to H30.
  Report report;
  const QByteArray book = Workbook(QStringLiteral(
      "for r in range(1, 31):\n    for c in range(1, 9):\n        ws.cell(r, c, r * 100 + c)"));
  auto opened = word_test::Open(report.docx().body(Para(report.worksheet(book))));
  const Outcome run = Convert(*opened);
  ASSERT_EQ(run.converted, 1);
  const QJsonArray table =
      ReadBack(run.saved)[QStringLiteral("blocks")].toArray()[0][QStringLiteral("table")].toArray();
  ASSERT_EQ(table.size(), 30);
  EXPECT_EQ(table[0].toArray().size(), 8);
  EXPECT_EQ(table[29][7], QStringLiteral("3008"));
}

TEST(EmbeddedWorksheets, AnObjectInsideASentenceSplitsItsParagraph) {
  Report report;
  const QString body =
      Para(Text(QStringLiteral("如下表")) + report.worksheet(Named(QStringLiteral("收入"))) +
               Text(QStringLiteral("所示。")),
           QStringLiteral("<w:jc w:val=\"center\"/>")) +
      Para(Text(QStringLiteral("下一段")));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  ASSERT_EQ(run.converted, 1);
  const QJsonArray blocks = ReadBack(run.saved)[QStringLiteral("blocks")].toArray();
  ASSERT_EQ(blocks.size(), 4);
  EXPECT_EQ(blocks[0][QStringLiteral("p")], QStringLiteral("如下表"));
  EXPECT_EQ(blocks[0][QStringLiteral("jc")], QStringLiteral("center"));
  EXPECT_TRUE(blocks[1][QStringLiteral("table")].isArray());
  EXPECT_EQ(blocks[2][QStringLiteral("p")], QStringLiteral("所示。"));
  EXPECT_EQ(blocks[2][QStringLiteral("jc")], QStringLiteral("center"));
  EXPECT_EQ(blocks[3][QStringLiteral("p")], QStringLiteral("下一段"));
  // The window's insertion point stands after the table, at the start of the second half.
  const office::word::SelectionRef selection = opened->app->Selection();
  EXPECT_EQ(selection->Start(), selection->End());
  EXPECT_EQ(opened->doc->Range(selection->Start(), selection->Start() + 3)->Text(),
            QStringLiteral("所示。"));
}

TEST(EmbeddedWorksheets, AWorksheetInATableCellBecomesANestedTable) {
  Report report;
  const QString cell =
      QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>") +
      Para(report.worksheet(Named(QStringLiteral("收入")))) + QStringLiteral("</w:tc>");
  const QString body = QStringLiteral(
                           "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>"
                           "<w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr>") +
                       cell + QStringLiteral("</w:tr></w:tbl>") + Para(Text(QStringLiteral("后")));
  auto opened = word_test::Open(report.docx().body(body));
  ASSERT_EQ(Convert(*opened).converted, 1);
  const office::word::TableRef outer = opened->doc->Tables()->Item(1);
  ASSERT_EQ(outer->Tables()->Count(), 1);
  EXPECT_EQ(outer->Tables()->Item(1)->Cell(2, 2)->Range()->Text(), QStringLiteral("1,234.50\r\a"));
  // A table never ends a cell: an empty paragraph stays after the nested one.
  EXPECT_EQ(opened->count("//w:tc/w:tbl/following-sibling::w:p"), 1u);
}

TEST(EmbeddedWorksheets, AParagraphWithABookmarkStaysAfterItsTable) {
  Report report;
  const QString body = Para(QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"表一\"/>") +
                            report.worksheet(Named(QStringLiteral("收入"))) +
                            QStringLiteral("<w:bookmarkEnd w:id=\"0\"/>")) +
                       Para(Text(QStringLiteral("后")));
  auto opened = word_test::Open(report.docx().body(body));
  ASSERT_EQ(Convert(*opened).converted, 1);
  EXPECT_EQ(opened->count("/w:document/w:body/w:tbl/following-sibling::w:p[1]/w:bookmarkStart"),
            1u);
  EXPECT_EQ(opened->doc->Content()->Text().right(3), QStringLiteral("\r后\r"));
}

TEST(EmbeddedWorksheets, MergedCellsBoldFillAlignmentAndBordersArrive) {
  Report report;
  const QByteArray book = Workbook(QStringLiteral(
      "ws['A1'] = '标题'\nws.merge_cells('A1:C1')\n"
      "ws['A1'].font = Font(name='宋体', bold=True, size=14, color='FF0000')\n"
      "ws['A1'].alignment = Alignment(horizontal='center', vertical='center')\n"
      "ws['A2'] = '项目'\nws['A2'].fill = PatternFill('solid', fgColor='FFFF00')\n"
      "ws['B2'] = 12\nws['C2'] = 'x'\nws['A3'] = '合并'\nws.merge_cells('A3:A4')\n"
      "ws['B3'] = 3\nws['B3'].border = Border(bottom=Side(style='medium'), "
      "top=Side(style='thin', color='0070C0'))\n"
      "ws['C4'] = 'end'\n"
      "ws['C2'].font = Font(underline='double', strike=True)\n"
      "ws['C4'].font = Font(underline='singleAccounting', vertAlign='superscript')"));
  auto opened = word_test::Open(report.docx().body(Para(report.worksheet(book))));
  ASSERT_EQ(Convert(*opened).converted, 1);
  // What each cell carries, by where it lands in the Word table.
  const struct {
    const char* xpath;
    const char* want;
  } expected[] = {
      {"//w:tbl/w:tr[1]/w:tc[1]/w:tcPr/w:gridSpan/@w:val", "3"},
      {"//w:tbl/w:tr[1]/w:tc[1]/w:tcPr/w:vAlign/@w:val", "center"},
      {"//w:tbl/w:tr[1]/w:tc[1]/w:p/w:pPr/w:jc/@w:val", "center"},
      {"//w:tbl/w:tr[1]/w:tc[1]/w:p/w:r/w:rPr/w:sz/@w:val", "28"},
      {"//w:tbl/w:tr[1]/w:tc[1]/w:p/w:r/w:rPr/w:color/@w:val", "FF0000"},
      {"//w:tbl/w:tr[1]/w:tc[1]/w:p/w:r/w:rPr/w:rFonts/@w:eastAsia", "宋体"},
      {"//w:tbl/w:tr[2]/w:tc[1]/w:tcPr/w:shd/@w:fill", "FFFF00"},
      // General alignment: numbers on the right, text on the left.
      {"//w:tbl/w:tr[2]/w:tc[2]/w:p/w:pPr/w:jc/@w:val", "right"},
      {"//w:tbl/w:tr[2]/w:tc[3]/w:p/w:pPr/w:jc/@w:val", "left"},
      {"//w:tbl/w:tr[2]/w:tc[3]/w:p/w:r/w:rPr/w:u/@w:val", "double"},
      {"//w:tbl/w:tr[4]/w:tc[3]/w:p/w:r/w:rPr/w:u/@w:val", "single"},
      {"//w:tbl/w:tr[4]/w:tc[3]/w:p/w:r/w:rPr/w:vertAlign/@w:val", "superscript"},
      {"//w:tbl/w:tr[3]/w:tc[1]/w:tcPr/w:vMerge/@w:val", "restart"},
      {"//w:tbl/w:tr[3]/w:tc[2]/w:tcPr/w:tcBorders/w:bottom/@w:val", "single"},
      {"//w:tbl/w:tr[3]/w:tc[2]/w:tcPr/w:tcBorders/w:bottom/@w:sz", "12"},
      {"//w:tbl/w:tr[3]/w:tc[2]/w:tcPr/w:tcBorders/w:bottom/@w:color", "auto"},
      {"//w:tbl/w:tr[3]/w:tc[2]/w:tcPr/w:tcBorders/w:top/@w:color", "0070C0"},
  };
  for (const auto& e : expected) EXPECT_EQ(opened->at(e.xpath), e.want) << e.xpath;
  EXPECT_EQ(opened->count("//w:tbl/w:tr[1]/w:tc[1]/w:p/w:r/w:rPr/w:b"), 1u);
  EXPECT_EQ(opened->count("//w:tbl/w:tr[2]/w:tc[3]/w:p/w:r/w:rPr/w:strike"), 1u);
  EXPECT_EQ(opened->count("//w:tbl/w:tr[4]/w:tc[1]/w:tcPr/w:vMerge[not(@w:val)]"), 1u);
  // Each grid column has the width Excel showed it at, each cell the width of its columns.
  EXPECT_EQ(opened->count("//w:tbl/w:tblGrid/w:gridCol"), 3u);
  EXPECT_EQ(opened->count("//w:tbl/w:tr/w:trPr/w:trHeight"), 4u);
}

TEST(EmbeddedWorksheets, ADamagedEmbeddingStaysAndTheOthersAreConverted) {
  Report report;
  QString body = Para(report.worksheet(QByteArrayLiteral("PK\x03\x04 not really a zip")));
  body += Para(report.worksheet(Named(QStringLiteral("收入"))));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  EXPECT_EQ(run.converted, 1);
  const QJsonObject read = ReadBack(run.saved);
  EXPECT_EQ(read[QStringLiteral("objects")].toInt(), 1);
  EXPECT_EQ(Parts(read, QStringLiteral("word/embeddings/")),
            "word/embeddings/Microsoft_Excel_Worksheet1.xlsx");
  EXPECT_EQ(Parts(read, QStringLiteral("word/media/")), "word/media/image1.png");
  EXPECT_EQ(tools::CountEmbeddedWorksheets(*opened->app), 1);
}

TEST(EmbeddedWorksheets, AnImageSomethingElseStillShowsStays) {
  // The picture in the second paragraph shows the same image as the worksheet's preview.
  Report report;
  const QString object = report.worksheet(Named(QStringLiteral("收入")));
  const QString body = Para(object) + Para(InlinePictureRun(QStringLiteral("rIdI1")));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  ASSERT_EQ(run.converted, 1);
  const QJsonObject read = ReadBack(run.saved);
  EXPECT_TRUE(Parts(read, QStringLiteral("word/embeddings/")).empty());
  EXPECT_EQ(Parts(read, QStringLiteral("word/media/")), "word/media/image1.png");
}

TEST(EmbeddedWorksheets, TheResultOpensInLibreOfficeWithTheCells) {
  Report report;
  const QString body = Para(Text(QStringLiteral("前言"))) +
                       Para(report.worksheet(Named(QStringLiteral("营业收入")))) +
                       Para(Text(QStringLiteral("结尾")));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  ASSERT_EQ(run.converted, 1);
  const QString text = libreOfficeConvert(run.saved, QStringLiteral("txt"), opened->tmp.root());
  ASSERT_FALSE(text.isEmpty()) << "LibreOffice could not open the result";
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString shown = QString::fromUtf8(f.readAll());
  for (const char* cell : {"前言", "营业收入", "数值", "合计", "1,234.50", "结尾"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(cell))) << cell << " in " << shown.toStdString();
  }
}

TEST(EmbeddedWorksheets, AWorkbookPackageInsideAnOleCompoundFileIsConverted) {
  Report report;
  QString body = Para(report.wrappedWorksheet(
      CompoundFile(QStringLiteral("Package"), Named(QStringLiteral("包装")))));
  body += Para(report.wrappedWorksheet(
      CompoundFile(QStringLiteral("Contents"), QByteArrayLiteral("no workbook here"))));
  auto opened = word_test::Open(report.docx().body(body));
  const Outcome run = Convert(*opened);
  EXPECT_EQ(run.converted, 1);
  const QJsonObject read = ReadBack(run.saved);
  EXPECT_EQ(read[QStringLiteral("blocks")].toArray()[0][QStringLiteral("table")].toArray(),
            Rows({{QStringLiteral("包装"), QStringLiteral("数值")},
                  {QStringLiteral("合计"), QStringLiteral("1,234.50")}}));
  EXPECT_EQ(Parts(read, QStringLiteral("word/embeddings/")), "word/embeddings/oleObject2.bin");
}
