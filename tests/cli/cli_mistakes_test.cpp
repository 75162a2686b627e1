// The command line as a new user meets it: mistakes in the options are refused with one line
// before any document is read, --help speaks of settings rather than the panel's controls, an
// operation's message stands only above a result that was saved, and batches show where they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "docx_builder.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

// Every test here starts the program only through this helper, and reads back its exit code,
// stdout and stderr from the returned ProcessResult.
ProcessResult Tabulo(const QStringList& args) {
  return run(tabuloBinary(), args, 300000);
}

// Reads the whole file so that a test can compare the input's bytes before and after a run that
// must leave it alone.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// A document with one table of four rows, the last two empty.
QString SmallDocument(const TempDir& tmp, const QString& name = QStringLiteral("in.docx")) {
  // Cells are split at '|', so the table has two columns; its two "|" rows are the empty ones,
  // which is why empty-rows later reports "共删除2行" for this document. The path comes back from
  // save, and the batch test gives other names so that several copies sit side by side.
  return Docx()
      .body(P(QStringLiteral("一、概况")) + TableGrid({"项目|金额", "收入|100", "|", "|"}) + P(""))
      .save(tmp.path(name));
}

}  // namespace

// Each malformed command line must exit with status 2, write exactly one expected line to stderr
// and nothing to stdout, create no out.docx, and leave in.docx byte for byte as it was.
TEST(CliMistakes, OneLineOnStderrAndNothingWritten) {
  TempDir tmp;
  const QString in = SmallDocument(tmp);
  // Taken once, before any run, so that every case is checked against the document as it was first
  // saved.
  const QByteArray before = Bytes(in);
  const QString out = tmp.path(QStringLiteral("out.docx"));
  // link.docx is a link to in.docx. The overwrite check must see through it both when the link is
  // the input and when it is the output.
  QFile::link(in, tmp.path(QStringLiteral("link.docx")));
  QDir().mkpath(tmp.path(QStringLiteral("sub")));  // only spelled in a path
  // The root is used to spell in.docx's path in other ways, with "/./" and "/sub/../", which must
  // still be recognised as the input.
  const QString root = tmp.root();
  // The shared prefix of input, then -o out, makes the option cases differ only in the faulty
  // option that follows.
  const QStringList toOut = {in, QStringLiteral("-o"), out};
  // Each case pairs a command line with the full stderr text it must produce, newline included.
  struct Case {
    QStringList args;
    QString line;
  };
  // Option errors carry the command in their prefix ("tabulo tables:"), while path errors carry
  // only "tabulo:". Items that contain a comma or a space, such as "数字居右,其他居中" and "居中 黑体", are
  // shown in double quotes so that the known list stays readable.
  const std::vector<Case> cases = {
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--size"), QStringLiteral("99号")},
       QStringLiteral("tabulo tables: --size: unknown value '99号' (known: 不变, 四号, 小四, 五号, "
                      "小五)\n")},
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--rest"), QStringLiteral("foo")},
       QStringLiteral("tabulo tables: --rest: unknown value 'foo' (known: 不变, 居中, 居右, "
                      "\"数字居右,其他居中\")\n")},
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--title-row"), QStringLiteral("居左")},
       QStringLiteral("tabulo tables: --title-row: unknown value '居左' (known: 不变, 居中, "
                      "\"居中 黑体\")\n")},
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--title-column"), QStringLiteral("居中")},
       QStringLiteral("tabulo tables: --title-column: unknown value '居中' (known: 不变, 居左)\n")},
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--width-mode"), QStringLiteral("page")},
       QStringLiteral("tabulo tables: --width-mode: unknown value 'page' (known: 不变, "
                      "调整到页面宽度, 指定宽度)\n")},
      {QStringList{QStringLiteral("tables")} + toOut + QStringList{QStringLiteral("--title-row")},
       QStringLiteral("tabulo tables: Missing value after '--title-row'.\n")},
      // A value with a stray space is not the item either: the pass would leave the format alone.
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--rest"), QStringLiteral("居中 ")},
       QStringLiteral("tabulo tables: --rest: unknown value '居中 ' (known: 不变, 居中, 居右, "
                      "\"数字居右,其他居中\")\n")},
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--locale"), QStringLiteral("xx_YY")},
       QStringLiteral("tabulo tables: --locale: unknown locale 'xx_YY' (give a name such as "
                      "zh_CN, zh_TW, en_US or de_DE)\n")},
      // Qt would quietly read German numbers for an unknown territory of German.
      {QStringList{QStringLiteral("tables")} + toOut +
           QStringList{QStringLiteral("--locale"), QStringLiteral("de_XX")},
       QStringLiteral("tabulo tables: --locale: unknown locale 'de_XX' (give a name such as "
                      "zh_CN, zh_TW, en_US or de_DE)\n")},
      {QStringList{QStringLiteral("paragraphs")} + toOut +
           QStringList{QStringLiteral("--regions"), QStringLiteral("body"),
                       QStringLiteral("--size"), QStringLiteral("99号")},
       QStringLiteral("tabulo paragraphs: --size: unknown value '99号' (known: 不变, 四号, 小四, "
                      "五号, 小五)\n")},
      {QStringList{QStringLiteral("paragraphs")} + toOut +
           QStringList{QStringLiteral("--regions"), QStringLiteral("body"),
                       QStringLiteral("--bold"), QStringLiteral("yes")},
       QStringLiteral(
           "tabulo paragraphs: --bold: unknown value 'yes' (known: 不变, true, false)\n")},
      {QStringList{QStringLiteral("paragraphs")} + toOut +
           QStringList{QStringLiteral("--regions"), QStringLiteral("body"),
                       QStringLiteral("--locale"), QStringLiteral("xx_YY")},
       QStringLiteral("tabulo paragraphs: --locale: unknown locale 'xx_YY' (give a name such as "
                      "zh_CN, zh_TW, en_US or de_DE)\n")},
      // The output is the input itself, however it is spelled.
      {{QStringLiteral("tables"), in, QStringLiteral("-o"), in},
       QStringLiteral("tabulo: -o would write the result over the input in.docx; use --in-place "
                      "to replace it\n")},
      {{QStringLiteral("tables"), in, QStringLiteral("-o"), root + QStringLiteral("/./in.docx")},
       QStringLiteral("tabulo: -o would write the result over the input in.docx; use --in-place "
                      "to replace it\n")},
      {{QStringLiteral("empty-rows"), in, QStringLiteral("-o"),
        root + QStringLiteral("/sub/../in.docx")},
       QStringLiteral("tabulo: -o would write the result over the input in.docx; use --in-place "
                      "to replace it\n")},
      {{QStringLiteral("paragraphs"), tmp.path(QStringLiteral("link.docx")), QStringLiteral("-o"),
        in, QStringLiteral("--regions"), QStringLiteral("body")},
       QStringLiteral("tabulo: -o would write the result over the input link.docx; use "
                      "--in-place to replace it\n")},
      {{QStringLiteral("replace"), in, QStringLiteral("-o"), tmp.path(QStringLiteral("link.docx")),
        QStringLiteral("--find"), QStringLiteral("概况"), QStringLiteral("--replace"),
        QStringLiteral("情况")},
       QStringLiteral("tabulo: -o would write the result over the input in.docx; use --in-place "
                      "to replace it\n")},
      {{QStringLiteral("tables"), in, QStringLiteral("--out-dir"), root},
       QStringLiteral("tabulo: --out-dir would write the result over the input in.docx; use "
                      "--in-place to replace it\n")},
      // Missing folders are named in full.
      {{QStringLiteral("tables"), in, QStringLiteral("-o"),
        tmp.path(QStringLiteral("missing/out.docx"))},
       QStringLiteral("tabulo: the folder %1 does not exist\n")
           .arg(tmp.path(QStringLiteral("missing")))},
      {{QStringLiteral("replace"), in, QStringLiteral("-o"),
        tmp.path(QStringLiteral("missing/out.docx")), QStringLiteral("--find"), QStringLiteral("a"),
        QStringLiteral("--replace"), QStringLiteral("b")},
       QStringLiteral("tabulo: the folder %1 does not exist\n")
           .arg(tmp.path(QStringLiteral("missing")))},
      {{QStringLiteral("empty-rows"), in, QStringLiteral("--out-dir"),
        tmp.path(QStringLiteral("missing"))},
       QStringLiteral("tabulo: the folder %1 does not exist\n")
           .arg(tmp.path(QStringLiteral("missing")))},
  };
  // The same out path serves every case and is never removed, so one run that wrongly wrote it
  // would also fail the existence check of each later case; the first case to fail is the one that
  // wrote it.
  for (const Case& c : cases) {
    // The joined command line is attached to each failed expectation to show which case broke.
    const std::string command = c.args.join(QLatin1Char(' ')).toStdString();
    const ProcessResult r = Tabulo(c.args);
    EXPECT_EQ(r.exitCode, 2) << command;
    // The comparison is on the whole stderr text, so an extra line, a missing newline or a changed
    // word all fail.
    EXPECT_EQ(r.err.toStdString(), c.line.toStdString()) << command;
    EXPECT_TRUE(r.out.isEmpty()) << command << ": " << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out)) << command;
    // This also covers the cases whose -o names the input itself: a refusal must happen before
    // anything is written over it.
    EXPECT_EQ(Bytes(in), before) << command;
  }
}

