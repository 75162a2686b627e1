// Embedded worksheets of real documents: the worksheets Word and others embedded become tables
// showing what our Excel displays for their cells; charts, binary workbooks, MSGraph, Word and
// PowerPoint objects stay as they are.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "corpus.h"
#include "docx_builder.h"
#include "excel/embedded_excel.h"
#include "readers.h"
#include "recording_ui.h"
#include "tools/embedded_worksheets.h"
#include "word_fixture.h"

using namespace testing_support;
namespace ow = office::word;

namespace {

// The texts each embedded worksheet shows, read through Word's and Excel's own steps without
// converting anything: one grid of rows per worksheet, a merged area's text in each of its cells
// (as python-docx reads a merged table cell).
QJsonArray WorksheetTexts(ow::Application& word) {
  QJsonArray grids;
  const ow::InlineShapesRef shapes = word.ActiveDocument()->InlineShapes();
  for (int i = 1; i <= shapes->Count(); ++i) {
    const ow::InlineShapeRef shape = shapes->Item(i);
    if (shape->Type() != ow::wdInlineShapeEmbeddedOLEObject) continue;
    const QString progId = shape->OLEFormat()->ProgId();
    if (progId != QLatin1String("Excel.Sheet.8") && progId != QLatin1String("Excel.Sheet.12")) {
      continue;
    }
    shape->OLEFormat()->Edit();
    const office::excel::ApplicationRef excel = excel::EmbeddedExcel::running();
    excel->ActiveWorkbook()->Worksheets()->Item(1)->UsedRange()->Copy();
    const office::excel::CopiedRange copied = *excel->Clipboard();
    std::vector<QStringList> rows(static_cast<size_t>(copied.rowCount));
    for (int r = 0; r < copied.rowCount; ++r) {
      for (int c = 0; c < copied.columnCount; ++c)
        rows[static_cast<size_t>(r)] << copied.at(r, c).text;
    }
    for (const office::excel::CopiedRange::Merge& m : copied.merges) {
      for (int r = m.row; r < m.row + m.rowCount; ++r) {
        for (int c = m.column; c < m.column + m.columnCount; ++c) {
          rows[static_cast<size_t>(r)][c] = copied.at(m.row, m.column).text;
        }
      }
    }
    QJsonArray grid;
    for (const QStringList& row : rows) grid.append(QJsonArray::fromStringList(row));
    grids.append(grid);
  }
  return grids;
}

// Every table of the saved document (nested ones too), as python-docx reads its cells.
const char* const kTables = R"PY(
import json, sys
import docx
import docx.table
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
tables = [[[c.text for c in r.cells] for r in docx.table.Table(t, d).rows]
          for t in d.element.body.iter(qn('w:tbl'))]
print(json.dumps(tables, ensure_ascii=False))
)PY";

}  // namespace

TEST(EmbeddedWorksheetsCorpus, WorksheetsBecomeTablesOfTheirTextsAndOtherObjectsStay) {
  TABULO_NEEDS_CORPUS();
  struct Case {
    const char* file;
    int converted;
  };
  const Case cases[] = {
      {"docx/openxml-sdk/Document.docx", 1},       // Excel.Sheet.12
      {"docx/openxml-sdk/complex0.docx", 1},       // Excel.Sheet.8, and a PowerPoint slide
      {"docx/poi-tl/render_include_all.docx", 1},  // a CJK part name, a Word object, a chart
      {"docx/openxml-sdk/object-chart.docx", 0},   // a binary workbook (.xlsb)
      {"docx/openxml-sdk/ole.docx", 0},            // MSGraph
      {"docx/poi/61745.docx", 0},                  // charts whose workbooks are no OLE objects
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    excel::EmbeddedExcel::shutdown();
    auto opened = word_test::OpenCopy(corpus(QString::fromLatin1(c.file)));
    const int shapesBefore = opened->doc->InlineShapes()->Count();
    const QJsonArray expected = WorksheetTexts(*opened->app);
    EXPECT_EQ(expected.size(), c.converted);

    RecordingUi ui;
    EXPECT_EQ(tools::ConvertEmbeddedWorksheets(ui, *opened->app), c.converted);
    EXPECT_EQ(tools::CountEmbeddedWorksheets(*opened->app), 0);
    EXPECT_EQ(opened->doc->InlineShapes()->Count(), shapesBefore - c.converted);
    const QString out = opened->tmp.path(QStringLiteral("out.docx"));
    opened->doc->SaveAs(out);

    const ProcessResult r = runPython(QString::fromUtf8(kTables), {out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray tables = QJsonDocument::fromJson(r.out.toUtf8()).array();
    for (const QJsonValue& grid : expected) {
      EXPECT_TRUE(tables.contains(grid)) << QJsonDocument(grid.toArray()).toJson().toStdString();
    }
  }
  excel::EmbeddedExcel::shutdown();
}

TEST(EmbeddedWorksheetsCorpus, ALegacyWorkbookKeptAsAnOleCompoundFileIsConverted) {
  TABULO_NEEDS_CORPUS();
  // An .xls file is the compound file with a "Workbook" stream that Word keeps as oleObject*.bin.
  QFile xls(corpus(QStringLiteral("xls/sheetjs/merge_cells.xls")));
  ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
  Docx docx;
  docx.body(QStringLiteral("<w:p>") +
            OleObjectRun(QStringLiteral("Excel.Sheet.8"), QStringLiteral("rIdE1"),
                         QStringLiteral("rIdI1")) +
            QStringLiteral("</w:p>"))
      .related(QStringLiteral("rIdE1"), QStringLiteral("oleObject"),
               QStringLiteral("/word/embeddings/oleObject1.bin"), xls.readAll(),
               QStringLiteral("application/vnd.openxmlformats-officedocument.oleObject"))
      .related(QStringLiteral("rIdI1"), QStringLiteral("image"),
               QStringLiteral("/word/media/image1.wmf"), TinyPng(), QStringLiteral("image/x-wmf"));
  excel::EmbeddedExcel::shutdown();
  auto opened = word_test::Open(docx);
  const QJsonArray expected = WorksheetTexts(*opened->app);
  ASSERT_EQ(expected.size(), 1);
  RecordingUi ui;
  EXPECT_EQ(tools::ConvertEmbeddedWorksheets(ui, *opened->app), 1);
  const QString out = opened->tmp.path(QStringLiteral("out.docx"));
  opened->doc->SaveAs(out);
  const ProcessResult r = runPython(QString::fromUtf8(kTables), {out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).array(), QJsonArray{expected[0]});
  excel::EmbeddedExcel::shutdown();
}
