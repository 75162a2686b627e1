// Documents written by WPS repeat the table's borders on every row (w:tblPrEx/w:tblBorders). The
// lines the user chooses on the command line must reach every row of every typeset table.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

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
