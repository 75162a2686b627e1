// tabulo clean: the document clean-ups on the command line, read back by python-docx and lxml.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "corpus.h"
#include "docx_builder.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

ProcessResult Tabulo(const QStringList& args) {
  return run(tabuloBinary(), args, 300000);
}

// The paragraph texts python-docx reads, one a line, then the number of field marks, codes and
// simple fields left in the main text outside text boxes.
const char* const kRead = R"PY(
import sys
import docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    print(p.text)
body = d.element.body
left = [e for e in body.xpath('//w:fldChar|//w:instrText|//w:fldSimple')
        if not e.xpath('ancestor::w:txbxContent')]
print(len(left))
)PY";

QStringList ReadBack(const QString& file) {
  const ProcessResult r = runPython(QString::fromUtf8(kRead), {file});
  EXPECT_EQ(r.exitCode, 0) << file.toStdString() << ": " << r.err.toStdString();
  return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString Report(const TempDir& tmp) {
  const QString field = QStringLiteral(
      "<w:p><w:r><w:t>合计</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText xml:space=\"preserve\"> LINK Excel.Sheet.12 \"收入.xlsx\" "
      "\"Sheet1!R1C1\" \\a </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
      "<w:r><w:t>1,234.50</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
      "<w:r><w:t>元，第</w:t></w:r><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>2</w:t></w:r>"
      "</w:fldSimple><w:r><w:t>页</w:t></w:r></w:p>");
  return Docx().body(field).save(tmp.path(QStringLiteral("report.docx")));
}

}  // namespace

TEST(CliClean, UnlinkFieldsLeavesTheResultsAndSaysHowMany) {
  TempDir tmp;
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult r = Tabulo({QStringLiteral("clean"), Report(tmp), QStringLiteral("-o"), out,
                                  QStringLiteral("--unlink-fields")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), QStringLiteral("完成! 共删除2处链接."));
  EXPECT_EQ(ReadBack(out),
            (QStringList{QStringLiteral("合计1,234.50元，第2页"), QStringLiteral("0")}));
}

TEST(CliClean, WithoutAChosenCleanUpNothingIsWritten) {
  TempDir tmp;
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult r = Tabulo({QStringLiteral("clean"), Report(tmp), QStringLiteral("-o"), out});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.trimmed(),
            QStringLiteral("tabulo clean: choose at least one clean-up (--unlink-fields, "
                           "--delete-section-breaks, --header-rules, --footer-rules, "
                           "--continue-page-numbers)"));
  EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(CliClean, UnlinkFieldsOfRealDocuments) {
  TABULO_NEEDS_CORPUS();
  // Links, nested codes, simple fields, tables of contents and a long document full of fields,
  // written by Word and by other programs.
  const QStringList documents = {
      QStringLiteral("docx/tika/testInstrLink.docx"),
      QStringLiteral("docx/pandoc/nested_instrText.docx"),
      QStringLiteral("docx/poi/FldSimple.docx"),
      QStringLiteral("docx/docx4j/toc.docx"),
      QStringLiteral("docx/openxml-sdk/complex2005_12rtm.docx"),
  };
  TempDir tmp;
  QDir().mkpath(tmp.path(QStringLiteral("out")));
  QStringList args = {QStringLiteral("clean"), QStringLiteral("--unlink-fields"),
                      QStringLiteral("--out-dir"), tmp.path(QStringLiteral("out"))};
  for (const QString& d : documents) args << corpus(d);
  const ProcessResult r = Tabulo(args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const QString& d : documents) {
    const QString name = QFileInfo(d).fileName();
    SCOPED_TRACE(name.toStdString());
    const QRegularExpression said(QRegularExpression::escape(name) +
                                  QStringLiteral(": 完成! 共删除([1-9][0-9]*)处链接\\."));
    EXPECT_TRUE(said.match(r.out).hasMatch()) << r.out.toStdString();
    const QStringList seen = ReadBack(tmp.path(QStringLiteral("out/") + name));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), QStringLiteral("0"));
  }
}

TEST(CliClean, SectionBreaksAndPageNumbersRunTogetherInTheirOrder) {
  TempDir tmp;
  const QString in =
      Docx()
          .body(P(QStringLiteral("封面"),
                  QStringLiteral("<w:sectPr><w:pgNumType w:start=\"3\"/></w:sectPr>")) +
                P(QStringLiteral("正文"),
                  QStringLiteral("<w:sectPr><w:pgNumType w:fmt=\"upperRoman\" "
                                 "w:start=\"1\"/></w:sectPr>")) +
                P(QStringLiteral("附录")))
          .sectPr(QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                                 "<w:pgNumType w:start=\"5\"/></w:sectPr>"))
          .save(tmp.path(QStringLiteral("in.docx")));
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult r = Tabulo({QStringLiteral("clean"), in, QStringLiteral("-o"), out,
                                  QStringLiteral("--continue-page-numbers"),
                                  QStringLiteral("--delete-section-breaks")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.trimmed().isEmpty()) << r.out.toStdString();  // neither says anything
  const ProcessResult read = runPython(QStringLiteral(R"PY(
import sys
import docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
print(len(d.sections))
print('|'.join(p.text for p in d.paragraphs))
print(len(d.element.body.xpath('//w:pgNumType[@w:start]')))
)PY"),
                                       {out});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  EXPECT_EQ(
      read.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
      QStringList({QStringLiteral("1"), QStringLiteral("封面|正文|附录"), QStringLiteral("0")}));
}

