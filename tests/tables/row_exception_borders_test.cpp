// Documents written by WPS repeat the table's borders on every row (w:tblPrEx/w:tblBorders). The
// lines the user chooses on the command line must reach every row of every typeset table.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "docx_builder.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

// For an input and its output: the tables whose inner lines are now dotted, how many of their rows
// still carry borders of their own, and the other exception elements (cell margins ...) counted
// by name before and after, which must all survive.
const char* const kExceptions = R"PY(
import json, sys, zipfile
from collections import Counter
from lxml import etree
W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'
def q(n): return '{%s}%s' % (W, n)
def root(path): return etree.fromstring(zipfile.ZipFile(path).read('word/document.xml'))
def others(doc):
    return Counter(etree.QName(e).localname for ex in doc.iter(q('tblPrEx')) for e in ex
                   if e.tag != q('tblBorders'))
before, after = root(sys.argv[1]), root(sys.argv[2])
typeset = rows_with_borders = 0
for tbl in after.iter(q('tbl')):
    inner = tbl.find(q('tblPr') + '/' + q('tblBorders') + '/' + q('insideH'))
    if inner is None or inner.get(q('val')) != 'dotted': continue
    typeset += 1
    rows_with_borders += len(tbl.findall(q('tr') + '/' + q('tblPrEx') + '/' + q('tblBorders')))
print(json.dumps({'typeset': typeset, 'rowsWithBorders': rows_with_borders,
                  'othersBefore': others(before), 'othersAfter': others(after)}))
)PY";

}  // namespace

// A table as WPS writes it, of our own: every row repeats the table's single borders and its cell
// margins in w:tblPrEx.
TEST(TableRowExceptionBorders, InnerLinesChosenOnTheCommandLineReachEveryRowOfABuiltWpsTable) {
  const QString single =
      QStringLiteral("w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"");
  const QString exception =
      QStringLiteral(
          "<w:tblPrEx><w:tblBorders><w:top %1/><w:left %1/><w:bottom %1/><w:right %1/>"
          "<w:insideH %1/><w:insideV %1/></w:tblBorders><w:tblCellMar><w:left "
          "w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" "
          "w:type=\"dxa\"/></w:tblCellMar></w:tblPrEx>")
          .arg(single);
  QString rows;
  for (const QStringList& cells : {QStringList{QStringLiteral("项目"), QStringLiteral("金额")},
                                   QStringList{QStringLiteral("收入"), QStringLiteral("1,200")},
                                   QStringList{QStringLiteral("合计"), QStringLiteral("1,200")}}) {
    rows += QStringLiteral("<w:tr>") + exception;
    for (const QString& c : cells) {
      rows += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>") + P(c) +
              QStringLiteral("</w:tc>");
    }
    rows += QStringLiteral("</w:tr>");
  }
  const QString table =
      QStringLiteral(
          "<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/><w:tblBorders><w:top "
          "%1/><w:left %1/><w:bottom %1/><w:right %1/><w:insideH %1/><w:insideV "
          "%1/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol "
          "w:w=\"2000\"/></w:tblGrid>")
          .arg(single) +
      rows + QStringLiteral("</w:tbl>");
  TempDir tmp;
  const QString in = Docx().body(table + P(QString())).save(tmp.path(QStringLiteral("wps.docx")));
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult r =
      run(tabuloBinary(), {QStringLiteral("tables"), in, QStringLiteral("-o"), out,
                           QStringLiteral("--inner"), QStringLiteral("dot:0.5")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const ProcessResult read = runPython(QString::fromUtf8(kExceptions), {in, out});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  const QJsonObject seen = QJsonDocument::fromJson(read.out.toUtf8()).object();
  EXPECT_EQ(seen[QStringLiteral("typeset")].toInt(), 1);
  EXPECT_EQ(seen[QStringLiteral("rowsWithBorders")].toInt(), 0);
  EXPECT_EQ(seen[QStringLiteral("othersBefore")].toObject()[QStringLiteral("tblCellMar")].toInt(),
            3);
  EXPECT_EQ(seen[QStringLiteral("othersAfter")], seen[QStringLiteral("othersBefore")]);
}

TEST(TableRowExceptionBorders, InnerLinesChosenOnTheCommandLineReachEveryRowOfWpsTables) {
  TABULO_NEEDS_CORPUS();
  const char* documents[] = {"docx/easypoi/SimpleExcel.docx", "docx/easypoi/loan.docx",
                             "docx/poi-tl/render_multiple_column.docx"};
  TempDir tmp;
  for (const char* name : documents) {
    const QString in = corpus(QString::fromUtf8(name));
    const QString out = tmp.path(QFileInfo(in).fileName());
    const ProcessResult r =
        run(tabuloBinary(), {QStringLiteral("tables"), in, QStringLiteral("-o"), out,
                             QStringLiteral("--inner"), QStringLiteral("dot:0.5")});
    ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err.toStdString();

    const ProcessResult read = runPython(QString::fromUtf8(kExceptions), {in, out});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject seen = QJsonDocument::fromJson(read.out.toUtf8()).object();
    EXPECT_GT(seen[QStringLiteral("typeset")].toInt(), 0) << name;
    EXPECT_EQ(seen[QStringLiteral("rowsWithBorders")].toInt(), 0) << name;
    EXPECT_EQ(seen[QStringLiteral("othersAfter")], seen[QStringLiteral("othersBefore")]) << name;

    EXPECT_FALSE(libreOfficeConvert(out, QStringLiteral("pdf"), tmp.root()).isEmpty())
        << name << ": LibreOffice did not open the result";
  }
}
