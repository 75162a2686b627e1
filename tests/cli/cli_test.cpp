// The tabulo program as users and scripts run it, with its outputs read back by python-docx, lxml
// and LibreOffice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "docx_builder.h"
#include "package/package.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

// Every test here starts the program only through this helper.
ProcessResult Tabulo(const QStringList& args) {
  return run(tabuloBinary(), args, 300000);
}

// Runs inspect --json on the file and parses its stdout. If the output is not a JSON object, the
// result is an empty object, so the key checks of the caller fail rather than crash.
QJsonObject InspectJson(const QString& file) {
  const ProcessResult r = Tabulo({QStringLiteral("inspect"), file, QStringLiteral("--json")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// A small report of our own: a paragraph above a bordered table of two rows.
QString ReportWithATable(const TempDir& tmp) {
  // The file name is fixed, so calling this twice writes the same document to the same
  // report.docx.
  return Docx()
      .body(P(QStringLiteral("收入明细")) +
            TableGrid({QStringLiteral("项目|金额"), QStringLiteral("合计|1,234.50")}) +
            P(QStringLiteral("注：单位为元")))
      .save(tmp.path(QStringLiteral("report.docx")));
}

// The first bytes of a document of our own: a zip cut short, as a failed copy leaves it.
QString TruncatedReport(const TempDir& tmp) {
  // The whole report is read, then only its first half is written. A zip keeps its central
  // directory at the end, so the cut file cannot be opened as a package.
  QFile whole(ReportWithATable(tmp));
  whole.open(QIODevice::ReadOnly);
  const QByteArray bytes = whole.readAll();
  QFile cut(tmp.path(QStringLiteral("truncated.docx")));
  cut.open(QIODevice::WriteOnly);
  cut.write(bytes.left(bytes.size() / 2));
  // cut is closed when it goes out of scope at return, which flushes the bytes before any test
  // reads the file.
  return cut.fileName();
}

// Documents written by Word and by WPS with tables of the kinds our users typeset.
const QStringList kRealDocuments = {
    QStringLiteral("docx/openxml-sdk/2007.docx"),
    QStringLiteral("docx/easypoi/SimpleExcel.docx"),
    QStringLiteral("docx/docling/word_tables.docx"),
    QStringLiteral("docx/poi-tl/iterable_payment.docx"),
    QStringLiteral("docx/docx-rs/grid_after.docx"),
    QStringLiteral("docx/easypoi/contractDemo.docx"),
    QStringLiteral("docx/libreoffice/table-styles.docx"),
};

}  // namespace

// TABULO_VERSION is joined to "tabulo " at compile time, so the first line must match the built
// version exactly. An unknown command gets status 2, as option mistakes do.
TEST(Cli, HelpVersionAndUnknownCommands) {
  EXPECT_EQ(Tabulo({QStringLiteral("--version")}).out.trimmed().toStdString(),
            "tabulo " TABULO_VERSION);
  const ProcessResult help = Tabulo({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("tables")));
  EXPECT_EQ(Tabulo({QStringLiteral("frobnicate")}).exitCode, 2);
  const ProcessResult tablesHelp = Tabulo({QStringLiteral("tables"), QStringLiteral("--help")});
  EXPECT_EQ(tablesHelp.exitCode, 0);
  EXPECT_TRUE(tablesHelp.out.contains(QStringLiteral("调整到页面宽度")));
  EXPECT_TRUE(tablesHelp.out.contains(QStringLiteral("--locale")));
}

// These are the names that scripts read from inspect --json, and each must be present for a
// document with one paragraph above a table.
TEST(Cli, InspectJsonHasTheKeysScriptsRelyOn) {
  TempDir tmp;
  const QJsonObject doc = InspectJson(ReportWithATable(tmp));
  ASSERT_TRUE(doc.contains(QStringLiteral("paragraphs")));
  ASSERT_TRUE(doc.contains(QStringLiteral("sections")));
  // The first paragraph is "收入明细", which stands outside the table.
  const QJsonObject p = doc.value(QStringLiteral("paragraphs")).toArray().first().toObject();
  for (const char* key : {"text", "alignment", "style", "in_table"})
    EXPECT_TRUE(p.contains(QLatin1String(key))) << key;
  const QJsonObject t = doc.value(QStringLiteral("tables")).toArray().first().toObject();
  for (const char* key : {"rows", "columns", "cells", "borders", "shows_lines"}) {
    EXPECT_TRUE(t.contains(QLatin1String(key))) << key;
  }
  for (const char* key : {"left", "top", "right", "bottom", "horizontal", "vertical"}) {
    EXPECT_TRUE(t.value(QStringLiteral("borders")).toObject().contains(QLatin1String(key))) << key;
  }
  // The cells array has one entry per row, so its length must equal "rows", here 2.
  EXPECT_EQ(t.value(QStringLiteral("cells")).toArray().size(),
            t.value(QStringLiteral("rows")).toInt());
}

// Each real document goes through a replace whose text occurs nowhere. The count on stdout must be
// "0", and the output must have the same parts in the same order, each with identical bytes.
TEST(Cli, ReplaceThatMatchesNothingKeepsEveryPartByteForByte) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  for (const QString& name : kRealDocuments) {
    const QString in = corpus(name);
    const QString out = tmp.path(QFileInfo(in).fileName());
    const ProcessResult r =
        Tabulo({QStringLiteral("replace"), in, QStringLiteral("-o"), out, QStringLiteral("--find"),
                QStringLiteral("no such text anywhere"), QStringLiteral("--replace"),
                QStringLiteral("x")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("0"));
    const package::Package a = package::Package::open(in);
    const package::Package b = package::Package::open(out);
    ASSERT_EQ(a.partNames(), b.partNames());
    // Comparing every part, not only the main document, shows that a replace with no match
    // rewrites nothing in the package.
    for (const QString& part : a.partNames())
      EXPECT_EQ(a.partBytes(part), b.partBytes(part)) << part.toStdString();
  }
}

// "合计" spans two runs, "本年合" in bold and "计金额" in italic, and occurs once more in a plain
// paragraph, so the count on stdout must be 2.
TEST(Cli, ReplacedTextReadsBackInPythonDocxAndLibreOffice) {
  TempDir tmp;
  const QString in = Docx()
                         .body(PRuns({{QStringLiteral("本年合"), QStringLiteral("<w:b/>")},
                                      {QStringLiteral("计金额"), QStringLiteral("<w:i/>")}}) +
                               P(QStringLiteral("合计 2025")))
                         .save(tmp.path(QStringLiteral("in.docx")));
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult r =
      Tabulo({QStringLiteral("replace"), in, QStringLiteral("-o"), out, QStringLiteral("--find"),
              QStringLiteral("合计"), QStringLiteral("--replace"), QStringLiteral("总计")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), QStringLiteral("2"));
  const ProcessResult py =
      runPython(QStringLiteral("import sys, docx\n"
                               "d = docx.Document(sys.argv[1])\n"
                               "for p in d.paragraphs: print(p.text + '|' + ','.join(('b' if "
                               "r.bold else '') + ('i' if r.italic else '') for r in p.runs))\n"),
                {out});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  // The first paragraph now has three runs, "本年" and "总计" bold and "金额" italic, so the new text
  // takes the formatting of the run where the match began. The second paragraph splits into two
  // plain runs, "总计" and " 2025", printed as ",".
  EXPECT_EQ(py.out.toStdString(), "本年总计金额|b,b,i\n总计 2025|,\n");
  // LibreOffice writes a text copy into the temporary root, and an empty path means the conversion
  // failed.
  const QString text = libreOfficeConvert(out, QStringLiteral("txt:Text"), tmp.root());
  ASSERT_FALSE(text.isEmpty());
  QFile f(text);
  f.open(QIODevice::ReadOnly);
  EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("本年总计金额")));
}

