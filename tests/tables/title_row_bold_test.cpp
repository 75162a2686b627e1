// The "居中 黑体" title-row option toggles bold over the title selection as a whole. In a table
// with vertically merged cells Word cannot select row 1 alone, so the selection stays on rows 1
// and 2; a bold first row over a plain second one is partly bold and becomes all bold, not
// swapped.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

// The direct bold (true, false or null) of each run with text in the first rows of the first
// table, as python-docx reads it, one list per row.
const char* const kTitleBold = R"PY(
import json, sys
import docx
t = docx.Document(sys.argv[1]).tables[0]
rows = []
for row in t.rows[:int(sys.argv[2])]:
    seen, runs = set(), []
    for cell in row.cells:
        if id(cell._tc) in seen: continue
        seen.add(id(cell._tc))
        runs.extend(r.bold for p in cell.paragraphs for r in p.runs if r.text.strip())
    rows.append(runs)
print(json.dumps(rows))
)PY";

QJsonArray TitleBold(const QString& file, int rows) {
  const ProcessResult r = runPython(QString::fromUtf8(kTitleBold), {file, QString::number(rows)});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

}  // namespace

TEST(TableTitleRowBold, APartlyBoldTitleSelectionBecomesAllBold) {
  TABULO_NEEDS_CORPUS();
  const QString in = corpus(QStringLiteral("docx/openxml-sdk/2007.docx"));
  // The first table: row 1 bold, row 2 plain, cells merged down further on.
  const QJsonArray before = TitleBold(in, 2);
  ASSERT_EQ(before.size(), 2);
  for (const QJsonValue v : before[0].toArray()) ASSERT_EQ(v, QJsonValue(true));
  for (const QJsonValue v : before[1].toArray()) ASSERT_TRUE(v.isNull());

  TempDir tmp;
  const QString out = tmp.path(QStringLiteral("2007.docx"));
  const ProcessResult r =
      run(tabuloBinary(), {QStringLiteral("tables"), in, QStringLiteral("-o"), out,
                           QStringLiteral("--title-row"), QStringLiteral("居中 黑体")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray after = TitleBold(out, 3);
  ASSERT_EQ(after.size(), 3);
  for (int row = 0; row < 2; ++row) {
    ASSERT_FALSE(after[row].toArray().isEmpty()) << row;
    for (const QJsonValue v : after[row].toArray()) EXPECT_EQ(v, QJsonValue(true)) << row;
  }
  for (const QJsonValue v : after[2].toArray()) EXPECT_NE(v, QJsonValue(true));  // row 3 untouched
}
