// tabulo sum over real workbooks: a family with one layout, written by Excel for Windows and for
// Mac (.xlsx and .xls) and resaved by LibreOffice (.xlsm), and one written by WPS: the sums equal
// those of the figures as LibreOffice shows them, read from its "as shown" text export.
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

// Sums the rows top..bottom and columns left..right of the first sheet of every workbook in
// "自动汇总" of `tmp` with tabulo sum, and compares each cell with the sum of the figures as
// LibreOffice shows them.
void ExpectSumsAsLibreOfficeShowsThem(const TempDir& tmp, int top, int bottom, int left,
                                      int right) {
  const QString sources = tmp.path(QStringLiteral("自动汇总"));
  const QString summary = tmp.path(QStringLiteral("summary.xlsx"));
  ASSERT_EQ(runPython(QStringLiteral("import sys, openpyxl\n"
                                     "wb = openpyxl.Workbook(); wb.save(sys.argv[1])\n"),
                      {summary})
                .exitCode,
            0);
  const auto name = [](int row, int column) {
    return QStringLiteral("%1%2").arg(QChar(u'A' + column - 1)).arg(row);
  };
  const QString region = name(top, left) + QLatin1Char(':') + name(bottom, right);
  const QString out = tmp.path(QStringLiteral("out.xlsx"));
  const ProcessResult r = run(tabuloBinary(), {"sum", summary, "-o", out, "--range", region});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  std::map<QString, double> expected;
  QTemporaryDir csvDir;
  for (const auto& [file, rows] : ShownRows(sources, csvDir.path())) {
    for (int row = top; row <= bottom; ++row) {
      const QStringList cells = rows.value(row - 1).split(QLatin1Char(','));
      for (int column = left; column <= right; ++column) {
        bool ok = false;
        const double v = ShownNumber(cells.value(column - 1), ok);
        ASSERT_TRUE(ok) << file.toStdString() << " " << name(row, column).toStdString();
        expected[name(row, column)] += v;
      }
    }
  }
  const ProcessResult read =
      runPython(QStringLiteral("import sys, openpyxl\n"
                               "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                               "for row in ws[sys.argv[2]]:\n"
                               "    for c in row:\n"
                               "        print(c.coordinate, repr(c.value))\n"),
                {out, region});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  int checked = 0;
  for (const QString& line : read.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString cell = line.section(QLatin1Char(' '), 0, 0);
    EXPECT_NEAR(line.section(QLatin1Char(' '), 1).toDouble(), expected[cell], 1e-9)
        << cell.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, (bottom - top + 1) * (right - left + 1));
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

  ExpectSumsAsLibreOfficeShowsThem(tmp, 1, 3, 4, 8);
}

// A price list written by WPS 表格, its change column shown with two decimals ("0.00_ "): two
// copies add up to twice the figures as shown.
TEST(CorpusSum, AWorkbookWrittenByWpsAddsUpAsDisplayed) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const QString sources = tmp.path(QStringLiteral("自动汇总"));
  QDir().mkpath(sources);
  for (const char* copy : {"wps-1.xls", "wps-2.xls"}) {
    ASSERT_TRUE(QFile::copy(corpus(QStringLiteral("xls/hutool/priceIndex.xls")),
                            QDir(sources).filePath(QString::fromLatin1(copy))));
  }
  ExpectSumsAsLibreOfficeShowsThem(tmp, 2, 5, 2, 10);
}

}  // namespace
