// Operations started from the windows on the example report, read back from the saved file by
// python-docx: the whole table pass, one-table mode, undo, saving and the question before
// closing with unsaved changes.
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProgressBar>

#include "gui_fixture.h"
#include "readers.h"

namespace app_testing {
namespace {

// The font sizes (points) of the runs of each table, one sorted list per table.
const char* const kTableSizes = R"(
import sys, json, docx
doc = docx.Document(sys.argv[1])
out = []
for table in doc.tables:
    sizes = set()
    for row in table.rows:
        for cell in row.cells:
            for p in cell.paragraphs:
                for r in p.runs:
                    if r.text.strip():
                        sizes.add(r.font.size.pt if r.font.size else None)
    out.append(sorted(s for s in sizes if s is not None))
print(json.dumps(out))
)";

QList<QList<double>> TableSizes(const QString& docx) {
  const testing_support::ProcessResult read =
      testing_support::runPython(QString::fromUtf8(kTableSizes), {docx});
  EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
  QList<QList<double>> tables;
  for (const QJsonValue& table : QJsonDocument::fromJson(read.out.toUtf8()).array()) {
    QList<double> sizes;
    for (const QJsonValue& size : table.toArray()) sizes << size.toDouble();
    tables << sizes;
  }
  return tables;
}

class PassesTest : public GuiTest {
 protected:
  // Saves the open document as `name` in the test's folder through "另存为" and returns it.
  QString saveAs(const QString& name) {
    const QString out = temp_.path(name);
    answers_.saveFiles.push_back(out);
    click("Form4", "SaveDocumentAs");
    return out;
  }
  void pickSize(const QString& size) { child<QComboBox>("Form4", "Combo3")->setCurrentText(size); }
};

TEST_F(PassesTest, TablePassFromThePanelTypesetsEveryTableWithLines) {
  const QString report = exampleReport();
  const QList<QList<double>> before = TableSizes(report);
  ASSERT_GE(before.size(), 4);
  openPanelWith(report);
  pickSize(QStringLiteral("小五"));
  click("Form4", "Command1");
  EXPECT_EQ(answers_.messages, QStringList{QStringLiteral("完成")});
  EXPECT_TRUE(shown("Form4"));  // hidden during the pass, shown again at its end
  EXPECT_TRUE(window("Form4")->isWindowModified());
  const QList<QList<double>> after = TableSizes(saveAs(QStringLiteral("typeset.docx")));
  ASSERT_EQ(after.size(), before.size());
  int typeset = 0;
  for (qsizetype i = 0; i < after.size(); ++i) {
    // A table without visible lines is left alone unless asked otherwise.
    if (after[i] == QList<double>{9.0}) {
      ++typeset;
    } else {
      EXPECT_EQ(after[i], before[i]) << "table " << i + 1;
    }
  }
  EXPECT_GE(typeset, static_cast<int>(after.size()) - 1);
  EXPECT_FALSE(window("Form4")->isWindowModified());
  EXPECT_TRUE(window("Form4")->windowTitle().contains(QStringLiteral("typeset.docx")));
}

TEST_F(PassesTest, OneTableBarTypesetsOnlyTheChosenTable) {
  const QString report = exampleReport();
  const QList<QList<double>> before = TableSizes(report);
  openPanelWith(report);
  pickSize(QStringLiteral("小五"));
  click("Form4", "Command5");
  auto* list = child<QComboBox>("Form1", "TableList");
  ASSERT_EQ(list->count(), before.size());
  EXPECT_TRUE(list->itemText(0).startsWith(QStringLiteral("表 1：")));
  list->setCurrentIndex(2);
  click("Form1", "Command1");
  EXPECT_EQ(answers_.messages, QStringList{QStringLiteral("完成")});
  // After a one-table pass both windows are shown.
  EXPECT_TRUE(shown("Form1"));
  EXPECT_TRUE(shown("Form4"));
  const QList<QList<double>> after = TableSizes(saveAs(QStringLiteral("one.docx")));
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype i = 0; i < after.size(); ++i) {
    if (i == 2) {
      EXPECT_EQ(after[i], QList<double>{9.0});
    } else {
      EXPECT_EQ(after[i], before[i]) << "table " << i + 1;
    }
  }
}

