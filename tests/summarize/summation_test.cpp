// The summation pass over folders of workbooks built for each case: what lands in the region,
// which message stops it, and what the user is left with in Excel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "excel/embedded_excel.h"
#include "recording_ui.h"
#include "summarize/summation_pass.h"
#include "temp_dir.h"
#include "workbook_files.h"

using summarize::PassEnd;
using testing_support::RecordingUi;
namespace ox = office::excel;

namespace {

class SummationTest : public testing::Test, public summation_testing::WorkbookFiles {
 protected:
  PassEnd sum() {
    return summarize::SummationPass(
        ui, [this] { return excel; }, QLocale(QLocale::English));
  }
  // The region's values after the pass, row by row, as numbers (NaN for anything else).
  QVariant at(const QString& address) { return summarySheet()->Range(address)->Value(); }

  RecordingUi ui;
};

TEST_F(SummationTest, AddsEachSourceAsItsCellsDisplayThem) {
  source("a.xlsx", {{"B3", 1.236, "0.00"}, {"C3", 2.0}, {"B4", QStringLiteral("12")}});
  source("b.xlsx", {{"B3", 10.0}, {"C4", true}});
  openSummary({{"B3", 999.0}, {"A1", QStringLiteral("标题")}}, "B3:C4");

  EXPECT_EQ(sum(), PassEnd::Completed);
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_DOUBLE_EQ(at("B3").toDouble(), 11.24);  // 1.236 shown as 1.24; the old 999 cleared
  EXPECT_DOUBLE_EQ(at("C3").toDouble(), 2.0);
  EXPECT_DOUBLE_EQ(at("B4").toDouble(), 12.0);  // digits kept as text count
  EXPECT_DOUBLE_EQ(at("C4").toDouble(), -1.0);  // TRUE counts -1, as Visual Basic converts it
  EXPECT_EQ(at("A1").toString(), QStringLiteral("标题"));
  // The summary workbook keeps its full precision and is left unsaved.
  EXPECT_FALSE(summaryBook()->PrecisionAsDisplayed());
  EXPECT_FALSE(summaryBook()->Saved());
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
}

TEST_F(SummationTest, EveryCellOfEveryAreaIsSummedAndEmptySourcesGiveZero) {
  source("a.xlsx", {{"B2", 1.0}, {"E5", 5.0}, {"G7", 4.0}});
  source("b.xlsx", {{"B2", 2.0}, {"G7", 0.5}});
  // G7 lies in two areas: each visit adds the source's value to what the cell holds.
  openSummary({}, "B2:B3,E5,F6:G7,G7");
  ASSERT_EQ(sum(), PassEnd::Completed);
  EXPECT_DOUBLE_EQ(at("B2").toDouble(), 3.0);
  EXPECT_EQ(at("B3"), QVariant(0.0));
  EXPECT_DOUBLE_EQ(at("E5").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(at("G7").toDouble(), 9.0);
}

TEST_F(SummationTest, AFolderWithoutWorkbooksLeavesTheRegionCleared) {
  writeFile(sourcePath("notes.txt"));
  writeFile(sourcePath("report.docx"));
  openSummary({{"B2", 7.0}}, "B2");
  EXPECT_EQ(sum(), PassEnd::Completed);
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_FALSE(at("B2").isValid());
}

TEST_F(SummationTest, AMissingFolderLeavesTheRegionAlone) {
  QDir(sourceFolder()).removeRecursively();
  openSummary({{"B2", 7.0}}, "B2");
  EXPECT_EQ(sum(), PassEnd::FolderMissing);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0],
            QString(39, QLatin1Char(' ')) +
                QStringLiteral("未找到文件夹\"自动汇总\",\r\r请首先在本文件所在的文件夹内新建一个"
                               "名为\"自动汇总\"的文件夹,然后把要汇总的文件放入该文件夹内,"
                               "再重新运行宏."));
  EXPECT_DOUBLE_EQ(at("B2").toDouble(), 7.0);
}

TEST_F(SummationTest, ATextThatIsNoNumberClearsTheRegionAndShowsTheCell) {
  source("a.xlsx", {{"B2", 1.0}, {"C3", 1.0}});
  source("b.xlsx", {{"B2", 1.0}, {"C3", QStringLiteral("abc")}});
  openSummary({}, "B2:C3");

  EXPECT_EQ(sum(), PassEnd::Interrupted);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.captions[0], QStringLiteral("计算中断"));
  EXPECT_EQ(ui.messages[0],
            QStringLiteral("正在被汇总的文件的以下位置的数据格式可能不正确:  第3行第3列的数据."
                           "\r\r按\"确定\"键打开该文件,并选中可能存在问题的区域,以便核对.\r\r"
                           "由于计算中断会造成结果不正确,请在核对后重新执行汇总."));
  // No partial sum stays; the source stays open with the offending cell selected.
  EXPECT_FALSE(at("B2").isValid());
  EXPECT_FALSE(at("C3").isValid());
  ASSERT_EQ(excel->Workbooks()->Count(), 2);
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), QStringLiteral("b.xlsx"));
  EXPECT_EQ(excel->Selection()->Address(), QStringLiteral("$C$3"));
  EXPECT_TRUE(excel->ScreenUpdating());
}

