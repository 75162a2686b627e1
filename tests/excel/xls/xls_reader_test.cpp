// Facts of real workbooks that the comparison with xlrd does not cover: the active sheet and
// window of a workbook, the date system, and the kinds of sheet.
#include <gtest/gtest.h>

#include "excel/xls/xls_workbook.h"
#include "temp_dir.h"
#include "xls_builder.h"

using namespace excel::xls;
using testing_support::corpus;

namespace {

Workbook read(const char* relative) {
  return ReadXls(corpus(QString::fromLatin1(relative)));
}

TEST(XlsReader, WorkbookWithTwoWindows) {
  TABULO_NEEDS_CORPUS();
  // Two WINDOW1 records and two WINDOW2 records per sheet: the first window is the one that
  // Excel shows, with the sixth sheet active and its tab selected.
  const Workbook book = read("xls/poi/12843-1.xls");
  EXPECT_EQ(book.activeSheet, 5);
  EXPECT_TRUE(book.sheets.at(5).tabSelected);
  EXPECT_FALSE(book.sheets.at(2).tabSelected);
}

TEST(XlsReader, DateSystems) {
  TABULO_NEEDS_CORPUS();
  const std::pair<const char*, bool> files[] = {
      {"xls/poi/1900DateWindowing.xls", false},
      {"xls/poi/1904DateWindowing.xls", true},
      {"xls/sheetjs/1900.xls", false},
      {"xls/sheetjs/1904.xls", true},
      {"xls/exceldatareader/roo_1904_base.xls", true},
      {"xls/calamine/formula-date-format.xls", true},
  };
  for (const auto& [file, date1904] : files) EXPECT_EQ(read(file).date1904, date1904) << file;
}

TEST(XlsReader, KindsOfSheet) {
  TABULO_NEEDS_CORPUS();
  const Workbook book = read("xls/sheetjs/BlankSheetTypes.xls");
  std::vector<std::pair<QString, SheetType>> kinds;
  for (const Sheet& s : book.sheets) kinds.emplace_back(s.name, s.type);
  const std::vector<std::pair<QString, SheetType>> expected = {
      {QStringLiteral("Sheet1"), SheetType::Worksheet},
      {QStringLiteral("Chart1"), SheetType::Chart},
      {QStringLiteral("Macro1"), SheetType::Macro},
      {QStringLiteral("Dialog1"), SheetType::Worksheet}};
  EXPECT_EQ(kinds, expected);
  // A chart sheet's cached series are not cells.
  const Workbook withChart = read("xls/calamine/any_sheets.xls");
  ASSERT_EQ(withChart.sheets.size(), 4u);
  EXPECT_EQ(withChart.sheets[3].type, SheetType::Chart);
  EXPECT_TRUE(withChart.sheets[3].cells.empty());
  EXPECT_EQ(std::make_tuple(withChart.sheets[1].visibility, withChart.sheets[2].visibility),
            std::make_tuple(1, 2));
}

}  // namespace