TEST_F(PassesTest, PanelStartWhileTheBarIsShownIsAOneTablePass) {
  const QString report = exampleReport();
  const QList<QList<double>> before = TableSizes(report);
  openPanelWith(report);
  pickSize(QStringLiteral("小五"));
  click("Form4", "Command5");
  child<QComboBox>("Form1", "TableList")->setCurrentIndex(0);
  nav().Show(QStringLiteral("Form4"));
  click("Form4", "Command1");
  const QList<QList<double>> after = TableSizes(saveAs(QStringLiteral("first.docx")));
  EXPECT_EQ(after[0], QList<double>{9.0});
  for (qsizetype i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i + 1;
}

TEST_F(PassesTest, UndoBringsBackTheDocumentBeforeThePass) {
  const QString report = exampleReport();
  const QList<QList<double>> before = TableSizes(report);
  openPanelWith(report);
  auto* undo = child<QWidget>("Form4", "UndoOperation");
  EXPECT_FALSE(undo->isEnabled());
  pickSize(QStringLiteral("小四"));
  click("Form4", "Command1");
  EXPECT_TRUE(undo->isEnabled());
  click("Form4", "UndoOperation");
  EXPECT_FALSE(undo->isEnabled());
  // Back to the state of the file: nothing left to save.
  EXPECT_FALSE(window("Form4")->isWindowModified());
  EXPECT_EQ(TableSizes(saveAs(QStringLiteral("undone.docx"))), before);
}

TEST_F(PassesTest, ParagraphPassEmptiesTheUndoListAndHidesItsBar) {
  openPanelWith(exampleReport());
  click("Form4", "Command1");
  ASSERT_TRUE(nav().session().CanUndo());
  child<QComboBox>("Form4", "Combo17")->setCurrentText(QStringLiteral("小四"));
  child<QCheckBox>("Form4", "Check13")->setChecked(true);
  click("Form4", "Command10");
  EXPECT_EQ(answers_.messages.last(), QStringLiteral("完成！"));
  EXPECT_FALSE(nav().session().CanUndo());
  EXPECT_TRUE(child<QProgressBar>("Form4", "ProgressBar1")->isHidden());
}

TEST_F(PassesTest, ClosingWithUnsavedChangesAsksFirst) {
  const struct {
    app::CloseAnswer answer;
    bool ends;
    bool saved;
  } cases[] = {{app::CloseAnswer::Cancel, false, false},
               {app::CloseAnswer::Discard, true, false},
               {app::CloseAnswer::Save, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    answers_ = {};
    navigator_ = std::make_unique<app::Navigator>(nav().hooks());
    const QString report = exampleReport();
    const QList<QList<double>> before = TableSizes(report);
    openPanelWith(report);
    pickSize(QStringLiteral("小五"));
    click("Form4", "Command1");
    answers_.close = c.answer;
    if (QWidget* panel = window("Form4")) panel->close();
    EXPECT_EQ(answers_.closeQuestions, 1);
    EXPECT_EQ(nav().Ended(), c.ends);
    EXPECT_EQ(TableSizes(report) != before, c.saved);
  }
}

TEST_F(PassesTest, HeaderRulesAndEmbeddedWorksheetsFromTheirButtons) {
  openPanelWith(exampleReport());
  click("Form4", "Command19");
  click("Form4", "Command20");
  EXPECT_TRUE(answers_.messages.isEmpty());  // the rule tools say nothing
  click("Form4", "Command3");
  ASSERT_EQ(answers_.messages.size(), 1);
  EXPECT_TRUE(answers_.messages[0].startsWith(QStringLiteral("每次处理表格限制为10个")));
  const QString out = saveAs(QStringLiteral("tools.docx"));
  // Read back: no OLE object left; the headers and footers carry no line, each of their
  // paragraphs saying so directly over what the header style draws.
  const testing_support::ProcessResult r = testing_support::runPython(QStringLiteral(R"PY(
import sys, zipfile, re
z = zipfile.ZipFile(sys.argv[1])
print(len(re.findall(r'<o:OLEObject\b', z.read('word/document.xml').decode())), end=' ')
stories = [z.read(n).decode() for n in z.namelist() if re.match(r'word/(header|footer)\d*\.xml$', n)]
paragraphs = [p for s in stories for p in re.findall(r'<w:p[ >].*?</w:p>', s, re.S)]
print(sum(1 for p in paragraphs if not re.search(r'<w:pBdr>(<w:\w+ w:val="none"[^>]*/>){4}</w:pBdr>', p)))
)PY"),
                                                                      {out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), QStringLiteral("0 0"));
}

TEST_F(PassesTest, EmptyRowsReportTheirCount) {
  openPanelWith(exampleReport());
  click("Form4", "Command9");
  ASSERT_EQ(answers_.messages.size(), 1);
  EXPECT_TRUE(answers_.messages[0].startsWith(QStringLiteral("完成!共删除")));
  EXPECT_TRUE(shown("Form4"));
}

TEST_F(PassesTest, ViewerGetsACopyUnderTheDocumentsName) {
  openPanelWith(exampleReport());
  click("Form4", "OpenInViewer");
  ASSERT_EQ(answers_.openedUrls.size(), 1);
  const QString shownFile = answers_.openedUrls[0].toLocalFile();
  EXPECT_TRUE(shownFile.endsWith(QStringLiteral("/report.docx")));
  EXPECT_NE(shownFile, nav().session().FilePath());
  EXPECT_TRUE(QFileInfo::exists(shownFile));
}

}  // namespace
}  // namespace app_testing
