// `tabulo inspect` on workbooks: the JSON carries exactly the keys its users rely on, the text
// form reads as a listing, and bad invocations say what is wrong.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "corpus_files.h"
#include "temp_dir.h"

using excel_tests::inspect;
using testing_support::corpus;

namespace {

QStringList keys(const QJsonObject& o) {
  QStringList k = o.keys();
  k.sort();
  return k;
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
  const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
  EXPECT_EQ(keys(root), QStringList({"active_sheet", "selection", "sheets"}));
  const QJsonArray sheets = root[QStringLiteral("sheets")].toArray();
  ASSERT_EQ(sheets.size(), 3);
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
