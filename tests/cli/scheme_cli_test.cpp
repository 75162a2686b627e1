// tabulo scheme and tabulo tables --scheme: a scheme saved from options, shown, loaded back, and
// used to typeset with options beside it overriding it.
#include <gtest/gtest.h>

#include "docx_builder.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

ProcessResult Tabulo(const QStringList& args) {
  return run(tabuloBinary(), args, 300000);
}

TEST(CliScheme, SaveShowAndLoad) {
  TempDir tmp;
  const QString scheme = tmp.path(QStringLiteral("方案.xlsx"));
  ProcessResult r = Tabulo({"scheme", "save", "--scheme", scheme, "--inner", "dot:0.5", "--rest",
                            "居右", "--width", "0.50", "--thousands"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), QStringLiteral("排版方案已经保存在 %1文件中").arg(scheme));
  r = Tabulo({"scheme", "save", "--scheme", scheme, "--inner", "dot:0.5", "--rest", "居右",
              "--width", "0.50", "--thousands"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QString());

  r = Tabulo({"scheme", "show", "--scheme", scheme});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(
      QStringLiteral("4\tForm4.Picture23.Picture\tForm4.Picture10.Picture\t内外边框图片\n")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("14\tcombo13\t0.50\t指定宽度等\n")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("34\tckeck6\t1\t首列末行为合计时居中\n")));

  r = Tabulo({"scheme", "load", "--scheme", scheme});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList options = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const char* expected : {"--rest=居右", "--width=0.50", "--thousands", "--inner=dot:0.5"}) {
    EXPECT_TRUE(options.contains(QString::fromUtf8(expected))) << expected;
  }
  EXPECT_FALSE(options.contains(QStringLiteral("--top-bottom=single:1")));  // never picked

  r = Tabulo({"scheme", "load", "--scheme", tmp.path(QStringLiteral("none.xlsx"))});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.trimmed(), QStringLiteral("tabulo scheme: 未保存过方案"));
}

TEST(CliScheme, TablesTypesetWithTheSchemeAndTheOptionsBesideIt) {
  TempDir tmp;
  const QString scheme = tmp.path(QStringLiteral("scheme.xlsx"));
  ASSERT_EQ(
      Tabulo({"scheme", "save", "--scheme", scheme, "--rest", "居右", "--thousands"}).exitCode, 0);
  const QString in = Docx()
                         .body(P(QStringLiteral("表")) +
                               Table({QStringLiteral("项目|金额"), QStringLiteral("收入|1234567.00")},
                                     QStringLiteral("<w:tblBorders><w:top w:val=\"single\"/>"
                                                    "<w:bottom w:val=\"single\"/></w:tblBorders>")))
                         .save(tmp.path(QStringLiteral("in.docx")));
  const QString read = QStringLiteral(R"PY(
import sys, docx
cell = docx.Document(sys.argv[1]).tables[0].cell(1, 1).paragraphs[0]
print(cell.text, cell.alignment)
)PY");
  const QString withScheme = tmp.path(QStringLiteral("a.docx"));
  ProcessResult r = Tabulo({"tables", in, "-o", withScheme, "--scheme", scheme});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(runPython(read, {withScheme}).out.trimmed(), QStringLiteral("1,234,567.00 RIGHT (2)"));

  const QString overridden = tmp.path(QStringLiteral("b.docx"));
  r = Tabulo({"tables", in, "-o", overridden, "--scheme", scheme, "--rest", "居中"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(runPython(read, {overridden}).out.trimmed(), QStringLiteral("1,234,567.00 CENTER (1)"));

  r = Tabulo({"tables", in, "-o", overridden, "--scheme", tmp.path(QStringLiteral("x.xlsx"))});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.trimmed(), QStringLiteral("tabulo tables: 未保存过方案"));
}

}  // namespace
