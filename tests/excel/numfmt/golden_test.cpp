// Excel's own displayed text, file by file, against the library. Rows are skipped only by the
// named rules below; each says why the oracle's text cannot be expected here, and the counts are
// printed with every run.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "excel/numfmt/numfmt.h"
#include "golden.h"

using numfmt_golden::check;
using numfmt_golden::Row;
using numfmt_golden::SkipRule;

namespace {

bool namesId(const Row& r, std::initializer_list<int> ids) {
  if (!r.formatId) return false;
  for (int id : ids) {
    if (*r.formatId == id) return true;
  }
  return false;
}

bool at(const Row& r, std::initializer_list<const char*> places) {
  for (const char* place : places) {
    if (r.where == QLatin1StringView(place)) return true;
  }
  return false;
}

// Ids 14 and 22 follow the short date of the machine Excel runs on. These oracles ran where it
// is m/d/yy (SheetJS, Excel 2016 for Mac) or yyyy-m-d (easyexcel's Chinese machine); this
// library gives Windows Excel's m/d/yyyy and the Chinese yyyy/m/d.
const SkipRule kMachineShortDate{"ids 14 and 22: the machine's short date", [](const Row& r) {
                                   return namesId(r, {14, 22});
                                 }};

}  // namespace

TEST(Golden, SsfComma) {
  check("ssf/comma.tsv");
}
TEST(Golden, SsfExponent) {
  check("ssf/exp.tsv");
}
TEST(Golden, SsfGeneral) {
  check("ssf/general.json");
}
TEST(Golden, SsfDate) {
  check("ssf/date.json");
}
TEST(Golden, SsfIsDate) {
  check("ssf/is_date.json");
}
TEST(Golden, SsfValid) {
  check("ssf/valid.tsv");
}

TEST(Golden, SsfFraction) {
  check("ssf/fraction.json",
        {{"SheetJS pads a numerator wider than its '?\?' differently from Excel's 54686 table",
          [](const Row& r) {
            return at(r, {"fraction.json[103]", "fraction.json[104]"});
          }}});
}

TEST(Golden, SsfImplied) {
  check("ssf/implied.json",
        {kMachineShortDate,
         {"SheetJS leaves a date Excel cannot show empty; Excel fills the cell with '#'",
          [](const Row& r) {
            return r.expected.isEmpty() && excel::numfmt::IsDateFormat(r.code());
          }}});
}

TEST(Golden, SsfOddities) {
  check("ssf/oddities.json",
        {{"SheetJS refuses the code, so there is no text to compare",
          [](const Row& r) { return r.hasFlag("ssf-refused"); }},
         {"SheetJS marks the row as its own known mismatch",
          [](const Row& r) { return r.hasFlag("ssf-known-mismatch"); }},
         {"Excel refuses unquoted 'A' that is no AM/PM code; the text is SheetJS's own",
          [](const Row& r) {
            static const QRegularExpression kStrayA(QStringLiteral("AM/P(?!M)"),
                                                    QRegularExpression::CaseInsensitiveOption);
            return r.code().contains(kStrayA);
          }},
         {"SheetJS drops the minus of a code without digits; Excel keeps it (\"r\" shows -1 as "
          "-r, SheetJS's own known mismatch)",
          [](const Row& r) {
            return at(r, {"oddities.json[7][2]", "oddities.json[10][2]"});
          }},
         {"B2 asks for the Hijri calendar, which this library does not convert to",
          [](const Row& r) { return r.code().startsWith(QLatin1StringView("B2")); }},
         {"contradicted by Excel 2016's own export of the same code (NumberFormatCondition.xls)",
          [](const Row& r) { return at(r, {"oddities.json[66][7]"}); }},
         {"a plain second section shows a negative number without its sign, also for General "
          "(General;[Red]-General relies on it); SheetJS keeps the sign",
          [](const Row& r) { return at(r, {"oddities.json[67][3]"}); }}});
}

TEST(Golden, PoiDateFormatNumber) {
  check("poi/DateFormatNumberTests.xlsx");
}
TEST(Golden, PoiDateFormat) {
  check("poi/DateFormatTests.xlsx");
}
TEST(Golden, PoiElapsedFormat) {
  check("poi/ElapsedFormatTests.xlsx");
}
TEST(Golden, PoiFormatChoice) {
  check("poi/FormatChoiceTests.xlsx");
}
TEST(Golden, PoiFormatCondition) {
  check("poi/FormatConditionTests.xlsx");
}
TEST(Golden, PoiFormatKM) {
  check("poi/FormatKM.xlsx");
}
TEST(Golden, PoiGeneralFormat) {
  check("poi/GeneralFormatTests.xlsx");
}
TEST(Golden, PoiNumberFormatApprox) {
  check("poi/NumberFormatApproxTests.xlsx");
}
TEST(Golden, PoiNumberFormat) {
  check("poi/NumberFormatTests.xlsx");
}
TEST(Golden, PoiTextFormat) {
  check("poi/TextFormatTests.xlsx");
}
TEST(Golden, PoiFractions54686) {
  check("poi/54686_fraction_formats");
}