// Status 1 is for inputs that cannot be read and values that the pass refuses, and status 2 is for
// command lines that cannot be used. Each case writes a single line that names the file, option or
// value at fault, and writes no output.
TEST(Cli, ErrorsNameTheFileAndLeaveNoOutput) {
  TempDir tmp;
  const QString truncated = TruncatedReport(tmp);
  const QString report = ReportWithATable(tmp);
  struct Case {
    QStringList args;
    int status;
    const char* expected;
  };
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const std::vector<Case> cases = {
      {{QStringLiteral("tables"), tmp.path(QStringLiteral("missing.docx")), QStringLiteral("-o"),
        out},
       1,
       "missing.docx"},
      {{QStringLiteral("tables"), truncated, QStringLiteral("-o"), out}, 1, "truncated.docx"},
      {{QStringLiteral("tables"), report}, 2, "-o OUT"},
      {{QStringLiteral("tables"), report, QStringLiteral("-o"), out, QStringLiteral("--top-bottom"),
        QStringLiteral("double:1")},
       2,
       "--top-bottom"},
      {{QStringLiteral("tables"), report, QStringLiteral("-o"), out, QStringLiteral("--inner"),
        QStringLiteral("double:0.5")},
       2,
       "--inner"},
      {{QStringLiteral("tables"), report, QStringLiteral("-o"), out, QStringLiteral("--row-height"),
        QStringLiteral("abc")},
       1,
       "abc"},
      {{QStringLiteral("tables"), report, QStringLiteral("-o"), out, QStringLiteral("--table"),
        QStringLiteral("99")},
       1,
       "99"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Tabulo(c.args);
    EXPECT_EQ(r.exitCode, c.status) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out)) << c.args.join(QLatin1Char(' ')).toStdString();
  }
}