TEST_F(SummationTest, ASourceThatCannotBeOpenedIsNamedUnderTheMessage) {
  source("a.xlsx", {{"B2", 1.0}});
  writeFile(sourcePath("b.xlsx"), "not a workbook");
  openSummary({}, "B2");
  EXPECT_EQ(sum(), PassEnd::Interrupted);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].startsWith(
      QStringLiteral("正在被汇总的文件的以下位置的数据格式可能不正确:  第2行第2列")));
  EXPECT_TRUE(ui.messages[0].endsWith(QStringLiteral("\r\rb.xlsx")));
  EXPECT_FALSE(at("B2").isValid());
}

TEST_F(SummationTest, TheSummaryWorkbookInTheFolderStopsThePassAfterTheFilesBeforeIt) {
  source("a.xlsx", {{"B2", 4.0}});
  source("summary.xlsx", {{"B2", 100.0}});
  source("z.xlsx", {{"B2", 100.0}});
  openSummary({}, "B2");
  EXPECT_EQ(sum(), PassEnd::NameClash);
  EXPECT_EQ(ui.messages,
            QStringList{QStringLiteral(
                "汇总文件与被汇总文件名称重复，发生打开错误，请修改文件名后重新开始。")});
  EXPECT_DOUBLE_EQ(at("B2").toDouble(), 4.0);
}

TEST_F(SummationTest, TheSheetPositionCountsChartSheetsOnTheSummarySideOnly) {
  // The summary sheet is third among all sheets (a chart sheet before it), so sources need three
  // worksheets; a source with two stops the pass with k = 3 in both places.
  source("a.xlsx", {{"B2", 1.0, {}, 3}}, 3);
  source("b.xlsx", {{"B2", 1.0, {}, 2}}, 2);
  openSummary({}, "B2", /*position=*/3, /*chartBefore=*/true);
  EXPECT_EQ(sum(), PassEnd::TooFewWorksheets);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                             "当前汇总文件位置是在第3个工作表，被汇总的文件中工作表少于3个，"
                             "发生对应错误！")});
  EXPECT_DOUBLE_EQ(at("B2").toDouble(), 1.0);  // a.xlsx's third worksheet was added
  EXPECT_EQ(excel->Workbooks()->Count(), 2);   // b.xlsx stays open
}

TEST_F(SummationTest, AnotherOpenWorkbookChangesNothing) {
  source("a.xlsx", {{"B2", 1.0}});
  openSummary({{"B2", 7.0}}, "B2");
  excel->Workbooks()->Add();
  EXPECT_EQ(sum(), PassEnd::OtherWorkbooksOpen);
  EXPECT_EQ(ui.messages,
            QStringList{QStringLiteral(
                "只能打开一个excel文件，请关闭除当前工作簿以外的excel文件,如果只有当前工作簿,"
                "请点击菜单-窗口-取消隐藏,然后关闭个人宏工作簿,再重新开始.")});
  EXPECT_DOUBLE_EQ(at("B2").toDouble(), 7.0);
}

TEST_F(SummationTest, NoRunningExcelOrNoWorkbookAsksForOne) {
  const QString expected = QStringLiteral(
      "提示：没有找到打开的excel文件。要先完成前三步，并打开一个excel文件,"
      "选中要汇总的区域后再执行汇总操作。");
  EXPECT_EQ(summarize::SummationPass(ui,
                                     []() -> ox::ApplicationRef {
                                       throw office::Rejected(office::RejectCode(429),
                                                              QStringLiteral("GetObject"),
                                                              QStringLiteral("no Excel runs"));
                                     }),
            PassEnd::NoWorkbook);
  EXPECT_EQ(sum(), PassEnd::NoWorkbook);  // Excel runs, but without a workbook
  EXPECT_EQ(ui.messages, (QStringList{expected, expected}));
  EXPECT_TRUE(excel->ScreenUpdating());
}

TEST_F(SummationTest, DisplaySettingsAreOnAfterThePassWhateverTheyWereBefore) {
  source("a.xlsx", {{"B2", 1.0}});
  openSummary({}, "B2");
  excel->SetScreenUpdating(false);
  excel->SetDisplayStatusBar(false);
  excel->SetMaxChange(0.5);
  ASSERT_EQ(sum(), PassEnd::Completed);
  EXPECT_TRUE(excel->ScreenUpdating());
  EXPECT_TRUE(excel->ShowWindowsInTaskbar());
  EXPECT_TRUE(excel->DisplayStatusBar());
  EXPECT_EQ(excel->MaxChange(), 0.0);
}

}  // namespace
