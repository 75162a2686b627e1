// Unlinking every field of the main text, read back by python-docx and lxml.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "readers.h"
#include "recording_ui.h"
#include "tools/unlink_fields.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

QString R(const QString& text, const QString& rPr = {}) {
  return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
      .arg(rPr.isEmpty() ? QString() : QStringLiteral("<w:rPr>%1</w:rPr>").arg(rPr), text);
}

QString Mark(const char* type) {
  return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"%1\"/></w:r>").arg(QLatin1String(type));
}

QString Code(const QString& code) {
  return QStringLiteral("<w:r><w:instrText xml:space=\"preserve\"> %1 </w:instrText></w:r>")
      .arg(code);
}

// A complex field; without a result when `result` is null.
QString Field(const QString& code, const QString& result) {
  QString xml = Mark("begin") + Code(code);
  if (!result.isNull()) xml += Mark("separate") + result;
  return xml + Mark("end");
}

QString Simple(const QString& code, const QString& content) {
  return QStringLiteral("<w:fldSimple w:instr=\" %1 \">%2</w:fldSimple>").arg(code, content);
}

QString Para(const QString& runs) {
  return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>");
}

// A text box in the main text, as Word's VML fallback writes it.
QString TextBox(const QString& paragraphs) {
  return QStringLiteral(
             "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" "
             "style=\"width:100pt;height:40pt\"><v:textbox><w:txbxContent>") +
         paragraphs + QStringLiteral("</w:txbxContent></v:textbox></v:shape></w:pict></w:r>");
}

// The texts python-docx reads (body paragraphs, then the paragraphs of table cells), the field
// marks and codes left in the body outside text boxes, those inside them, and those in the header
// part; plus the runs that show "结果" with their bold and colour.
const char* const kRead = R"PY(
import json, sys, zipfile
import docx
from lxml import etree
path = sys.argv[1]
d = docx.Document(path)
texts = [p.text for p in d.paragraphs]
for t in d.tables:
    for row in t.rows:
        for c in row.cells:
            texts += [p.text for p in c.paragraphs]
ns = {'w': 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'}
marks = "//w:fldChar|//w:instrText|//w:fldSimple"
body = d.element.body
inside = len(body.xpath("//w:txbxContent//w:fldChar|//w:txbxContent//w:instrText|//w:txbxContent//w:fldSimple"))
z = zipfile.ZipFile(path)
header = -1
if 'word/header1.xml' in z.namelist():
    header = len(etree.fromstring(z.read('word/header1.xml')).xpath(marks, namespaces=ns))
formats = []
for p in d.paragraphs:
    for r in p.runs:
        if '结果' in r.text:
            formats.append([r.text, bool(r.bold), str(r.font.color.rgb) if r.font.color.rgb else ''])
print(json.dumps({'texts': texts, 'body': len(body.xpath(marks)) - inside, 'textBoxes': inside,
                  'header': header, 'formats': formats}, ensure_ascii=False))
)PY";

