#include "golden.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iostream>
#include <map>

#include "corpus.h"
#include "excel/numfmt/numfmt.h"
#include "readers.h"

namespace numfmt_golden {

namespace {

using namespace excel::numfmt;

Row rowOf(const QJsonObject& o) {
  Row r;
  r.where = o.value("where").toString();
  r.format = o.value("format").toString();
  if (o.contains("format_id")) r.formatId = o.value("format_id").toInt();
  r.kind = o.value("kind").toString();
  r.value = o.value("value").toDouble();
  r.text = o.value("text").toString();
  r.flag = o.value("bool").toBool();
  r.date1904 = o.value("date1904").toBool();
  r.expected = o.value("expected").toString();
  for (const QJsonValue& f : o.value("flags").toArray()) r.flags << f.toString();
  return r;
}

// Excel's CSV export wrote Windows-1252, turning every character it cannot encode into '_'.
QString throughCodePage(const QString& text, const QString& upperHalf) {
  QString out = text;
  for (QChar& c : out) {
    if (c.unicode() >= 128 && !upperHalf.contains(c)) c = QLatin1Char('_');
  }
  return out;
}

bool allHashes(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    if (c != QLatin1Char('#')) return false;
  }
  return true;
}

// Excel fills a cell it cannot show a date in with '#' across its width; any run of them matches.
bool matches(const QString& expected, const QString& got) {
  return expected == got || (allHashes(expected) && allHashes(got));
}

QString valueText(const Row& r) {
  if (r.kind == "number") return QString::number(r.value, 'g', 17);
  if (r.kind == "bool") return r.flag ? "TRUE" : "FALSE";
  if (r.kind == "text") return '"' + r.text + '"';
  return QString();
}

}  // namespace

bool Row::hasFlag(const QString& name) const {
  for (const QString& f : flags) {
    if (f == name || f.startsWith(name + ':')) return true;
  }
  return false;
}

QString Row::flagValue(const QString& name) const {
  for (const QString& f : flags) {
    if (f.startsWith(name + ':')) return f.mid(name.size() + 1);
  }
  return {};
}

QString Row::code() const {
  if (!formatId) return format;
  return hasFlag("zh-cn-builtins") ? BuiltInFormatCodeZhCN(*formatId)
                                   : BuiltInFormatCode(*formatId);
}

QString Row::expectedText(const Locale& locale) const {
  const bool chinese = locale.name == Locale::chineseChina().name;
  if (hasFlag("chinese-text") && (chinese || code().contains(QStringLiteral("上午/下午")))) {
    return flagValue("chinese-text");
  }
  return expected;
}

std::vector<Row> loadRows(const QString& source) {
  const QString script = QStringLiteral(TABULO_SOURCE_DIR "/tests/excel/numfmt/corpus_rows.py");
  const testing_support::ProcessResult result = testing_support::run(
      QStringLiteral("/usr/bin/python3"), {script, testing_support::corpusRoot(), source});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  std::vector<Row> rows;
  for (const QJsonValue& v : QJsonDocument::fromJson(result.out.toUtf8()).array()) {
    rows.push_back(rowOf(v.toObject()));
  }
  EXPECT_FALSE(rows.empty()) << "no rows read from " << source.toStdString();
  return rows;
}

QString actual(const Row& r, const Locale& locale) {
  const QString code = r.code();
  QString got;
  if (r.kind == "number")
    got = FormatValue(code, r.value, Options{r.date1904, locale});
  else if (r.kind == "text")
    got = FormatText(code, r.text);
  else if (r.kind == "bool")
    got = FormatBoolean(r.flag);
  else if (r.kind == "is_date")
    got = IsDateFormat(code) ? "true" : "false";
  else if (r.kind == "valid")
    got = IsValidFormat(code) ? "true" : "false";
  if (r.hasFlag("csv-cp1252")) got = throughCodePage(got, r.flagValue("csv-cp1252"));
  return got;
}

void check(const QString& source, const std::vector<SkipRule>& rules, const Locale& locale) {
  TABULO_NEEDS_CORPUS();
  const std::vector<Row> rows = loadRows(source);
  std::map<QString, int> skipped;
  std::map<QString, int> skippedButMatching;
  QStringList failures;
  int compared = 0;
  for (const Row& r : rows) {
    const SkipRule* rule = nullptr;
    for (const SkipRule& candidate : rules) {
      if (candidate.applies(r)) {
        rule = &candidate;
        break;
      }
    }
    if (rule) {
      ++skipped[rule->reason];
      if (matches(r.expectedText(locale), actual(r, locale))) ++skippedButMatching[rule->reason];
      continue;
    }
    ++compared;
    const QString got = actual(r, locale);
    if (!matches(r.expectedText(locale), got)) {
      failures << QStringLiteral("%1: format [%2] value %3 expected [%4] got [%5]")
                      .arg(r.where, r.code(), valueText(r), r.expectedText(locale), got);
    }
  }
  std::cout << source.toStdString() << " (" << locale.name.toStdString() << "): " << compared
            << " rows compared";
  for (const auto& [reason, count] : skipped) {
    std::cout << ", " << count << " skipped (" << reason.toStdString() << "; "
              << skippedButMatching[reason] << " of them match anyway)";
  }
  std::cout << std::endl;
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << compared << " rows of "
                                  << source.toStdString() << " differ:\n"
                                  << failures.join('\n').toStdString();
}

}  // namespace numfmt_golden
