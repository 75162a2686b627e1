// The summation toolbar: dragging, and the passes on a summary workbook the user chose, saved
// where the user says and read back by openpyxl.
#include <QDir>
#include <QLabel>
#include <QMouseEvent>

#include "gui_fixture.h"
#include "readers.h"

namespace app_testing {
namespace {

using ToolbarTest = GuiTest;

// A summary workbook saved with B2:C3 selected on its only sheet, and two sources beside it in
// 自动汇总 holding numbers in the same region.
const char* const kMakeWorkbooks = R"(
import sys, os, openpyxl
root = sys.argv[1]
os.makedirs(os.path.join(root, "自动汇总"))
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "汇总"
ws["A1"] = "项目"
ws.sheet_view.selection[0].activeCell = "B2"
ws.sheet_view.selection[0].sqref = "B2:C3"
wb.save(os.path.join(root, "summary.xlsx"))
for name, base in (("a.xlsx", 1), ("b.xlsx", 10)):
    src = openpyxl.Workbook()
    s = src.active
    s["B2"], s["C2"], s["B3"], s["C3"] = base, base + 1, base + 2, base + 3
    src.save(os.path.join(root, "自动汇总", name))
)";

const char* const kReadRegion = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(",".join(str(ws[c].value) for c in ("B2", "C2", "B3", "C3")))
)";

void Press(QWidget* target, Qt::MouseButton button, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
}

void Drag(QWidget* target, Qt::MouseButtons buttons, QPoint to) {
  QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, buttons,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
}

TEST_F(ToolbarTest, IsBorderlessTopmostAndRounded) {
  nav().StartExcelTool();
  QWidget* bar = window("Form6");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(bar->width(), 289);
  EXPECT_FALSE(bar->mask().contains(QPoint(0, 0)));  // the corner is cut away
  EXPECT_TRUE(bar->mask().contains(QPoint(1, 0)));
  EXPECT_FALSE(bar->mask().contains(QPoint(bar->width() - 1, bar->height() - 1)));
  EXPECT_EQ(
      child<QWidget>("Form6", "Command1")->toolTip(),
      QStringLiteral("记录选中区域汇总过程，放到一个新工作表中，生成汇总底稿以便于核对和存档。"));
}

TEST_F(ToolbarTest, OnlyTheLeftButtonDragsTheWindow) {
  nav().StartExcelTool();
  QWidget* bar = window("Form6");
  bar->move(100, 100);
  Press(bar, Qt::RightButton, {200, 30});
  Drag(bar, Qt::RightButton, {230, 50});
  EXPECT_EQ(bar->pos(), QPoint(100, 100));
  Press(bar, Qt::LeftButton, {200, 30});
  Drag(bar, Qt::LeftButton | Qt::RightButton, {230, 50});
  EXPECT_EQ(bar->pos(), QPoint(100, 100));
  Drag(bar, Qt::LeftButton, {230, 50});
  EXPECT_EQ(bar->pos(), QPoint(130, 120));
  // Closing and reopening keeps the place.
  click("Form6", "Image1");
  click("Form650", "Label4");
  EXPECT_EQ(window("Form6")->pos(), QPoint(130, 120));
}

TEST_F(ToolbarTest, SumsTheFolderIntoTheChosenWorkbookAndSavesItWhereAsked) {
  const testing_support::ProcessResult made =
      testing_support::runPython(QString::fromUtf8(kMakeWorkbooks), {temp_.root()});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  nav().Start();
  click("Form650", "Label4");
  answers_.openFiles.push_back(temp_.path(QStringLiteral("summary.xlsx")));
  click("Form6", "ChooseWorkbook");
  EXPECT_EQ(child<QLabel>("Form6", "Where")->text(), QStringLiteral("summary.xlsx：汇总!B2:C3"));
  click("Form6", "Picture1");
  EXPECT_TRUE(answers_.messages.isEmpty())
      << answers_.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(shown("Form6"));
  EXPECT_TRUE(child<QLabel>("Form6", "Where")->text().endsWith(QStringLiteral("（未保存）")));
  // Choosing another workbook would drop the sums: the user is asked, and may stay.
  answers_.close = app::CloseAnswer::Cancel;
  click("Form6", "ChooseWorkbook");
  EXPECT_EQ(answers_.closeQuestions, 1);
  EXPECT_TRUE(child<QLabel>("Form6", "Where")->text().endsWith(QStringLiteral("（未保存）")));
  const QString out = temp_.path(QStringLiteral("result.xlsx"));
  answers_.saveFiles.push_back(out);
  click("Form6", "SaveWorkbook");
  const testing_support::ProcessResult read =
      testing_support::runPython(QString::fromUtf8(kReadRegion), {out});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  EXPECT_EQ(read.out.trimmed(), QStringLiteral("11,13,15,17"));
  click("Form6", "OpenWorkbook");
  ASSERT_EQ(answers_.openedUrls.size(), 1);
  EXPECT_EQ(answers_.openedUrls[0].toLocalFile(), QFileInfo(out).absoluteFilePath());
}

// Every way out of the program asks before sums not saved yet are dropped: here the Word tool's
// prompt, its quit button and its close.
TEST_F(ToolbarTest, EndingTheProgramFromTheWordToolAsksAboutUnsavedSums) {
  const testing_support::ProcessResult made =
      testing_support::runPython(QString::fromUtf8(kMakeWorkbooks), {temp_.root()});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  nav().Start();
  click("Form650", "Label4");
  answers_.openFiles.push_back(temp_.path(QStringLiteral("summary.xlsx")));
  click("Form6", "ChooseWorkbook");
  click("Form6", "Picture1");
  click("Form6", "Image1");
  click("Form650", "Label3");
  answers_.close = app::CloseAnswer::Cancel;
  click("Form5", "Command2");
  EXPECT_EQ(answers_.closeQuestions, 1);
  EXPECT_FALSE(nav().Ended());
  window("Form5")->close();
  EXPECT_EQ(answers_.closeQuestions, 2);
  EXPECT_FALSE(nav().Ended());
  EXPECT_TRUE(shown("Form5"));
  answers_.close = app::CloseAnswer::Discard;
  click("Form5", "Command2");
  EXPECT_TRUE(nav().Ended());
}

}  // namespace
}  // namespace app_testing