// The rule holds for every option whose help offers a closed list, not only for those above.
TEST(CliMistakes, EveryListOnlyOptionRefusesATextThatIsNotOneOfItsItems) {
  // Instead of listing options by hand, this test reads each command's help and tries every option
  // whose help ends in "one of".
  TempDir tmp;
  const QString in = SmallDocument(tmp);
  const QString out = tmp.path(QStringLiteral("out.docx"));
  // The lazy [^-]* stops at the first colon followed by "one of" and cannot run into the next
  // option, because that begins with "--". Each \s+ also accepts a wrapped line break. For "--size
  // <TEXT> Font size (字号): one of 不变, ..." the capture is "size".
  static const QRegularExpression listOnly(
      QStringLiteral("--([a-z-]+) <TEXT>\\s+[^-]*?:\\s+one\\s+of"));
  // paragraphs is also given --regions body, so the run is otherwise valid and the value under
  // test is its only fault.
  const std::vector<std::pair<QString, QStringList>> commands = {
      {QStringLiteral("tables"), {}},
      {QStringLiteral("paragraphs"), {QStringLiteral("--regions"), QStringLiteral("body")}},
  };
  // The set of matched options is collected so that the end of the test can prove the pattern
  // found them at all. A change in the help's layout would otherwise leave the loop empty and the
  // test passing.
  QStringList seen;
  for (const auto& [command, needed] : commands) {
    const QString help = Tabulo({command, QStringLiteral("--help")}).out;
    for (const QRegularExpressionMatch& m : listOnly.globalMatch(help)) {
      const QString option = m.captured(1);
      seen << command + QLatin1Char(' ') + option;
      const ProcessResult r =
          Tabulo(QStringList{command, in, QStringLiteral("-o"), out} + needed +
                 QStringList{QStringLiteral("--") + option, QStringLiteral("没有这一项")});
      EXPECT_EQ(r.exitCode, 2) << option.toStdString();
      EXPECT_TRUE(r.err.startsWith(
          QStringLiteral("tabulo %1: --%2: unknown value '没有这一项'").arg(command, option)))
          << r.err.toStdString();
      // Exactly one newline means the refusal is a single line.
      EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
      EXPECT_FALSE(QFileInfo::exists(out)) << option.toStdString();
    }
  }
  // Sorting makes the check independent of the order of options in the help. Seven entries are
  // expected: two for paragraphs and five for tables.
  seen.sort();
  EXPECT_EQ(seen.join(QLatin1Char(',')).toStdString(),
            "paragraphs bold,paragraphs size,tables rest,tables size,tables title-column,"
            "tables title-row,tables width-mode");
}

