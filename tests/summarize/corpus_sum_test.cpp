// tabulo sum over a family of real workbooks with one layout, written by Excel for Windows and for
// Mac (.xlsx and .xls) and resaved by LibreOffice (.xlsm): the sums equal those of the figures as
// LibreOffice shows them, read from its "as shown" text export of each file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include "corpus.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

// The first sheet of each file as LibreOffice displays it, as CSV (comma-separated, quoted
// texts, UTF-8, cell contents as shown), by file name: one LibreOffice for them all.
std::map<QString, QStringList> ShownRows(const QString& folder, const QString& outDir) {
  const QStringList names = QDir(folder).entryList(QDir::Files);
  QTemporaryDir profile;
  QStringList args{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                   QStringLiteral("--headless"),
                   QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,"
                                  "false,false,1"),
                   QStringLiteral("--outdir"),
                   outDir};
  for (const QString& name : names) args << QDir(folder).filePath(name);
  const ProcessResult r = run(QStringLiteral("soffice"), args);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  std::map<QString, QStringList> shown;
  for (const QString& name : names) {
    // Exporting one sheet names the file after the sheet too: NAME-Sheet1.csv.
    const QStringList written =
        QDir(outDir).entryList({QFileInfo(name).completeBaseName() + QStringLiteral("-*.csv")});
    EXPECT_EQ(written.size(), 1) << name.toStdString();
    if (written.size() != 1) continue;
    QFile f(QDir(outDir).filePath(written.front()));
    if (f.open(QIODevice::ReadOnly))
      shown[name] = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  }
  return shown;
}

// A displayed number as the value it stands for ("1,234.50" → 1234.5; an empty cell 0).
double ShownNumber(QString text, bool& ok) {
  text.remove(QLatin1Char(',')).remove(QLatin1Char('"'));
  ok = true;
  if (text.trimmed().isEmpty()) return 0;
  return text.toDouble(&ok);
}

TEST(CorpusSum, AFamilyOfWorkbooksFromSeveralProgramsAddsUpAsDisplayed) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const QString sources = tmp.path(QStringLiteral("自动汇总"));
  QDir().mkpath(sources);
  QStringList files;
  for (const QString& name :
       QDir(corpus(QStringLiteral("xlsx/family-dpi"))).entryList({"*.xlsx"})) {
    files << corpus(QStringLiteral("xlsx/family-dpi/") + name);
  }
  for (const QString& name : QDir(corpus(QStringLiteral("xls/family-dpi"))).entryList({"*.xls"})) {
    files << corpus(QStringLiteral("xls/family-dpi/") + name);
  }
  ASSERT_GE(files.size(), 6);
  for (const QString& file : files) {
    const QString suffix = QFileInfo(file).suffix();
    ASSERT_TRUE(QFile::copy(file, QDir(sources).filePath(QFileInfo(file).completeBaseName() +
                                                         QStringLiteral("-excel.") + suffix)));
  }
  // One more written by LibreOffice, as a workbook with macros.
  QTemporaryDir converted;
  const QString resaved = libreOfficeConvert(
      files.front(), QStringLiteral("xlsm:Calc MS Excel 2007 VBA XML"), converted.path());
  ASSERT_FALSE(resaved.isEmpty());
  ASSERT_TRUE(QFile::copy(resaved, QDir(sources).filePath(QStringLiteral("libreoffice.xlsm"))));

  // The summary: a workbook of our own with the family's layout on its first sheet.
  const QString summary = tmp.path(QStringLiteral("summary.xlsx"));
  ASSERT_EQ(runPython(QStringLiteral("import sys, openpyxl\n"
                                     "wb = openpyxl.Workbook(); wb.active.title = 'Sheet1'\n"
                                     "wb.save(sys.argv[1])\n"),
                      {summary})
                .exitCode,
            0);
  const QString out = tmp.path(QStringLiteral("out.xlsx"));
  const ProcessResult r = run(tabuloBinary(), {"sum", summary, "-o", out, "--range", "D1:H3"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  // The independent sums: every source's displayed figures of D1:H3.
  std::map<QString, double> expected;
  QTemporaryDir csvDir;
  for (const auto& [name, rows] : ShownRows(sources, csvDir.path())) {
    for (int row = 1; row <= 3; ++row) {
      const QStringList cells = rows.value(row - 1).split(QLatin1Char(','));
      for (int column = 4; column <= 8; ++column) {
        bool ok = false;
        const double v = ShownNumber(cells.value(column - 1), ok);
        ASSERT_TRUE(ok) << name.toStdString() << " row " << row << " column " << column;
        expected[QStringLiteral("%1%2").arg(QChar(u'A' + column - 1)).arg(row)] += v;
      }
    }
  }
  const ProcessResult read =
      runPython(QStringLiteral("import sys, openpyxl\n"
                               "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                               "for row in ws['D1:H3']:\n"
                               "    for c in row:\n"
                               "        print(c.coordinate, repr(c.value))\n"),
                {out});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  int checked = 0;
  for (const QString& line : read.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString cell = line.section(QLatin1Char(' '), 0, 0);
    const double got = line.section(QLatin1Char(' '), 1).toDouble();
    EXPECT_NEAR(got, expected[cell], 1e-9) << cell.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 15);
}

}  // namespace