// Failures to open or save are checked against the exact line, with status 1. Only the file name
// appears, except in inspect's message, which quotes the full path.
TEST(Cli, FilesThatCannotBeOpenedOrSavedAreNamedInTheOneLineUsersRead) {
  TempDir tmp;
  const QString good =
      Docx().body(TableGrid({"a|b"}) + P("")).save(tmp.path(QStringLiteral("in.docx")));
  // A text file with a .docx name must be reported as not being a zip archive.
  QFile notZip(tmp.path(QStringLiteral("notes.docx")));
  notZip.open(QIODevice::WriteOnly);
  notZip.write("hello, not a zip");
  notZip.close();
  struct Case {
    QStringList args;
    QString line;
  };
  const std::vector<Case> cases = {
      {{QStringLiteral("tables"), tmp.path(QStringLiteral("missing.docx")), QStringLiteral("-o"),
        tmp.path(QStringLiteral("out.docx"))},
       QStringLiteral("tabulo: missing.docx: cannot open: No such file or directory\n")},
      {{QStringLiteral("tables"), notZip.fileName(), QStringLiteral("-o"),
        tmp.path(QStringLiteral("out.docx"))},
       QStringLiteral("tabulo: notes.docx: not an Office Open XML package (not a zip archive)\n")},
      // The output is named, not the input, when the result cannot be written (a missing folder
      // is refused before any work, see cli_mistakes_test.cpp; a file in place of the folder is
      // found by the save).
      {{QStringLiteral("tables"), good, QStringLiteral("-o"),
        notZip.fileName() + QStringLiteral("/out.docx")},
       QStringLiteral("tabulo: out.docx: cannot write: Not a directory\n")},
      {{QStringLiteral("inspect"), tmp.path(QStringLiteral("missing.xlsx"))},
       QStringLiteral("tabulo inspect: missing.xlsx: cannot find \"%1\"\n")
           .arg(tmp.path(QStringLiteral("missing.xlsx")))},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Tabulo(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.err, c.line);
  }
}

// Each real document gets tables with defaults. The message must be "完成", and each table is
// compared with its state before the run through inspect.
TEST(Cli, TablesWithDefaultsOnWordAndWpsDocuments) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  QStringList outputs;
  for (const QString& name : kRealDocuments) {
    const QString in = corpus(name);
    const QString out = tmp.path(QFileInfo(in).fileName());
    const ProcessResult r = Tabulo({QStringLiteral("tables"), in, QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << name.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("完成"));
    outputs << out;
    // Every table that showed lines now shows single 1-point lines in all three groups; a table
    // without lines is untouched.
    const QJsonArray before = InspectJson(in).value(QStringLiteral("tables")).toArray();
    const QJsonArray after = InspectJson(out).value(QStringLiteral("tables")).toArray();
    ASSERT_EQ(before.size(), after.size());
    for (qsizetype t = 0; t < before.size(); ++t) {
      const QJsonObject b = before[t].toObject();
      const QJsonObject a = after[t].toObject();
      // A table that showed no lines must keep exactly the borders it had.
      if (!b.value(QStringLiteral("shows_lines")).toBool()) {
        EXPECT_EQ(a.value(QStringLiteral("borders")), b.value(QStringLiteral("borders")))
            << name.toStdString();
        continue;
      }
      // Iterating a QJsonObject yields its values, so every border entry must read 1. The width
      // type must read 2, the value that OneTableOfADocument expects for a processed table and not
      // for an untouched one.
      for (const QJsonValue v : a.value(QStringLiteral("borders")).toObject()) {
        EXPECT_EQ(v.toInt(), 1) << name.toStdString() << " table " << t + 1;
      }
      EXPECT_EQ(a.value(QStringLiteral("preferred_width_type")).toInt(), 2) << name.toStdString();
    }
  }
  // python-docx opens every result and finds the same tables; LibreOffice renders them.
  const ProcessResult py =
      runPython(QStringLiteral("import sys, docx\n"
                               "for f in sys.argv[1:]:\n"
                               "    d = docx.Document(f)\n"
                               "    for t in d.tables:\n"
                               "        assert t._tbl.tblPr is not None\n"
                               "        [c.text for r in t.rows for c in r.cells]\n"
                               "print('ok')\n"),
                outputs);
  EXPECT_EQ(py.out.trimmed(), QStringLiteral("ok")) << py.err.toStdString();
  // Only the first three outputs are rendered to PDF, and each must give a file.
  for (const QString& out : outputs.mid(0, 3)) {
    EXPECT_FALSE(libreOfficeConvert(out, QStringLiteral("pdf"), tmp.root()).isEmpty())
        << out.toStdString();
  }
}

