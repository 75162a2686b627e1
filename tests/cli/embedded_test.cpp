// tabulo embedded: the embedded worksheets of the example report become a table, read back by
// python-docx.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

ProcessResult Tabulo(const QStringList& args) {
  return run(tabuloBinary(), args, 300000);
}

const QString kReport = QStringLiteral(TABULO_SOURCE_DIR "/examples/report.docx");

// The number of tables and OLE objects, then the rows of the table that holds "季度".
const char* const kRead = R"PY(
import sys
import docx
d = docx.Document(sys.argv[1])
print(len(d.tables), len(d.element.body.xpath('.//w:object')))
for t in d.tables:
    if t.rows[0].cells[0].text == '季度':
        for r in t.rows:
            print('|'.join(c.text for c in r.cells))
)PY";

}  // namespace

TEST(CliEmbedded, TheExampleReportsWorksheetBecomesATable) {
  TempDir tmp;
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult before = runPython(QString::fromUtf8(kRead), {kReport});
  ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
  const QStringList was = before.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(was.size(), 1) << "the example report already holds a table starting 季度";
  const int tables = was[0].section(QLatin1Char(' '), 0, 0).toInt();
  EXPECT_EQ(was[0].section(QLatin1Char(' '), 1, 1), QStringLiteral("1"));

  const ProcessResult r = Tabulo({QStringLiteral("embedded"), kReport, QStringLiteral("-o"), out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(
      r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
      (QStringList{QStringLiteral("每次处理表格限制为10个，表格多的请多运行几次,另外转换后的表格"
                                  "可能会有比原表格更多的的行和列(原表格也有只是未显示),"
                                  "请手动检查处理."),
                   QStringLiteral("已转换 1 个内嵌工作表，剩余 0 个。")}));
  const ProcessResult after = runPython(QString::fromUtf8(kRead), {out});
  ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
  EXPECT_EQ(after.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("%1 0").arg(tables + 1),
                         QStringLiteral("季度|销售收入|销售成本|毛利率"),
                         QStringLiteral("一季度|41,235.60|30,712.40|25.52%"),
                         QStringLiteral("二季度|45,890.20|33,825.10|26.29%"),
                         QStringLiteral("三季度|43,118.90|32,001.70|25.78%"),
                         QStringLiteral("四季度|51,904.30|37,891.00|27.00%")}));
}

TEST(CliEmbedded, HelpAndAMissingOutput) {
  const ProcessResult help = Tabulo({QStringLiteral("embedded"), QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: tabulo embedded")))
      << help.out.toStdString();
  const ProcessResult bare = Tabulo({QStringLiteral("embedded"), kReport});
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_EQ(bare.err.trimmed(),
            QStringLiteral("tabulo: give one of -o OUT, --in-place or --out-dir DIR"));
}
