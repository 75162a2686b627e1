// The conversions of cell values that the operations apply (CDbl, CStr, CInt), and the cell
// addresses and formula moves of the workbook model, as tables.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "excel/cell_ref.h"
#include "excel/formula_shift.h"
#include "excel/text_escape.h"
#include "office/excel_constants.h"
#include "office/excel_errors.h"
#include "office/excel_values.h"

using namespace office::excel;

namespace {

const QLocale kChina(QLocale::Chinese, QLocale::China);
const QLocale kGermany(QLocale::German, QLocale::Germany);

QVariant date(int y, int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

QVariant error(int code) {
  return QVariant::fromValue(CellError{code});
}

TEST(CellValueConversion, ToDoubleAsCDbl) {
  struct Row {
    QVariant value;
    QLocale locale;
    double expected;
  };
  const Row rows[] = {
      {QVariant(), kChina, 0},
      {QVariant(1.25), kChina, 1.25},
      {QVariant(true), kChina, -1},
      {QVariant(false), kChina, 0},
      {date(2024, 1, 5), kChina, 45296},
      {date(2024, 1, 5, 12), kChina, 45296.5},
      {QStringLiteral("12"), kChina, 12},
      {QStringLiteral("  -3.5 "), kChina, -3.5},
      {QStringLiteral("1,234.5"), kChina, 1234.5},
      {QStringLiteral("(12)"), kChina, -12},
      {QStringLiteral("1E3"), kChina, 1000},
      {QStringLiteral("¥12.5"), kChina, 12.5},
      {QStringLiteral("&H10"), kChina, 16},
      {QStringLiteral("1.234,5"), kGermany, 1234.5},
  };
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(ValueToDouble(r.value, "test", r.locale), r.expected)
        << r.value.toString().toStdString();
  }
}

TEST(CellValueConversion, WhatIsNoNumberIsATypeMismatch) {
  for (const QVariant& v :
       {QVariant(QStringLiteral("abc")), QVariant(QString()), QVariant(QStringLiteral("12abc")),
        QVariant(QStringLiteral("1.2.3")), error(xlErrNA), error(xlErrDiv0)}) {
    try {
      ValueToDouble(v, "Value", kChina);
      ADD_FAILURE() << "converted " << v.toString().toStdString();
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), kTypeMismatch);
      EXPECT_EQ(e.member(), QStringLiteral("Value"));
    }
  }
}

TEST(CellValueConversion, ToTextAsCStr) {
  const std::pair<QVariant, const char*> rows[] = {
      {QVariant(), ""},
      {QVariant(12.0), "12"},
      {QVariant(0.1 + 0.2), "0.3"},
      {QVariant(1234567.125), "1234567.125"},
      {QVariant(1e15), "1E+15"},
      {QVariant(123456789012345.0), "123456789012345"},
      {QVariant(0.00001), "1E-05"},
      {QVariant(-2.5), "-2.5"},
      {QVariant(true), "True"},
      {QVariant(QStringLiteral("文字")), "文字"},
      {date(2024, 1, 5), "2024/1/5"},
      {date(2024, 1, 5, 13, 5), "2024/1/5 13:05:00"},
      {error(xlErrDiv0), "Error 2007"},
  };
  for (const auto& [value, expected] : rows) {
    EXPECT_EQ(ValueToText(value, kChina), QString::fromUtf8(expected));
  }
}

