// tabulo sum and tabulo paper: the summary workbook written only when the pass completed, read
// back by openpyxl.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "readers.h"
#include "workbook_files.h"

using namespace testing_support;

namespace {

class SummaryCliTest : public testing::Test, public summation_testing::WorkbookFiles {
 protected:
  SummaryCliTest() {
    source("a.xlsx", {{"B2", 1.236, "0.00"}, {"C3", QStringLiteral("12")}});
    source("b.xlsx", {{"B2", 1.0}, {"C2", 2.5}});
    openSummary({}, "A1");  // writes summary.xlsx; the command opens it itself
  }
  ProcessResult tabulo(const QStringList& args) { return run(tabuloBinary(), args); }
  // Cell values of `sheet` (0-based, or -1 for the last) as "A1=value" lines, by openpyxl.
  QStringList cells(const QString& file, int sheet = 0) {
    const ProcessResult r = runPython(QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[int(sys.argv[2])]
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            print('%s=%r' % (c.coordinate, c.value))
)PY"),
                                      {file, QString::number(sheet)});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

TEST_F(SummaryCliTest, SumWritesTheRegionAndLeavesTheInputAlone) {
  const QString out = dir.path(QStringLiteral("out.xlsx"));
  const ProcessResult r = tabulo({"sum", summaryPath(), "-o", out, "--range", "B2:C3"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(cells(out), (QStringList{"B2=2.24", "C2=2.5", "B3=0", "C3=12"}));
  EXPECT_TRUE(cells(summaryPath()).isEmpty());
}

TEST_F(SummaryCliTest, PaperAddsTheBlocksOnANewLastSheet) {
  const ProcessResult r =
      tabulo({"paper", summaryPath(), "--in-place", "--sheet", "汇总", "--range", "B2"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(cells(summaryPath(), -1),
            (QStringList{"A5='a.xlsx'", "B5=1.24", "A6='b.xlsx'", "B6=1"}));
}

TEST_F(SummaryCliTest, APassThatStopsWritesNothing) {
  source("c.xlsx", {{"B2", QStringLiteral("abc")}});
  const QString out = dir.path(QStringLiteral("out.xlsx"));
  const ProcessResult r = tabulo({"sum", summaryPath(), "-o", out, "--range", "B2"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("第2行第2列的数据.\n\n")));
  EXPECT_TRUE(r.err.contains(QStringLiteral("c.xlsx, sheet Sheet1, cell B2")));
  EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(SummaryCliTest, MistakesAreRefusedBeforeAnythingIsRead) {
  const QString out = dir.path(QStringLiteral("out.xls"));
  const struct {
    QStringList args;
    int status;
    const char* error;
  } cases[] = {
      {{"sum", summaryPath(), "-o", out}, 2, "keep the summary workbook's format (.xlsx)"},
      {{"sum", summaryPath()}, 2, "give either -o OUT or --in-place"},
      {{"sum", summaryPath(), "--in-place", "--locale", "xx_YY"}, 2, "unknown locale 'xx_YY'"},
      {{"paper", summaryPath(), "--in-place", "--sheet", "无此表"}, 1, "无此表"},
      {{"sum", summaryPath(), "--in-place", "--range", "B2:"}, 1, "B2:"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = tabulo(c.args);
    EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
  }
  EXPECT_TRUE(cells(summaryPath()).isEmpty());
}

}  // namespace