// broken.docx is never created, so it fails to open. good.docx comes after it and must still be
// processed and saved into the out folder.
TEST(Cli, SeveralDocumentsGoOnPastABrokenOne) {
  TempDir tmp;
  QDir().mkpath(tmp.path(QStringLiteral("out")));
  const QString good =
      Docx().body(TableGrid({"a|b", "|", "|"}) + P("")).save(tmp.path(QStringLiteral("good.docx")));
  const ProcessResult r =
      Tabulo({QStringLiteral("empty-rows"), tmp.path(QStringLiteral("broken.docx")), good,
              QStringLiteral("--out-dir"), tmp.path(QStringLiteral("out"))});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("broken.docx")));
  // That table has three rows, two of them empty, and one row is expected to be deleted.
  EXPECT_TRUE(r.out.contains(QStringLiteral("good.docx: 完成!共删除1行.")));
  EXPECT_TRUE(QFileInfo::exists(tmp.path(QStringLiteral("out/good.docx"))));
}

// r.docx and R.docx differ only in case, and the run treats them as the same output name. The
// batch is refused with status 2 before any work, so the out folder stays empty.
TEST(Cli, InputsOfTheSameNameAreNotWrittenOverEachOther) {
  TempDir tmp;
  QDir().mkpath(tmp.path(QStringLiteral("a")));
  QDir().mkpath(tmp.path(QStringLiteral("b")));
  QDir().mkpath(tmp.path(QStringLiteral("out")));
  const Docx docx = Docx().body(TableGrid({"a|b", "|", "|"}) + P(""));
  const ProcessResult r =
      Tabulo({QStringLiteral("empty-rows"), docx.save(tmp.path(QStringLiteral("a/r.docx"))),
              docx.save(tmp.path(QStringLiteral("b/R.docx"))), QStringLiteral("--out-dir"),
              tmp.path(QStringLiteral("out"))});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("R.docx"))) << r.err.toStdString();
  EXPECT_TRUE(QDir(tmp.path(QStringLiteral("out"))).isEmpty());
}

// --table counts from 1, so "2" picks the second table. The first keeps width type 1 and the
// second reports 2.
TEST(Cli, OneTableOfADocument) {
  TempDir tmp;
  const QString in = Docx()
                         .body(TableGrid({"a"}) + P("") + TableGrid({"b"}) + P(""))
                         .save(tmp.path(QStringLiteral("in.docx")));
  const QString out = tmp.path(QStringLiteral("out.docx"));
  ASSERT_EQ(Tabulo({QStringLiteral("tables"), in, QStringLiteral("-o"), out,
                    QStringLiteral("--table"), QStringLiteral("2")})
                .exitCode,
            0);
  const QJsonArray tables = InspectJson(out).value(QStringLiteral("tables")).toArray();
  EXPECT_EQ(tables[0].toObject().value(QStringLiteral("preferred_width_type")).toInt(), 1);
  EXPECT_EQ(tables[1].toObject().value(QStringLiteral("preferred_width_type")).toInt(), 2);
}
