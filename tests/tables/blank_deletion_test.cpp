// Deleting the blanks of a table with Find and Replace all shortens the text under the selection
// that the next steps format. The selection must shrink with it, as Word's does: otherwise its
// end reaches past the table, and the paragraph after the table and the first column of its last
// row take the alignment meant for the numbers. Checked in the saved document, as python-docx
// reads it.
#include <gtest/gtest.h>

#include <QStringList>

#include "panel/panel.h"
#include "readers.h"
#include "recording_ui.h"
#include "tables/table_pass.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// Each block of the body on a line: "P <alignment>" for a paragraph, "T" then one line per row
// with the alignment of each cell's first paragraph and its text.
const char* const kBlocks = R"(
import sys, docx
from docx.table import Table
from docx.text.paragraph import Paragraph
d = docx.Document(sys.argv[1])
def name(a):
    return 'inherited' if a is None else str(a).split()[0]
for block in d.element.body.iterchildren():
    tag = block.tag.split('}')[1]
    if tag == 'p':
        print('P', name(Paragraph(block, d).alignment))
    elif tag == 'tbl':
        print('T')
        for row in Table(block, d).rows:
            print(' '.join(name(c.paragraphs[0].alignment) + ':' + c.text for c in row.cells))
)";

}  // namespace

TEST(TableBlanks, DeletingBlanksKeepsTheAlignmentOnTheCellsItWasMeantFor) {
  // A table with blanks in its numbers, a heading in no table, then a second table.
  const QString body =
      TableGrid({"项目|本年|上年", "销售费用|45 678|41 235", "管理费用|61 234|57 890"}) +
      P("第三章 财务状况分析") + TableGrid({"项目|年末", "货币资金|32 456"}) + P("");
  const QString table1 = QStringLiteral(
      "T\n"
      "CENTER:项目 CENTER:本年 CENTER:上年\n"
      "inherited:销售费用 RIGHT:%1 RIGHT:%2\n"
      "inherited:管理费用 RIGHT:%3 RIGHT:%4\n");
  const QString table2 = QStringLiteral(
      "T\n"
      "CENTER:项目 CENTER:年末\n"
      "inherited:货币资金 RIGHT:%1\n");
  struct Case {
    bool deleteBlanks;
    QString expected;
  };
  const Case cases[] = {
      {true, table1.arg(u"45678", u"41235", u"61234", u"57890") + "P inherited\n" +
                 table2.arg(u"32456") + "P inherited\n"},
      {false, table1.arg(u"45 678", u"41 235", u"61 234", u"57 890") + "P inherited\n" +
                  table2.arg(u"32 456") + "P inherited\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleteBlanks ? "blanks deleted" : "blanks kept");
    auto w = OpenBody(body);
    panel::Panel settings{QLocale::c()};
    settings.Load();
    settings.SetText("Combo11", QStringLiteral("居右"));
    settings.SetText("Combo9", QStringLiteral("居中"));
    settings.SetText("Combo5", QStringLiteral("0.3"));
    settings.SetValue("Check5", c.deleteBlanks ? 1 : 0);
    RecordingUi ui;
    tables::TablePassState state;
    const auto read = panel::ReadTablePassSettings(settings);
    ASSERT_TRUE(read.settings);
    ASSERT_EQ(
        tables::RunTablePass(*read.settings, tables::TableScope::WholeDocument, ui, *w->app, state),
        tables::PassResult::Completed);
    w->saved();
    const ProcessResult r =
        runPython(QString::fromUtf8(kBlocks), {w->tmp.path(QStringLiteral("out.docx"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.expected.toStdString());
  }
}