QJsonObject ReadBack(Opened& w) {
  const QString path = w.tmp.path(QStringLiteral("out.docx"));
  w.doc->SaveAs(path);
  const ProcessResult r = runPython(QString::fromUtf8(kRead), {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

QStringList Texts(const QJsonObject& seen) {
  QStringList out;
  for (const QJsonValue& t : seen[QStringLiteral("texts")].toArray()) out << t.toString();
  return out;
}

struct Case {
  const char* what;
  QString body;
  int unlinked;
  QStringList texts;  // body paragraphs, then the paragraphs of table cells
  int marksLeft;      // field marks and codes left in the body outside text boxes
  int inTextBoxes;
};

}  // namespace

TEST(UnlinkFields, EachFieldOfTheMainTextBecomesItsResult) {
  const QString link = QStringLiteral(
      "LINK Excel.Sheet.12 \"C:\\\\数据\\\\收入.xlsx\" \"Sheet1!R2C2\" \\a \\f 4 \\h");
  const std::vector<Case> cases = {
      {"three fields, one a link to a workbook",
       Para(R(QStringLiteral("收入")) + Field(link, R(QStringLiteral("1,234.50"))) +
            R(QStringLiteral("元，第")) + Simple(QStringLiteral("PAGE"), R(QStringLiteral("3"))) +
            R(QStringLiteral("页，")) +
            Field(QStringLiteral("DATE \\@ \"yyyy年M月d日\""), R(QStringLiteral("2024年1月2日")))),
       3,
       {QStringLiteral("收入1,234.50元，第3页，2024年1月2日")},
       0,
       0},
      {"no fields", Para(R(QStringLiteral("没有域"))), 0, {QStringLiteral("没有域")}, 0, 0},
      {"a field nested in the code and one in the result go with their parent",
       Para(Mark("begin") + Code(QStringLiteral("IF")) +
            Field(QStringLiteral("MERGEFIELD 金额"), R(QStringLiteral("5"))) +
            Code(QStringLiteral("> 0 \"正\" \"负\"")) + Mark("separate") + R(QStringLiteral("正")) +
            Field(QStringLiteral("REF 书签"), R(QStringLiteral("数"))) + Mark("end")),
       1,
       {QStringLiteral("正数")},
       0,
       0},
      {"a field in a table cell",
       Para(R(QStringLiteral("表前"))) +
           QStringLiteral("<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc>") +
           Para(Field(QStringLiteral("=SUM(ABOVE)"), R(QStringLiteral("42")))) +
           QStringLiteral("</w:tc></w:tr></w:tbl>") + Para(QString()),
       1,
       {QStringLiteral("表前"), QString(), QStringLiteral("42")},
       0,
       0},
      {"a field without a result leaves nothing",
       Para(R(QStringLiteral("前")) + Field(QStringLiteral("XE \"索引\""), QString()) +
            R(QStringLiteral("后"))),
       1,
       {QStringLiteral("前后")},
       0,
       0},
      {"a simple field holding a complex one",
       Para(
           Simple(QStringLiteral("REF 甲"),
                  R(QStringLiteral("甲")) + Field(QStringLiteral("PAGE"), R(QStringLiteral("7"))))),
       1,
       {QStringLiteral("甲7")},
       0,
       0},
      {"a field whose result spans paragraphs, as a table of contents",
       Para(Mark("begin") + Code(QStringLiteral("TOC \\o \"1-3\"")) + Mark("separate") +
            R(QStringLiteral("第一章 1"))) +
           Para(R(QStringLiteral("第二章 ")) +
                Field(QStringLiteral("PAGEREF _Toc1 \\h"), R(QStringLiteral("2")))) +
           Para(Mark("end") + R(QStringLiteral("正文"))),
       1,
       {QStringLiteral("第一章 1"), QStringLiteral("第二章 2"), QStringLiteral("正文")},
       0,
       0},
      {"fields in text boxes stay",
       Para(R(QStringLiteral("框外")) +
            TextBox(Para(Field(QStringLiteral("PAGE"), R(QStringLiteral("1")))) +
                    Para(Simple(QStringLiteral("NUMPAGES"), R(QStringLiteral("9")))))),
       0,
       {QStringLiteral("框外")},
       0,
       5},
      {"a begin mark without an end is passed over",
       Para(R(QStringLiteral("残缺")) + Mark("begin") + Code(QStringLiteral("PAGE")) +
            Mark("separate") + R(QStringLiteral("1"))),
       0,
       {QStringLiteral("残缺1")},
       3,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = OpenBody(c.body);
    RecordingUi ui;
    EXPECT_EQ(tools::UnlinkAllFields(ui, *w->app), c.unlinked);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("完成! 共删除%1处链接.").arg(c.unlinked)});
    EXPECT_EQ(w->doc->Fields()->Count(), 0);
    const QJsonObject seen = ReadBack(*w);
    EXPECT_EQ(Texts(seen), c.texts);
    EXPECT_EQ(seen[QStringLiteral("body")].toInt(), c.marksLeft);
    EXPECT_EQ(seen[QStringLiteral("textBoxes")].toInt(), c.inTextBoxes);
  }
}

TEST(UnlinkFields, TheResultKeepsTheFormattingOfItsRuns) {
  auto w = OpenBody(
      Para(Field(QStringLiteral("LINK Excel.Sheet.12 \"收入.xlsx\" \"Sheet1!R1C1\" \\a"),
                 R(QStringLiteral("结果一"), QStringLiteral("<w:b/><w:color w:val=\"FF0000\"/>")) +
                     R(QStringLiteral("结果二"), QStringLiteral("<w:color w:val=\"0000FF\"/>")))));
  RecordingUi ui;
  EXPECT_EQ(tools::UnlinkAllFields(ui, *w->app), 1);
  const QJsonObject seen = ReadBack(*w);
  const QJsonArray formats = seen[QStringLiteral("formats")].toArray();
  ASSERT_EQ(formats.size(), 2);
  EXPECT_EQ(formats[0].toArray(),
            (QJsonArray{QStringLiteral("结果一"), true, QStringLiteral("FF0000")}));
  EXPECT_EQ(formats[1].toArray(),
            (QJsonArray{QStringLiteral("结果二"), false, QStringLiteral("0000FF")}));
}

TEST(UnlinkFields, FieldsOfHeadersAndFootersStay) {
  const QString ns =
      QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"");
  Docx docx;
  docx.body(Para(R(QStringLiteral("正文"))))
      .part(QStringLiteral("/word/header1.xml"),
            QStringLiteral("<w:hdr %1>").arg(ns) +
                Para(Field(QStringLiteral("PAGE"), R(QStringLiteral("1")))) +
                QStringLiteral("</w:hdr>"));
  auto w = Open(docx);
  RecordingUi ui;
  EXPECT_EQ(tools::UnlinkAllFields(ui, *w->app), 0);
  const QJsonObject seen = ReadBack(*w);
  EXPECT_EQ(seen[QStringLiteral("header")].toInt(), 4);
}

TEST(UnlinkFields, WithoutADocumentTheMessageStillComes) {
  auto w = OpenBody(Para(R(QStringLiteral("x"))));
  w->doc->Close();
  RecordingUi ui;
  EXPECT_EQ(tools::UnlinkAllFields(ui, *w->app), 0);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("完成! 共删除0处链接.")});
}
