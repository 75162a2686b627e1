// The working paper: where each source's block lands on the new sheet, with which formats, and
// what stops it.
#include <gtest/gtest.h>

#include <QDir>

#include "excel/embedded_excel.h"
#include "recording_ui.h"
#include "summarize/summation_pass.h"
#include "workbook_files.h"

using summarize::PassEnd;
using testing_support::RecordingUi;
namespace ox = office::excel;

namespace {

class WorkingPaperTest : public testing::Test, public summation_testing::WorkbookFiles {
 protected:
  PassEnd paper() {
    return summarize::WorkingPaperPass(ui, [this] { return excel; });
  }
  ox::WorksheetRef paperSheet() {
    const ox::SheetsRef sheets = summaryBook()->Sheets();
    return sheets->Item(sheets->Count());
  }
  QVariant at(const QString& address) { return paperSheet()->Range(address)->Value(); }

  RecordingUi ui;
};

TEST_F(WorkingPaperTest, BlocksFollowOneAnotherUnderTheirNamesWithTheSourcesFormats) {
  source("a.xls.xlsx", {{"B3", 1.236, "0.00"}, {"D4", QStringLiteral("备注")}});
  source("b.xlsx", {{"C3", 45000.0, "yyyy\"年\"m\"月\"d\"日\""}, {"B4", QStringLiteral("#N/A")}});
  openSummary({{"B3", 5.0}}, "B3:D4");

  ASSERT_EQ(paper(), PassEnd::Completed);
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_EQ(summaryBook()->Sheets()->Count(), 2);
  EXPECT_EQ(excel->ActiveSheet()->Name(), paperSheet()->Name());  // the new sheet is active
  EXPECT_FALSE(at("A5").isValid());
  EXPECT_EQ(at("A6").toString(), QStringLiteral("a.xls.xlsx"));
  EXPECT_DOUBLE_EQ(at("B6").toDouble(), 1.24);  // as displayed
  EXPECT_EQ(paperSheet()->Range(QStringLiteral("B6"))->Text(), QStringLiteral("1.24"));
  EXPECT_EQ(at("D7").toString(), QStringLiteral("备注"));
  EXPECT_EQ(at("A8").toString(), QStringLiteral("b.xlsx"));
  EXPECT_EQ(paperSheet()->Range(QStringLiteral("C8"))->Text(), QStringLiteral("2023年3月15日"));
  EXPECT_EQ(at("B9").toString(), QStringLiteral("#N/A"));  // texts go across unchanged
  // The summary region is not touched.
  EXPECT_DOUBLE_EQ(summarySheet()->Range(QStringLiteral("B3"))->Value().toDouble(), 5.0);
}

TEST_F(WorkingPaperTest, ARegionInColumnAMovesRightWithoutFormats) {
  source("a.xlsx", {{"A3", 1.236, "0.00"}, {"B3", 2.0}});
  openSummary({}, "A3:B3");
  ASSERT_EQ(paper(), PassEnd::Completed);
  EXPECT_EQ(at("A5").toString(), QStringLiteral("a.xlsx"));
  EXPECT_DOUBLE_EQ(at("B5").toDouble(), 1.24);
  EXPECT_EQ(paperSheet()->Range(QStringLiteral("B5"))->NumberFormat().toString(),
            QStringLiteral("General"));
  EXPECT_DOUBLE_EQ(at("C5").toDouble(), 2.0);
}

TEST_F(WorkingPaperTest, ASingleCellGivesAListAndEachPassAddsASheet) {
  source("a.xlsx", {{"C10", 1.0}});
  source("b.xlsx", {{"C10", 2.0}});
  openSummary({}, "C10");
  ASSERT_EQ(paper(), PassEnd::Completed);
  // The pass leaves its new sheet active; the user goes back to the summary sheet and region.
  summarySheet()->Activate();
  summarySheet()->Range(QStringLiteral("C10"))->Select();
  ASSERT_EQ(paper(), PassEnd::Completed);
  EXPECT_EQ(summaryBook()->Sheets()->Count(), 3);
  EXPECT_EQ(at("B5").toString(), QStringLiteral("a.xlsx"));
  EXPECT_DOUBLE_EQ(at("C5").toDouble(), 1.0);
  EXPECT_EQ(at("B6").toString(), QStringLiteral("b.xlsx"));
  EXPECT_DOUBLE_EQ(at("C6").toDouble(), 2.0);
}

TEST_F(WorkingPaperTest, ASourceWithTooFewWorksheetsStopsAfterTheBlocksBeforeIt) {
  source("a.xlsx", {{"B2", 1.0, {}, 2}}, 2);
  source("b.xlsx", {{"B2", 2.0, {}, 2}}, 2);
  source("c.xlsx", {{"B2", 3.0}});
  openSummary({}, "B2", 2);
  EXPECT_EQ(paper(), PassEnd::TooFewWorksheets);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                             "当前汇总文件位置是在第2个工作表，被汇总的文件中工作表少于2个，"
                             "发生对应错误！")});
  EXPECT_DOUBLE_EQ(at("B5").toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(at("B6").toDouble(), 2.0);
  EXPECT_FALSE(at("B7").isValid());
  EXPECT_EQ(excel->Workbooks()->Count(), 2);  // c.xlsx stays open
  EXPECT_TRUE(excel->DisplayStatusBar());
}

TEST_F(WorkingPaperTest, OtherWorkbooksOrAMissingFolderAddNoSheet) {
  openSummary({}, "B2");
  excel->Workbooks()->Add();
  EXPECT_EQ(paper(), PassEnd::OtherWorkbooksOpen);
  excel->Workbooks()->Item(2)->Close(false);
  QDir(sourceFolder()).removeRecursively();
  EXPECT_EQ(paper(), PassEnd::FolderMissing);
  ASSERT_EQ(ui.messages.size(), 2);
  EXPECT_EQ(ui.messages[0],
            QStringLiteral("请关闭除当前工作簿以外的excel文件,如果只有当前工作簿,请点击菜单-窗口-"
                           "取消隐藏,然后关闭个人宏工作簿,再重新开始."));
  EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("未找到文件夹\"自动汇总\"")));
  EXPECT_EQ(summaryBook()->Sheets()->Count(), 1);
}

}  // namespace