namespace {

// The lines each header and footer draws, read by python-docx (see the script).
QJsonArray HeaderFooterLines(const QString& file) {
  const ProcessResult r =
      run(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(TABULO_SOURCE_DIR "/tests/support/header_footer_lines.py"), file});
  EXPECT_EQ(r.exitCode, 0) << file.toStdString() << ": " << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

}  // namespace

// The example report has work for every clean-up: run together, in their fixed order, they leave
// one section, without fields, restarted page numbers or the rules of its header and footer; its
// tables and its text stay.
TEST(CliClean, EveryCleanUpOnTheExampleReport) {
  TempDir tmp;
  const QString in = QStringLiteral(TABULO_SOURCE_DIR "/examples/report.docx");
  const QString out = tmp.path(QStringLiteral("out.docx"));
  const ProcessResult r = Tabulo(
      {QStringLiteral("clean"), in, QStringLiteral("-o"), out, QStringLiteral("--footer-rules"),
       QStringLiteral("--continue-page-numbers"), QStringLiteral("--header-rules"),
       QStringLiteral("--delete-section-breaks"), QStringLiteral("--unlink-fields")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), QStringLiteral("完成! 共删除1处链接."));

  const QJsonArray before = HeaderFooterLines(in);
  ASSERT_EQ(before.size(), 2);
  EXPECT_EQ(
      before[1].toObject()[QStringLiteral("header")].toArray(),
      QJsonArray{QStringLiteral("某某精密制造股份有限公司2025年度财务分析报告（附录）|bottom")});
  const QJsonArray after = HeaderFooterLines(out);
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(after[0].toObject()[QStringLiteral("header")].toArray(),
            QJsonArray{QStringLiteral("某某精密制造股份有限公司2025年度财务分析报告（附录）|")});
  EXPECT_EQ(after[0].toObject()[QStringLiteral("footer")].toArray(),
            QJsonArray{QStringLiteral("第 1 页|")});

  const char* const read = R"PY(
import sys
import docx
for f in sys.argv[1:]:
    d = docx.Document(f)
    body = d.element.body
    print(len(d.tables), len(body.xpath('//w:fldChar|//w:instrText|//w:fldSimple')),
          len(body.xpath('//w:pgNumType[@w:start]')), d.paragraphs[-1].text)
)PY";
  const ProcessResult readBack = runPython(QString::fromUtf8(read), {in, out});
  ASSERT_EQ(readBack.exitCode, 0) << readBack.err.toStdString();
  EXPECT_EQ(readBack.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QStringList({QStringLiteral("5 4 1 本报告编制日期：2026年3月16日"),
                         QStringLiteral("5 0 0 本报告编制日期：2026年3月16日")}));
}

// Header and footer rules on real documents, one of several sections with first-page and
// even-page headers: the primary ones lose their lines, the others keep theirs.
TEST(CliClean, HeaderAndFooterRulesOfRealDocuments) {
  TABULO_NEEDS_CORPUS();
  const QStringList documents = {
      QStringLiteral("docx/easypoi/Simple.docx"),
      QStringLiteral("docx/docx-rs/table_indent.docx"),
      QStringLiteral("docx/openxml-sdk/footer_header-fisrt.docx"),
  };
  TempDir tmp;
  QDir().mkpath(tmp.path(QStringLiteral("out")));
  QStringList args = {QStringLiteral("clean"), QStringLiteral("--header-rules"),
                      QStringLiteral("--footer-rules"), QStringLiteral("--out-dir"),
                      tmp.path(QStringLiteral("out"))};
  for (const QString& d : documents) args << corpus(d);
  const ProcessResult r = Tabulo(args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const QString& d : documents) {
    SCOPED_TRACE(d.toStdString());
    const QJsonArray before = HeaderFooterLines(corpus(d));
    const QJsonArray after =
        HeaderFooterLines(tmp.path(QStringLiteral("out/") + QFileInfo(d).fileName()));
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype s = 0; s < after.size(); ++s) {
      const QJsonObject is = after[s].toObject();
      const QJsonObject was = before[s].toObject();
      for (const QString& name : is.keys()) {
        const bool primary = name == QLatin1String("header") || name == QLatin1String("footer");
        if (!primary) {
          EXPECT_EQ(is[name], was[name]) << name.toStdString();
          continue;
        }
        for (const QJsonValue& line : is[name].toArray()) {
          EXPECT_TRUE(line.toString().endsWith(QLatin1Char('|'))) << line.toString().toStdString();
        }
      }
    }
  }
  // Simple.docx (WPS) draws its rule through the header style; table_indent.docx has its own.
  EXPECT_EQ(HeaderFooterLines(corpus(documents[0]))[0].toObject()[QStringLiteral("header")],
            QJsonArray{QStringLiteral("{{me}}测试|bottom")});
  EXPECT_EQ(HeaderFooterLines(tmp.path(QStringLiteral("out/Simple.docx")))[0]
                .toObject()[QStringLiteral("header")],
            QJsonArray{QStringLiteral("{{me}}测试|")});
}
