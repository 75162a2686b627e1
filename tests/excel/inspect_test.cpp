// `tabulo inspect` on workbooks: the JSON carries exactly the keys its users rely on, the text
// form reads as a listing, and bad invocations say what is wrong.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "corpus_files.h"
#include "readers.h"
#include "temp_dir.h"

using excel_tests::inspect;
using testing_support::corpus;

namespace {

QStringList keys(const QJsonObject& o) {
  QStringList k = o.keys();
  k.sort();
  return k;
}

// A workbook of our own, written by openpyxl: a visible, a hidden and a very hidden sheet, in the
// 1904 date system, with a number, a text, a date and an error.
QString OwnWorkbook(const testing_support::TempDir& tmp) {
  const QString path = tmp.path(QStringLiteral("own.xlsx"));
  const testing_support::ProcessResult r = testing_support::runPython(
      QStringLiteral("import sys, datetime, openpyxl\n"
                     "from openpyxl.utils.datetime import CALENDAR_MAC_1904\n"
                     "wb = openpyxl.Workbook()\n"
                     "wb.epoch = CALENDAR_MAC_1904\n"
                     "ws = wb.active\n"
                     "ws.title = 'Visible'\n"
                     "ws['A1'] = 1234.5\n"
                     "ws['B1'] = '合计'\n"
                     "ws['A2'] = datetime.datetime(2024, 3, 1)\n"
                     "ws['A2'].number_format = 'yyyy-mm-dd'\n"
                     "ws['B2'] = '#DIV/0!'\n"
                     "wb.create_sheet('Hidden').sheet_state = 'hidden'\n"
                     "wb.create_sheet('VeryHidden').sheet_state = 'veryHidden'\n"
                     "wb.save(sys.argv[1])\n"),
      {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return path;
}

// The sheets of `inspect --json --range A1:B2` over a workbook of a visible, a hidden and a very
// hidden sheet, after checking the keys that scripts rely on at every level.
QJsonArray SheetsOfThreeWithTheirKeys(const QString& out) {
  const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
  EXPECT_EQ(keys(root), QStringList({"active_sheet", "selection", "sheets"}));
  const QJsonArray sheets = root[QStringLiteral("sheets")].toArray();
  EXPECT_EQ(sheets.size(), 3);
  QStringList visible;
  for (const QJsonValue& s : sheets) {
    EXPECT_EQ(keys(s.toObject()), QStringList({"cells", "kind", "name", "used_range", "visible"}));
    visible << (s[QStringLiteral("visible")].toBool() ? QStringLiteral("yes")
                                                      : QStringLiteral("no"));
    const QJsonArray cells = s[QStringLiteral("cells")].toArray();
    EXPECT_EQ(cells.size(), 4);  // every cell of --range, empty ones included
    for (const QJsonValue& c : cells) {
      EXPECT_EQ(keys(c.toObject()), QStringList({"format", "ref", "text", "type", "value"}));
    }
  }
  EXPECT_EQ(visible, QStringList({"yes", "no", "no"}));
  return sheets;
}

TEST(Inspect, AWorkbookOfOurOwnShowsItsKeysSheetsTypesAndErrors) {
  testing_support::TempDir tmp;
  const QString book = OwnWorkbook(tmp);
  QString out;
  QString err;
  ASSERT_EQ(
      inspect({book, QStringLiteral("--json"), QStringLiteral("--range"), QStringLiteral("A1:B2")},
              out, err),
      0)
      << err.toStdString();
  const QJsonArray sheets = SheetsOfThreeWithTheirKeys(out);
  ASSERT_EQ(sheets.size(), 3);
  QStringList types;
  for (const QJsonValue& c : sheets[0][QStringLiteral("cells")].toArray()) {
    types << c[QStringLiteral("type")].toString();
  }
  EXPECT_EQ(types, QStringList({"number", "text", "date", "error"})) << out.toStdString();
  // A date is its serial in the workbook's own 1904 system: 2024-03-01 is 43890 there, 45352 in
  // 1900.
  EXPECT_EQ(sheets[0][QStringLiteral("cells")][2][QStringLiteral("value")].toDouble(), 43890);
  EXPECT_EQ(sheets[0][QStringLiteral("cells")][3][QStringLiteral("value")].toString(),
            QStringLiteral("#DIV/0!"));

  QString listing;
  ASSERT_EQ(inspect({book, QStringLiteral("--sheet"), QStringLiteral("hidden")}, listing, err), 0)
      << err.toStdString();
  EXPECT_TRUE(listing.startsWith(QStringLiteral("Workbook: own.xlsx\n"))) << listing.toStdString();
  EXPECT_TRUE(listing.contains(QStringLiteral("Sheet 1: \"Hidden\" (worksheet, hidden)")))
      << listing.toStdString();
  EXPECT_FALSE(listing.contains(QStringLiteral("\"Visible\"")));

  QString none;
  EXPECT_EQ(inspect({book, QStringLiteral("--sheet"), QStringLiteral("Nope")}, none, err), 1);
  EXPECT_EQ(err.trimmed(),
            QStringLiteral("tabulo inspect: own.xlsx: subscript out of range: no sheet is named "
                           "\"Nope\""));
}

TEST(Inspect, JsonHasExactlyTheListedKeys) {
  TABULO_NEEDS_CORPUS();
  QString out;
  QString err;
  ASSERT_EQ(inspect({corpus(QStringLiteral("xlsx/sheetjs/sheet_visibility.xlsx")),
                     QStringLiteral("--json"), QStringLiteral("--range"), QStringLiteral("A1:B2")},
                    out, err),
            0)
      << err.toStdString();
  SheetsOfThreeWithTheirKeys(out);
}

TEST(Inspect, TypesAndValuesAsStored) {
  TABULO_NEEDS_CORPUS();
  QString out;
  QString err;
  ASSERT_EQ(inspect({corpus(QStringLiteral("xlsx/sheetjs/1904.xlsx")), QStringLiteral("--json")},
                    out, err),
            0);
  const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
  QStringList types;
  for (const QJsonValue& c : root[QStringLiteral("sheets")][0][QStringLiteral("cells")].toArray()) {
    if (!types.contains(c[QStringLiteral("type")].toString())) {
      types << c[QStringLiteral("type")].toString();
    }
    if (c[QStringLiteral("type")] == QLatin1String("date")) {
      // A date is its serial in the workbook's own 1904 system, not a converted one.
      EXPECT_TRUE(c[QStringLiteral("value")].isDouble());
    }
  }
  EXPECT_TRUE(types.contains(QStringLiteral("date"))) << types.join(',').toStdString();
  QString errors;
  ASSERT_EQ(
      inspect({corpus(QStringLiteral("xlsx/sheetjs/ErrorTypes.xlsx")), QStringLiteral("--json")},
              errors, err),
      0);
  EXPECT_TRUE(errors.contains(QStringLiteral("\"value\": \"#DIV/0!\"")));
  EXPECT_TRUE(errors.contains(QStringLiteral("\"type\": \"error\"")));
}

TEST(Inspect, TextListingAndSheetChoice) {
  TABULO_NEEDS_CORPUS();
  QString out;
  QString err;
  ASSERT_EQ(inspect({corpus(QStringLiteral("xlsx/sheetjs/sheet_visibility.xlsx")),
                     QStringLiteral("--sheet"), QStringLiteral("hidden")},
                    out, err),
            0)
      << err.toStdString();
  EXPECT_TRUE(out.startsWith(QStringLiteral("Workbook: sheet_visibility.xlsx\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("Sheet 1: \"Hidden\" (worksheet, hidden)")))
      << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("\"Visible\"")));
}

// A workbook whose cells show differently on a Chinese and on an English system: Chinese
// numerals, a month name, AM/PM, the system's long date, and a negative number that rounds to
// zero.
QString LocaleWorkbook(const testing_support::TempDir& tmp) {
  const QString path = tmp.path(QStringLiteral("locale.xlsx"));
  const testing_support::ProcessResult r = testing_support::runPython(
      QStringLiteral("import sys, datetime, openpyxl\n"
                     "wb = openpyxl.Workbook()\n"
                     "ws = wb.active\n"
                     "cells = [(12323, '[DBNum1][$-804]General'),\n"
                     "         (datetime.datetime(2026, 12, 13, 15, 4), 'mmmm d'),\n"
                     "         (datetime.datetime(2026, 12, 13, 15, 4), 'h:mm AM/PM'),\n"
                     "         (datetime.datetime(2026, 12, 13), '[$-F800]dddd, mmmm dd, yyyy'),\n"
                     "         (datetime.datetime(2026, 12, 13), '[$-409]mmmm'),\n"
                     "         (-0.04, '0.0')]\n"
                     "for row, (value, code) in enumerate(cells, start=1):\n"
                     "    ws.cell(row, 1, value).number_format = code\n"
                     "wb.save(sys.argv[1])\n"),
      {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return path;
}

QStringList TextsUnder(const QString& book, const QString& locale) {
  QString out;
  QString err;
  EXPECT_EQ(inspect({book, QStringLiteral("--json"), QStringLiteral("--locale"), locale}, out, err),
            0)
      << err.toStdString();
  QStringList texts;
  const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
  for (const QJsonValue& c : root[QStringLiteral("sheets")][0][QStringLiteral("cells")].toArray())
    texts << c[QStringLiteral("text")].toString();
  return texts;
}

TEST(Inspect, LocaleChoosesHowCellsShow) {
  testing_support::TempDir tmp;
  const QString book = LocaleWorkbook(tmp);
  EXPECT_EQ(TextsUnder(book, QStringLiteral("zh_CN")),
            QStringList({"一万二千三百二十三", "十二月 13", "3:04 下午", "2026年12月13日",
                         "December", "-0.0"}));
  // zh-CN is the same locale spelled as BCP 47 does.
  EXPECT_EQ(TextsUnder(book, QStringLiteral("zh-CN")), TextsUnder(book, QStringLiteral("zh_CN")));
  // [$-804] keeps the Chinese numerals on an English system.
  EXPECT_EQ(TextsUnder(book, QStringLiteral("en_US")),
            QStringList({"一万二千三百二十三", "December 13", "3:04 PM",
                         "Sunday, December 13, 2026", "December", "-0.0"}));
}

TEST(Inspect, AnUnknownLocaleIsRefusedInOneLine) {
  testing_support::TempDir tmp;
  const QString book = tmp.path(QStringLiteral("none.xlsx"));
  for (const QString& name : {QStringLiteral("xx_YY"), QStringLiteral("zh_Narnia")}) {
    QString out;
    QString err;
    EXPECT_EQ(inspect({book, QStringLiteral("--locale"), name}, out, err), 2);
    EXPECT_EQ(err, QStringLiteral("tabulo inspect: --locale: unknown locale '%1' (give a name "
                                  "such as zh_CN, zh_TW, en_US or de_DE)\n")
                       .arg(name));
  }
}

TEST(Inspect, BadInvocationsSayWhatIsWrong) {
  TABULO_NEEDS_CORPUS();
  struct Row {
    QStringList args;
    int code;
    const char* says;
  };
  const QString book = corpus(QStringLiteral("xlsx/sheetjs/sheet_visibility.xlsx"));
  const Row rows[] = {
      {{}, 2, "no workbook given"},
      {{book, QStringLiteral("--colour")}, 2, "unknown or incomplete option --colour"},
      {{book, QStringLiteral("--sheet")}, 2, "unknown or incomplete option --sheet"},
      {{book, QStringLiteral("--sheet"), QStringLiteral("Nope")},
       1,
       "sheet_visibility.xlsx: subscript out of range: no sheet is named \"Nope\""},
      {{book, QStringLiteral("--range"), QStringLiteral("A0")}, 1, "\"A0\" is not a range"},
      {{corpus(QStringLiteral("xlsx/none.xlsx"))}, 1, "cannot find"},
      {{corpus(QStringLiteral("xlsx/malformed/null_file.xlsx"))}, 1, "null_file.xlsx"},
  };
  for (const Row& r : rows) {
    QString out;
    QString err;
    EXPECT_EQ(inspect(r.args, out, err), r.code) << r.says;
    EXPECT_TRUE(err.contains(QString::fromUtf8(r.says))) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
  }
  QString help;
  QString err;
  EXPECT_EQ(inspect({QStringLiteral("--help")}, help, err), 0);
  EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: tabulo inspect")));
}

}  // namespace
