// Golden tables of Excel's displayed text, read from the shared corpus by corpus_rows.py, and the
// check that runs every row through the library. A row may be skipped only by a named rule that
// says why Excel's text cannot be expected from this library (a machine setting, a refused code);
// each rule's count is printed so that a rule catching too much shows.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "excel/numfmt/locale.h"

namespace numfmt_golden {

struct Row {
  QString where;
  QString format;  // the code, or empty with formatId set
  std::optional<int> formatId;
  QString kind;  // "number", "text", "bool", "is_date", "valid"
  double value = 0;
  QString text;
  bool flag = false;
  bool date1904 = false;
  QString expected;
  QStringList flags;

  bool hasFlag(const QString& name) const;
  // The text after "name:" of a flag such as "chinese-text:...", empty when absent.
  QString flagValue(const QString& name) const;
  // The format code used: the row's own, or the built-in code of its id (zh-CN for sources that
  // were written by a Chinese Excel).
  QString code() const;
  // Excel's text for the row on a system of `locale`. Where a source has a Chinese column
  // (easyexcel's), that column is the expectation under Chinese (China), and under English for
  // codes that spell 上午/下午, which show those words everywhere.
  QString expectedText(const excel::numfmt::Locale& locale) const;
};

struct SkipRule {
  QString reason;
  std::function<bool(const Row&)> applies;
};

// Rows of one corpus source (see corpus_rows.py for the names).
std::vector<Row> loadRows(const QString& source);

// What the library shows for the row on a system of `locale`, with the CSV export's code-page
// loss applied where the expected text went through it.
QString actual(const Row& row, const excel::numfmt::Locale& locale);

// Runs every row of `source` under `locale` (the locale the oracle's Excel ran under), skipping
// rows caught by a rule; fails the current test with every mismatching row (format, value,
// expected, got) and prints the skip counts. Without the corpus it skips the test; call it last
// in the test body.
void check(const QString& source, const std::vector<SkipRule>& rules = {},
           const excel::numfmt::Locale& locale = excel::numfmt::Locale::englishUS());

}  // namespace numfmt_golden