// Free text stays free where the panel takes any text: font names, and numbers (which the pass
// itself checks).
TEST(CliMistakes, FontsAndNumbersAreNotListOnly) {
  // These options take free text, so values that are not in any list must be accepted, and each
  // run must exit 0 and save.
  TempDir tmp;
  const QString in = SmallDocument(tmp);
  const QString out = tmp.path(QStringLiteral("out.docx"));
  // The last case gives "0,62" under de_DE, where the comma is the decimal separator. The --width
  // case also gives --width-mode 指定宽度, the mode under which the help describes --width.
  const std::vector<QStringList> cases = {
      {QStringLiteral("--font"), QStringLiteral("黑体")},
      {QStringLiteral("--digit-font"), QStringLiteral("Calibri")},
      {QStringLiteral("--row-height"), QStringLiteral("0.62")},
      {QStringLiteral("--width-mode"), QStringLiteral("指定宽度"), QStringLiteral("--width"),
       QStringLiteral("15.5")},
      {QStringLiteral("--locale"), QStringLiteral("de_DE"), QStringLiteral("--row-height"),
       QStringLiteral("0,62")},
  };
  for (const QStringList& options : cases) {
    // The output is removed first so that the existence check below reflects this run, not an
    // earlier case's file.
    QFile::remove(out);
    const ProcessResult r =
        Tabulo(QStringList{QStringLiteral("tables"), in, QStringLiteral("-o"), out} + options);
    EXPECT_EQ(r.exitCode, 0) << options.join(QLatin1Char(' ')).toStdString() << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out)) << options.join(QLatin1Char(' ')).toStdString();
  }
}

