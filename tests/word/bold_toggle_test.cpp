// Font.Bold = wdToggle acts on the range as a whole, on the bold the user sees: all bold becomes
// not bold; not bold or partly bold becomes all bold. Read back by python-docx.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "readers.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

const QString kStyles = QStringLiteral(
    "<w:style w:type=\"paragraph\" w:styleId=\"BoldPara\"><w:name w:val=\"Bold Para\"/>"
    "<w:rPr><w:b/><w:bCs/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"BoldChar\"><w:name w:val=\"Bold Char\"/>"
    "<w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"table\" w:styleId=\"HeaderBold\"><w:name w:val=\"Header Bold\"/>"
    "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>");

// The direct bold of every run with text, as python-docx reads it: true, false or null.
const char* const kRunBold = R"PY(
import json, sys
import docx
d = docx.Document(sys.argv[1])
paragraphs = list(d.paragraphs)
for t in d.tables:
    for row in t.rows:
        for cell in row.cells:
            paragraphs.extend(cell.paragraphs)
print(json.dumps([r.bold for p in paragraphs for r in p.runs if r.text]))
)PY";

QJsonArray RunBold(Opened& w) {
  const QString out = w.tmp.path(QStringLiteral("read.docx"));
  w.doc->SaveAs(out);
  const ProcessResult r = runPython(QString::fromUtf8(kRunBold), {out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

}  // namespace

TEST(WordBoldToggle, TheWholeRangeSwitchesByTheBoldItShows) {
  const QString bold = QStringLiteral("<w:b/>");
  const QString para = QStringLiteral("<w:pStyle w:val=\"BoldPara\"/>");
  struct Case {
    const char* what;
    QString body;
    bool firstRow;  // toggle the first row of the table, else the whole text
    int before;
    bool after;  // every run bold afterwards
  };
  const Case cases[] = {
      {"all bold", PRuns({{QStringLiteral("ab"), bold}, {QStringLiteral("cd"), bold}}), false, -1,
       false},
      {"none bold", PRuns({{QStringLiteral("ab"), {}}, {QStringLiteral("cd"), {}}}), false, 0,
       true},
      {"partly bold", PRuns({{QStringLiteral("ab"), bold}, {QStringLiteral("cd"), {}}}), false,
       ow::wdUndefined, true},
      {"bold from the paragraph style", P(QStringLiteral("abcd"), para), false, -1, false},
      {"partly bold through a character style",
       PRuns({{QStringLiteral("ab"), QStringLiteral("<w:rStyle w:val=\"BoldChar\"/>")},
              {QStringLiteral("cd"), {}}}),
       false, ow::wdUndefined, true},
      {"style bold switched off in one run",
       PRuns({{QStringLiteral("ab"), {}},
              {QStringLiteral("cd"), QStringLiteral("<w:b w:val=\"0\"/>")}},
             para),
       false, ow::wdUndefined, true},
      {"header row bold from the table style",
       Table({QStringLiteral("项目|金额"), QStringLiteral("收入|1")},
             QStringLiteral("<w:tblStyle w:val=\"HeaderBold\"/><w:tblLook w:val=\"0020\" "
                            "w:firstRow=\"1\"/>")) +
           P(QString()),
       true, -1, false},
  };
  for (const Case& c : cases) {
    auto w = OpenBody(c.body, kStyles);
    const auto range = [&] {
      return c.firstRow ? w->doc->Tables()->Item(1)->Rows()->Item(1)->Range() : w->doc->Content();
    };
    EXPECT_EQ(range()->Font()->Bold(), c.before) << c.what;
    range()->Font()->SetBold(ow::wdToggle);
    EXPECT_EQ(range()->Font()->Bold(), c.after ? -1 : 0) << c.what;
    QJsonArray seen = RunBold(*w);
    ASSERT_GE(seen.size(), c.firstRow ? 2 : 1) << c.what;
    if (c.firstRow) seen = QJsonArray{seen[0], seen[1]};  // the header row's runs
    for (const QJsonValue v : seen) EXPECT_EQ(v, QJsonValue(c.after)) << c.what;
    // A second toggle undoes the first when the range is no longer mixed.
    range()->Font()->SetBold(ow::wdToggle);
    EXPECT_EQ(range()->Font()->Bold(), c.after ? 0 : -1) << c.what;
  }
}