// easyexcel typed what Excel shows on an English and on a Chinese system beside each cell.
const SkipRule kEasyExcelShortDate{
    "id 22: the machine's short date (yyyy-m-d on easyexcel's machine, yyyy/m/d on a Chinese "
    "Windows)",
    [](const Row& r) { return namesId(r, {22}); }};
const SkipRule kEasyExcelUnderscore{
    "easyexcel's expected text drops the space a trailing '_ ' leaves",
    [](const Row& r) { return r.code().endsWith(QLatin1StringView("_ ")); }};

bool chineseNumerals(const Row& r) {
  return r.code().contains(QLatin1StringView("[DBNum"), Qt::CaseInsensitive);
}

TEST(Golden, EasyExcelChinese) {
  check("easyexcel/dataformat.xlsx",
        {kEasyExcelShortDate,
         kEasyExcelUnderscore,
         {"easyexcel's typed text keeps Western digits where [DBNum1][$-804] asks a Chinese Excel "
          "for Chinese numerals (二〇二〇年一月一日; see the DBNum tables)",
          [](const Row& r) {
            return chineseNumerals(r) && r.code().contains(QLatin1StringView("-804"));
          }}});
}

// The same cells against easyexcel's Chinese column: month names, 上午/下午 and the Chinese
// Excel's built-in codes on a Chinese system.
TEST(Golden, EasyExcelChineseUnderChinese) {
  check("easyexcel/dataformat.xlsx",
        {kEasyExcelShortDate,
         kEasyExcelUnderscore,
         {"easyexcel's typed text keeps Western digits where [DBNum1] asks a Chinese Excel for "
          "Chinese numerals (二〇二〇年一月一日, 一时一分; see the DBNum tables)",
          chineseNumerals}},
        excel::numfmt::Locale::chineseChina());
}

// Excel 2016's "Save as CSV" of workbooks whose cells carry the formats: Excel's own text.
class ExcelCsv : public testing::TestWithParam<const char*> {};

TEST_P(ExcelCsv, MatchesExcelText) {
  check(QStringLiteral("csv/") + GetParam(),
        {kMachineShortDate,
         {"[$-F400] is the machine's time format (24-hour on the exporting Mac)",
          [](const Row& r) { return r.code().contains(QLatin1StringView("[$-F400]")); }},
         {"a VBA function's result, empty in the file, computed by Excel while exporting",
          [](const Row& r) { return r.hasFlag("empty-cached-text"); }},
         {"TODAY(), recomputed by Excel while exporting",
          [](const Row& r) { return at(r, {"roo_1904_base.xls.0.csv R2C1"}); }}});
}

// The exports of NumberFormatTests.xlsx and NumberFormatApproxTests.xlsx (sheet 2) were made from
// another revision of those workbooks (their rows part from row 105 on); the workbooks
// themselves are checked above through their TEXT() results.
INSTANTIATE_TEST_SUITE_P(
    Golden, ExcelCsv,
    testing::Values(
        "NumberFormatCondition.xls.0.csv", "RkNumber.xls.0.csv",
        "apachepoi_1900DateWindowing.xls.0.csv", "apachepoi_1904DateWindowing.xls.0.csv",
        "apachepoi_50299.xlsx.0.csv", "apachepoi_50299.xlsx.1.csv", "apachepoi_50299.xlsx.2.csv",
        "apachepoi_50299.xlsx.3.csv", "apachepoi_50299.xlsx.4.csv", "apachepoi_50299.xlsx.5.csv",
        "apachepoi_50299.xlsx.6.csv", "apachepoi_50299.xlsx.7.csv", "apachepoi_50299.xlsx.8.csv",
        "apachepoi_50299.xlsx.9.csv", "apachepoi_50299.xlsx.10.csv", "apachepoi_50299.xlsx.11.csv",
        "apachepoi_50299.xlsx.12.csv", "apachepoi_50299.xlsx.13.csv", "apachepoi_50299.xlsx.14.csv",
        "apachepoi_50299.xlsx.15.csv", "apachepoi_NumberFormatApproxTests.xlsx.0.csv",
        "apachepoi_NumberFormatTests.xlsx.0.csv", "merge_cells.xls.0.csv",
        "number_format.xls.0.csv", "number_format.xls.1.csv", "number_format.xls.2.csv",
        "number_format.xls.3.csv", "number_format.xls.4.csv", "number_format.xlsm.0.csv",
        "number_format.xlsm.1.csv", "number_format.xlsm.2.csv", "number_format.xlsm.3.csv",
        "number_format.xlsm.4.csv", "roo_1904_base.xls.0.csv", "sheet_visibility.xls.0.csv",
        "sheet_visibility.xls.1.csv", "sheet_visibility.xls.2.csv", "xlrd_Formate.xls.0.csv",
        "xlrd_Formate.xls.1.csv", "xlrd_Formate.xls.2.csv", "xlrd_Formate.xls.3.csv",
        "xlrd_profiles.xls.0.csv", "xlrd_profiles.xls.1.csv", "xlrd_profiles.xls.2.csv",
        "xlrd_profiles.xls.3.csv", "xlrd_profiles.xls.4.csv"));
