// tabulo paragraphs, headings and contents as users run them, on a real report, with the results
// read back by python-docx and LibreOffice.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "docx_builder.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

ProcessResult Tabulo(const QStringList& args) {
  return run(tabuloBinary(), args, 300000);
}

// The headings python-docx finds (style names Heading 1 and Heading 2), as "level text" lines.
const char* const kHeadings = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    if p.style.name in ('Heading 1', 'Heading 2'):
        lvl = p.style.element.pPr.find(qn('w:outlineLvl')).get(qn('w:val'))
        # all of the paragraph's text, also what stands in smart tags and insertions
        print(int(lvl) + 1, ''.join(t.text or '' for t in p._p.iter(qn('w:t'))).strip())
)";

}  // namespace

TEST(Commands, HeadingsAndContentsGiveAReportItsOutline) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const QString headed = tmp.path(QStringLiteral("headed.docx"));
  const QString done = tmp.path(QStringLiteral("contents.docx"));
  ProcessResult r =
      Tabulo({QStringLiteral("headings"), corpus(QStringLiteral("docx/openxml-sdk/A4.docx")),
              QStringLiteral("-o"), headed, QStringLiteral("--apply"), QStringLiteral("1=一、"),
              QStringLiteral("--apply"), QStringLiteral("2=arabic")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("完成！\n完成！\n"));
  r = Tabulo({QStringLiteral("contents"), headed, QStringLiteral("-o"), done});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  // Word's navigation: the headings carry heading styles with their outline levels.
  const ProcessResult headings = runPython(QString::fromUtf8(kHeadings), {done});
  ASSERT_EQ(headings.exitCode, 0) << headings.err.toStdString();
  const QStringList expected = headings.out.trimmed().split(QLatin1Char('\n'));
  ASSERT_GT(expected.size(), 20);
  EXPECT_TRUE(expected.first().startsWith(QStringLiteral("1 一、")));

  // LibreOffice shows the table of contents first, one line per heading, in order.
  const QString text = libreOfficeConvert(done, QStringLiteral("txt:Text"), tmp.root());
  ASSERT_FALSE(text.isEmpty());
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines =
      QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), expected.size());
  EXPECT_EQ(lines[0].trimmed(), QStringLiteral("目录"));
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const QString entry = lines[i + 1].section(QLatin1Char('\t'), 0, 0).trimmed();
    EXPECT_EQ(entry.toStdString(), expected[i].section(QLatin1Char(' '), 1).toStdString()) << i;
    bool number = false;
    EXPECT_GT(lines[i + 1].section(QLatin1Char('\t'), 1).trimmed().toInt(&number), 0)
        << lines[i + 1].toStdString();
    EXPECT_TRUE(number);
  }
}

TEST(Commands, HeadingsWithoutALevelWriteNothing) {
  TempDir tmp;
  const QString in = Docx().body(P("一、概述")).save(tmp.path(QStringLiteral("in.docx")));
  const QString out = tmp.path(QStringLiteral("out.docx"));
  for (const QStringList& extra :
       {QStringList{}, QStringList{QStringLiteral("--class"), QStringLiteral("一、")}}) {
    const ProcessResult r =
        Tabulo(QStringList{QStringLiteral("headings"), in, QStringLiteral("-o"), out} + extra);
    EXPECT_EQ(r.exitCode, 1);
    // The pass's refusal is the error: on stderr only, once.
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("tabulo headings: 请先选择要设置的标题级别\n"));
    EXPECT_FALSE(QFileInfo::exists(out));
  }
}

TEST(Commands, OptionsAreCheckedBeforeAnyDocumentIsOpened) {
  struct Case {
    QStringList args;
    const char* message;
  };
  const Case cases[] = {
      {{QStringLiteral("paragraphs"), QStringLiteral("x.docx"), QStringLiteral("-o"),
        QStringLiteral("y.docx")},
       "--regions is required"},
      {{QStringLiteral("paragraphs"), QStringLiteral("x.docx"), QStringLiteral("--in-place"),
        QStringLiteral("--regions"), QStringLiteral("正文,二、")},
       "unknown region '二、'"},
      {{QStringLiteral("headings"), QStringLiteral("x.docx"), QStringLiteral("--in-place"),
        QStringLiteral("--level"), QStringLiteral("5")},
       "--level takes 1, 2, 3 or 4"},
      {{QStringLiteral("headings"), QStringLiteral("x.docx"), QStringLiteral("--in-place"),
        QStringLiteral("--apply"), QStringLiteral("1=正文")},
       "unknown heading class '正文'"},
      {{QStringLiteral("contents"), QStringLiteral("x.docx"), QStringLiteral("--in-place"),
        QStringLiteral("--at-paragraph"), QStringLiteral("0")},
       "--at-paragraph takes a paragraph number from 1"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Tabulo(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
  }
}

TEST(Commands, HelpNamesTheRegionsWithTheirAliases) {
  const ProcessResult r = Tabulo({QStringLiteral("paragraphs"), QStringLiteral("--help")});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* name :
       {"一、 (chinese)", "（一） (chinese-paren)", "1、 (arabic)", "（1） (arabic-paren)",
        "第一章 (chapter)", "第一节 (section)", "正文 (body)"}) {
    EXPECT_TRUE(r.out.simplified().contains(QString::fromUtf8(name))) << name;
  }
}

TEST(Commands, ParagraphsWithAsciiAliasesAndContentsBeforeAParagraph) {
  TempDir tmp;
  const QString in =
      Docx()
          .body(P("封面") + P("一、概述", "<w:pStyle w:val=\"H1\"/>") + P("正文") + P("（1）细目"))
          .styles(QStringLiteral(
              "<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/>"
              "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>"))
          .save(tmp.path(QStringLiteral("in.docx")));
  ProcessResult r = Tabulo({QStringLiteral("paragraphs"), in, QStringLiteral("--in-place"),
                            QStringLiteral("--regions"), QStringLiteral("body，chinese"),
                            QStringLiteral("--size"), QStringLiteral("五号")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("完成！\n"));
  r = Tabulo({QStringLiteral("contents"), in, QStringLiteral("--in-place"),
              QStringLiteral("--at-paragraph"), QStringLiteral("2")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const ProcessResult read = runPython(QStringLiteral(R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
body = d.element.body
for child in body:
    if child.tag == qn('w:p'):
        runs = child.findall('.//' + qn('w:sz'))
        print('p', ''.join(t.text for t in child.iter(qn('w:t'))), runs[0].get(qn('w:val')) if runs else '-')
    elif child.tag == qn('w:sdt'):
        print('contents', len(child.findall('.//' + qn('w:hyperlink'))))
)"),
                                       {in});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  EXPECT_EQ(read.out.toStdString(),
            "p 封面 21\ncontents 1\np 一、概述 21\np 正文 21\np （1）细目 -\n");
}