TEST(CellValueConversion, ToInt16AsCIntRoundsHalfToEven) {
  const std::pair<QVariant, int> rows[] = {
      {QVariant(), 0},      {QVariant(1.0), 1},         {QVariant(2.5), 2},
      {QVariant(3.5), 4},   {QVariant(-2.5), -2},       {QVariant(QStringLiteral("2")), 2},
      {QVariant(true), -1}, {QVariant(32767.4), 32767}, {QVariant(-32768.0), -32768},
  };
  for (const auto& [value, expected] : rows) {
    EXPECT_EQ(ValueToInt16(value, "CInt", kChina), expected) << value.toString().toStdString();
  }
  for (const QVariant& v : {QVariant(32767.5), QVariant(-32768.6), QVariant(1e10)}) {
    try {
      ValueToInt16(v, "CInt", kChina);
      ADD_FAILURE() << "converted " << v.toDouble();
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), kOverflow);
    }
  }
  EXPECT_THROW(ValueToInt16(QStringLiteral("x"), "CInt", kChina), office::Rejected);
}

TEST(CellAddresses, ParseAndName) {
  const std::pair<const char*, const char*> rows[] = {
      {"a1", "A1"},   {"$B$7", "B7"}, {"D20:A1", "A1:D20"},
      {"A:Z", "A:Z"}, {"3:1", "1:3"}, {"XFD1048576", "XFD1048576"},
  };
  for (const auto& [text, name] : rows) {
    const auto area = excel::parseArea(QString::fromLatin1(text));
    ASSERT_TRUE(area) << text;
    EXPECT_EQ(excel::areaName(*area), QString::fromLatin1(name));
  }
  for (const char* bad : {"", "A0", "XFE1", "A1048577", "1A", "A1:B", "A1:B2:C3"}) {
    EXPECT_FALSE(excel::parseArea(QString::fromLatin1(bad))) << bad;
  }
  const auto areas = excel::parseAreas(QStringLiteral("A1:B2 D4,$F$6"));
  ASSERT_TRUE(areas);
  EXPECT_EQ(areas->size(), 3u);
  EXPECT_EQ(excel::areaName((*areas)[1], true, true), QStringLiteral("$D$4"));
}

// The .xls import names its cells through cellNameChars: the same names as cellName.
TEST(CellAddresses, NamesWrittenIntoABufferAreTheSame) {
  const std::pair<int, int> cells[] = {{1, 1},  {7, 26},   {10, 27},     {100, 52},
                                       {3, 53}, {1, 702},  {65536, 703}, {1048576, 16384},
                                       {1, 0},  {5, 16385}};
  for (const auto& [row, column] : cells) {
    char name[24];
    excel::cellNameChars(row, column, name);
    EXPECT_EQ(QString::fromLatin1(name), excel::cellName(row, column)) << row << " " << column;
  }
}

TEST(FormulaShift, MovesRelativeReferencesOnly) {
  const std::tuple<const char*, int, int, const char*> rows[] = {
      {"A1+$B$2", 1, 0, "A2+$B$2"},
      {"SUM(A1:B2)*$C1", 2, 1, "SUM(B3:C4)*$C3"},
      {"Sheet2!A1&\"A1\"", 1, 1, "Sheet2!B2&\"A1\""},
      {"'My A1'!C3", 0, 1, "'My A1'!D3"},
      {"LOG10(A1)", 1, 0, "LOG10(A2)"},
      {"SUM(A:A)+SUM(1:1)", 1, 1, "SUM(B:B)+SUM(2:2)"},
      {"A1", -1, 0, "#REF!"},
      {"Table1[Col1]+A1", 0, 1, "Table1[Col1]+B1"},
  };
  for (const auto& [formula, rows_, columns, expected] : rows) {
    EXPECT_EQ(excel::shiftFormula(QString::fromLatin1(formula), rows_, columns),
              QString::fromLatin1(expected))
        << formula;
  }
}

TEST(XStringEscapes, RoundTrip) {
  EXPECT_EQ(excel::unescapeXString(QStringLiteral("A_x000D_B_x005F_x0041_")),
            QStringLiteral("A\rB_x0041_"));
  for (const QString& text :
       {QStringLiteral("a\rb\x01"), QStringLiteral("_x0041_ literal"), QStringLiteral("plain")}) {
    EXPECT_EQ(excel::unescapeXString(excel::escapeXString(text)), text);
  }
}

}  // namespace
