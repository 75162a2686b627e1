// Which window shows, hides or ends what, as the user moves between them.
#include <QFile>

#include "gui_fixture.h"

namespace app_testing {
namespace {

using NavigationTest = GuiTest;

TEST_F(NavigationTest, StartShowsTheLauncherAlone) {
  nav().Start();
  EXPECT_TRUE(shown("Form650"));
  for (const char* other : {"Form4", "Form5", "Form6", "Form1", "Form3"}) {
    EXPECT_EQ(window(other), nullptr) << other;
  }
  EXPECT_EQ(window("Form650")->windowTitle(), QStringLiteral("Tabulo工具/Excel多文件汇总工具"));
}

TEST_F(NavigationTest, WordToolLoadsThePanelHiddenAndShowsThePrompt) {
  nav().Start();
  click("Form650", "Label3");
  EXPECT_FALSE(shown("Form650"));
  ASSERT_NE(window("Form4"), nullptr);
  EXPECT_FALSE(shown("Form4"));
  EXPECT_TRUE(shown("Form5"));
  EXPECT_EQ(window("Form5")->windowTitle(), QStringLiteral("你好，欢迎使用本程序！"));
}

TEST_F(NavigationTest, OpeningADocumentShowsThePanelWithItsName) {
  openPanelWith(exampleReport());
  EXPECT_FALSE(shown("Form5"));
  EXPECT_TRUE(window("Form4")->windowTitle().startsWith(
      QStringLiteral("Tabulo工具 （一次性设置所有表格和段落格式） - report.docx")));
  EXPECT_FALSE(window("Form4")->isWindowModified());
  auto* tabs = child<QTabWidget>("Form4", "SSTab1");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->count(), 6);
  EXPECT_EQ(tabs->tabText(5), QStringLiteral("软件说明"));
}

TEST_F(NavigationTest, CancelledDialogBringsThePromptBack) {
  nav().Start();
  click("Form650", "Label3");
  click("Form5", "Command1");  // no file queued: the user cancelled
  EXPECT_TRUE(shown("Form5"));
  EXPECT_FALSE(shown("Form4"));
  nav().PanelTimerTick();  // no document: the timer leaves the panel hidden
  EXPECT_FALSE(shown("Form4"));
}

TEST_F(NavigationTest, AFileThatCannotBeOpenedIsNamedAndThePromptComesBack) {
  const QString bad = temp_.path(QStringLiteral("not-a-document.docx"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("plain text");
  file.close();
  nav().Start();
  click("Form650", "Label3");
  answers_.openFiles.push_back(bad);
  click("Form5", "Command1");
  ASSERT_EQ(answers_.messages.size(), 1);
  EXPECT_TRUE(answers_.messages[0].contains(QStringLiteral("not-a-document.docx")));
  EXPECT_TRUE(shown("Form5"));
}

TEST_F(NavigationTest, QuitOnThePromptEndsTheProgram) {
  nav().Start();
  click("Form650", "Label3");
  click("Form5", "Command2");
  EXPECT_TRUE(nav().Ended());
  EXPECT_EQ(answers_.quits, 1);
}

TEST_F(NavigationTest, ExcelToolAndItsCloseMarkSwapWithTheLauncher) {
  nav().Start();
  click("Form650", "Label4");
  EXPECT_TRUE(shown("Form6"));
  EXPECT_FALSE(shown("Form650"));
  click("Form6", "Image1");
  EXPECT_FALSE(shown("Form6"));
  EXPECT_TRUE(shown("Form650"));
  // The launcher's labels are as before, and the Word tool starts as from a fresh start.
  click("Form650", "Label3");
  EXPECT_TRUE(shown("Form5"));
  EXPECT_FALSE(shown("Form4"));
}

TEST_F(NavigationTest, ClosingTheLauncherRightAfterStartEndsTheProgram) {
  nav().Start();
  window("Form650")->close();
  EXPECT_TRUE(nav().Ended());
}

TEST_F(NavigationTest, SmallWindowsOpenFromTheirLabels) {
  openPanelWith(exampleReport());
  const struct {
    const char* control;
    const char* opens;
    const char* caption;
  } cases[] = {{"Label30", "Form660", "标题样式修改小提示"},
               {"Label31", "Form630", "关于本软件"},
               {"Label33", "Form630", "关于本软件"},
               {"Picture21", "Form3", "表格上下、左右和内部线型设置"},
               {"Picture22", "Form3", "表格上下、左右和内部线型设置"},
               {"Picture23", "Form3", "表格上下、左右和内部线型设置"}};
  for (const auto& [control, opens, caption] : cases) {
    click("Form4", control);
    ASSERT_TRUE(shown(opens)) << control;
    EXPECT_EQ(window(opens)->windowTitle(), QString::fromUtf8(caption));
    window(opens)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(opens), nullptr) << control;
    EXPECT_FALSE(nav().Ended());
  }
}

TEST_F(NavigationTest, DoubleClickOnABorderLabelOpensThePicker) {
  openPanelWith(exampleReport());
  auto* label = child<QWidget>("Form4", "Label2");
  QTest::mouseDClick(label, Qt::LeftButton);
  EXPECT_TRUE(shown("Form3"));
  EXPECT_EQ(window("Form3")->windowTitle(), QStringLiteral("表格上下、左右和内部线型设置"));
}

TEST_F(NavigationTest, OneTableBarReplacesThePanelAndGoesBack) {
  openPanelWith(exampleReport());
  click("Form4", "Command5");
  EXPECT_FALSE(shown("Form4"));
  EXPECT_TRUE(shown("Form1"));
  EXPECT_TRUE(window("Form1")->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  click("Form1", "Command2");
  EXPECT_FALSE(shown("Form1"));
  EXPECT_TRUE(shown("Form4"));
}

TEST_F(NavigationTest, ClosingThePanelOrTheBarEndsTheProgram) {
  for (const char* closed : {"Form4", "Form1"}) {
    SCOPED_TRACE(closed);
    answers_ = {};
    navigator_ = std::make_unique<app::Navigator>(nav().hooks());
    openPanelWith(exampleReport());
    if (QLatin1String(closed) == QLatin1String("Form1")) click("Form4", "Command5");
    window(closed)->close();
    EXPECT_TRUE(nav().Ended());
    EXPECT_EQ(answers_.closeQuestions, 0);  // nothing was changed
  }
}

}  // namespace
}  // namespace app_testing