TEST(CliMistakes, HelpNamesTheCommandSettingsAndRealDefaults) {
  // A match here means a control name has leaked into a command's help, and none may appear in any
  // of them.
  static const QRegularExpression control(QStringLiteral("Combo|Check|Option[0-9]"));
  // replace is the only usage without "...", so it takes one input while the others take several.
  const std::vector<std::pair<QString, QString>> usages = {
      {QStringLiteral("tables"), QStringLiteral("Usage: tabulo tables [options] IN.docx...")},
      {QStringLiteral("empty-rows"),
       QStringLiteral("Usage: tabulo empty-rows [options] IN.docx...")},
      {QStringLiteral("paragraphs"),
       QStringLiteral("Usage: tabulo paragraphs [options] IN.docx...")},
      {QStringLiteral("headings"), QStringLiteral("Usage: tabulo headings [options] IN.docx...")},
      {QStringLiteral("contents"), QStringLiteral("Usage: tabulo contents [options] IN.docx...")},
      {QStringLiteral("replace"), QStringLiteral("Usage: tabulo replace [options] IN.docx")},
  };
  for (const auto& [command, usage] : usages) {
    const ProcessResult r = Tabulo({command, QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0) << command.toStdString();
    // section with 0, 0 keeps only the text up to the first newline, which is the usage line.
    EXPECT_EQ(r.out.section(QLatin1Char('\n'), 0, 0).toStdString(), usage.toStdString());
    EXPECT_FALSE(r.out.contains(control)) << r.out.toStdString();
  }
  // Help lines are wrapped; joined, each option's help reads as one sentence.
  const auto joined = [](const QString& command) {
    return Tabulo({command, QStringLiteral("--help")})
        .out.simplified()
        .replace(QStringLiteral(" ,"), QStringLiteral(","));
  };
  const QString tables = joined(QStringLiteral("tables"));
  // Each expected sentence pins both the option's wording and the default it reports.
  for (const char* expected : {
           "--width-mode <TEXT> Table width (表格宽度): one of 不变, 调整到页面宽度, 指定宽度; "
           "default: 调整到页面宽度.",
           "--width <NUMBER> Table width in cm with --width-mode 指定宽度: a number such as 8, 10, "
           "12, 14, 16; default: no width is set.",
           "--indent <NUMBER> Left indent in cm with --width-mode 指定宽度: a number such as 0, "
           "0.2, 0.4, 0.6, 0.8, 1.0; default: the indent is left as it is.",
           "--size <TEXT> Font size (字号): one of 不变, 四号, 小四, 五号, 小五; default: 不变.",
       }) {
    EXPECT_TRUE(tables.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                              << tables.toStdString();
  }
  // The prompts of the empty width fields are no defaults.
  EXPECT_FALSE(tables.contains(QStringLiteral("default: 指定宽度")));
  EXPECT_FALSE(tables.contains(QStringLiteral("左缩进")));
  // paragraphs is checked too, for a list whose items are 不变, true and false.
  EXPECT_TRUE(joined(QStringLiteral("paragraphs"))
                  .contains(QStringLiteral("--bold <TEXT> Bold (黑体): one of 不变, true, false; "
                                           "default: 不变.")));
}

// "完成" tells the user that the result is there: it is printed once, on stdout, after the save,
// and not at all when the save fails.
TEST(CliMistakes, TheOperationsMessageFollowsTheSave) {
  // A command that saves prints its message once on stdout and nothing on stderr, while a failed
  // save prints only the error, on stderr, and exits 1.
  TempDir tmp;
  const QString in = SmallDocument(tmp);
  // file.txt is an ordinary file, so "file.txt/out.docx" passes the check for a missing folder,
  // because a file stands there, but fails when the result is saved.
  QFile file(tmp.path(QStringLiteral("file.txt")));
  file.open(QIODevice::WriteOnly);
  file.write("a file, not a folder");
  file.close();
  struct Case {
    QStringList command;
    QString message;
  };
  // The messages differ by command. empty-rows counts the two empty rows of SmallDocument, and
  // paragraphs and headings end in a full-width "！". headings is given --level and --class so that
  // it runs.
  const std::vector<Case> cases = {
      {{QStringLiteral("tables")}, QStringLiteral("完成\n")},
      {{QStringLiteral("empty-rows")}, QStringLiteral("完成!共删除2行.\n")},
      {{QStringLiteral("paragraphs"), QStringLiteral("--regions"), QStringLiteral("body")},
       QStringLiteral("完成！\n")},
      {{QStringLiteral("headings"), QStringLiteral("--level"), QStringLiteral("1"),
        QStringLiteral("--class"), QStringLiteral("chinese")},
       QStringLiteral("完成！\n")},
  };
  for (const Case& c : cases) {
    const std::string name = c.command.front().toStdString();
    // The output is named after the command, so each case's result stays separate from the others.
    const QString out = tmp.path(c.command.front() + QStringLiteral(".docx"));
    const ProcessResult saved = Tabulo(c.command + QStringList{in, QStringLiteral("-o"), out});
    EXPECT_EQ(saved.exitCode, 0) << name << saved.err.toStdString();
    EXPECT_EQ(saved.out.toStdString(), c.message.toStdString()) << name;
    EXPECT_EQ(saved.err.toStdString(), "") << name;
    // python-docx must find the single table in every saved result, which also shows that
    // empty-rows removed rows but kept the table.
    const ProcessResult py = runPython(
        QStringLiteral("import sys, docx\nprint(len(docx.Document(sys.argv[1]).tables))\n"), {out});
    EXPECT_EQ(py.out.trimmed().toStdString(), "1") << name << py.err.toStdString();

    const ProcessResult failed =
        Tabulo(c.command + QStringList{in, QStringLiteral("-o"),
                                       file.fileName() + QStringLiteral("/out.docx")});
    EXPECT_EQ(failed.exitCode, 1) << name;
    EXPECT_EQ(failed.out.toStdString(), "") << name;
    // Only the output's file name is named. The input was read and processed, and it is the save
    // that failed.
    EXPECT_EQ(failed.err.toStdString(), "tabulo: out.docx: cannot write: Not a directory\n")
        << name;
  }
  // A pass that refuses to start says why on stderr only, once.
  const QString out = tmp.path(QStringLiteral("refused.docx"));
  // A row height that is not a number gets past the option parser and is refused by the pass, so
  // the status is 1, not the 2 of option mistakes, and the message is the pass's own text.
  const ProcessResult refused = Tabulo({QStringLiteral("tables"), in, QStringLiteral("-o"), out,
                                        QStringLiteral("--row-height"), QStringLiteral("abc")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out.toStdString(), "");
  EXPECT_EQ(refused.err.toStdString(),
            "tabulo tables: 行高“abc”不是数字，请重新选择或输入。表格未作任何改动。\n");
  EXPECT_FALSE(QFileInfo::exists(out));
  // headings without --level is refused in the same way, with status 1 and its reason on stderr
  // only. Reusing refused.docx shows that neither refusal saved anything.
  const ProcessResult noLevel = Tabulo({QStringLiteral("headings"), in, QStringLiteral("-o"), out});
  EXPECT_EQ(noLevel.exitCode, 1);
  EXPECT_EQ(noLevel.out.toStdString(), "");
  EXPECT_EQ(noLevel.err.toStdString(), "tabulo headings: 请先选择要设置的标题级别\n");
  EXPECT_FALSE(QFileInfo::exists(out));
}

// With several inputs a terminal shows which file is being worked on; every run ends with a count.
TEST(CliMistakes, BatchesShowProgressOnATerminalAndASummary) {
  TempDir tmp;
  // The output folder is created beforehand, since a missing --out-dir folder is refused before
  // any work.
  QDir().mkpath(tmp.path(QStringLiteral("out")));
  const QString a = SmallDocument(tmp, QStringLiteral("a.docx"));
  const QString b = SmallDocument(tmp, QStringLiteral("b.docx"));
  // The missing input sits between two good ones, so b.docx shows that the batch goes on after a
  // failure.
  const QStringList args = {QStringLiteral("empty-rows"),
                            a,
                            tmp.path(QStringLiteral("missing.docx")),
                            b,
                            QStringLiteral("--out-dir"),
                            tmp.path(QStringLiteral("out"))};

  // Run with pipes, stdout holds one "name: message" line per saved document, and stderr holds the
  // failure and the summary without progress lines. The exit code is 1 because one of the three
  // inputs failed.
  const ProcessResult piped = Tabulo(args);
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_EQ(piped.out.toStdString(), "a.docx: 完成!共删除2行.\nb.docx: 完成!共删除2行.\n");
  EXPECT_EQ(piped.err.toStdString(),
            "tabulo: missing.docx: cannot open: No such file or directory\n"
            "tabulo empty-rows: 2 of 3 documents done, 1 failed\n");

  // stderr on a pseudo-terminal, stdout to a pipe as when the output is kept in a file.
  const ProcessResult terminal = runPython(
      QStringLiteral("import os, pty, subprocess, sys\n"
                     "master, slave = pty.openpty()\n"
                     "p = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=slave)\n"
                     "os.close(slave)\n"
                     "seen = b''\n"
                     "while True:\n"
                     "    try:\n"
                     "        chunk = os.read(master, 4096)\n"
                     "    except OSError:\n"
                     "        break\n"
                     "    if not chunk:\n"
                     "        break\n"
                     "    seen += chunk\n"
                     "p.stdout.read()\n"
                     "p.wait()\n"
                     "sys.stdout.write(seen.decode().replace('\\r\\n', '\\n'))\n"),
      QStringList{tabuloBinary()} + args);
  // Only stderr is captured here, so the expected text has a "[i/3] name" line before each input,
  // the failure between them, and the summary last. The stdout lines are drained and dropped.
  EXPECT_EQ(terminal.out.toStdString(),
            "[1/3] a.docx\n"
            "[2/3] missing.docx\n"
            "tabulo: missing.docx: cannot open: No such file or directory\n"
            "[3/3] b.docx\n"
            "tabulo empty-rows: 2 of 3 documents done, 1 failed\n")
      << terminal.err.toStdString();
}
