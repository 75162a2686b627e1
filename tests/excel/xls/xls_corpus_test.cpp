// Every readable .xls of the shared corpus is read by our reader and by xlrd (an independent
// reader, run at test time through xlrd_dump.py), and the two must agree on the sheets, every
// stored cell's position, type, value and format, merged blocks, column widths, fonts, XFs and
// number formats.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>

#include "excel/xls/xls_workbook.h"
#include "readers.h"
#include "temp_dir.h"

using namespace excel::xls;
using testing_support::corpus;

namespace {

// Files that are not BIFF8 workbooks, refused as xls_refusal_test.cpp checks.
const std::set<QString> kRefused = {
    QStringLiteral("xls/exceldatareader/as3xls_BIFF5.xls"),
    QStringLiteral("xls/sheetjs/1904_biff5.xls"),
    QStringLiteral("xls/sheetjs/number_format_biff5.xls"),
    QStringLiteral("xls/poi/testEXCEL_4.xls"),
    QStringLiteral("xls/xlrd/biff4_no_format_no_window2.xls"),
};

// A fuzzed file whose damage lies outside what either reader needs.
const std::set<QString> kDamagedButReadable = {QStringLiteral(
    "xls/malformed/clusterfuzz-testcase-minimized-POIHSSFFuzzer-5285517825277952.xls")};

// A workbook saved with two windows has two WINDOW2 records per sheet. xlrd reports the last
// one; we report the first, the one that belongs to the first WINDOW1 and so to the active
// sheet (see WorkbookWithTwoWindows in xls_reader_test.cpp).
const std::set<QString> kTwoWindows = {QStringLiteral("xls/poi/12843-1.xls")};

std::vector<std::string> readableCorpusFiles() {
  if (!testing_support::corpusPresent()) return {testing_support::kCorpusAbsent.toStdString()};
  std::vector<std::string> files;
  const QString root = corpus(QString());
  for (const QString& folder : {QStringLiteral("xls"), QStringLiteral("numfmt")}) {
    QDirIterator it(root + folder, {QStringLiteral("*.xls"), QStringLiteral("*.et")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString relative = it.next().mid(root.size());
      const bool malformed = relative.startsWith(QStringLiteral("xls/malformed/"));
      if ((malformed && !kDamagedButReadable.count(relative)) || kRefused.count(relative)) {
        continue;
      }
      files.push_back(relative.toStdString());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

QJsonObject xlrdDump(const QString& file) {
  const testing_support::ProcessResult r = testing_support::run(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(TABULO_SOURCE_DIR "/tests/excel/xls/xlrd_dump.py"), file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Collects differences, reporting the first few of each kind so that one wrong record type
// does not bury the others.
class Differences {
 public:
  void add(const QString& kind, const QString& detail) {
    if (++counts_[kind] <= 5) lines_ << kind + QStringLiteral(": ") + detail;
  }
  bool empty() const { return counts_.empty(); }
  std::string report() const {
    QStringList summary = lines_;
    for (const auto& [kind, count] : counts_) {
      summary << QStringLiteral("%1 differences of kind %2").arg(count).arg(kind);
    }
    return summary.join(QLatin1Char('\n')).toStdString();
  }

 private:
  std::map<QString, int> counts_;
  QStringList lines_;
};

QString cellKind(CellType type) {
  switch (type) {
    case CellType::Number:
      return QStringLiteral("number");
    case CellType::Text:
      return QStringLiteral("text");
    case CellType::Boolean:
      return QStringLiteral("boolean");
    case CellType::Error:
      return QStringLiteral("error");
    case CellType::Blank:
      return QStringLiteral("blank");
  }
  return {};
}

bool sameValue(const Cell& cell, const QJsonValue& value) {
  switch (cell.type) {
    case CellType::Number: {
      const double expected = value.toString().toDouble();
      return cell.number == expected || (cell.number != cell.number && expected != expected);
    }
    case CellType::Text:
      return cell.text == value.toString();
    case CellType::Boolean:
      return int(cell.boolean) == value.toInt();
    case CellType::Error:
      return cell.errorCode == value.toInt();
    case CellType::Blank:
      return value.isNull();
  }
  return false;
}

QString place(const QString& sheet, int row, int col) {
  return QStringLiteral("%1!R%2C%3").arg(sheet).arg(row + 1).arg(col + 1);
}

void compareCells(const Sheet& sheet, const QJsonArray& expected, Differences& diff) {
  if (int(sheet.cells.size()) != expected.size()) {
    diff.add(QStringLiteral("cell count"), QStringLiteral("%1: ours %2, xlrd %3")
                                               .arg(sheet.name)
                                               .arg(sheet.cells.size())
                                               .arg(expected.size()));
  }
  std::map<std::pair<int, int>, const Cell*> ours;
  for (const Cell& cell : sheet.cells) ours[{cell.row, cell.col}] = &cell;
  for (const QJsonValue& entry : expected) {
    const QJsonArray e = entry.toArray();
    const int row = e[0].toInt(), col = e[1].toInt();
    const auto found = ours.find({row, col});
    if (found == ours.end()) {
      diff.add(QStringLiteral("missing cell"), place(sheet.name, row, col));
      continue;
    }
    const Cell& cell = *found->second;
    if (cellKind(cell.type) != e[2].toString() || !sameValue(cell, e[3])) {
      diff.add(QStringLiteral("value"),
               QStringLiteral("%1: ours %2 %3 \"%4\", xlrd %5 %6")
                   .arg(place(sheet.name, row, col), cellKind(cell.type))
                   .arg(cell.number, 0, 'g', 17)
                   .arg(cell.text, e[2].toString(), e[3].toVariant().toString()));
    }
    if (cell.xf != e[4].toInt()) {
      diff.add(QStringLiteral("cell xf"), QStringLiteral("%1: ours %2, xlrd %3")
                                              .arg(place(sheet.name, row, col))
                                              .arg(cell.xf)
                                              .arg(e[4].toInt()));
    }
  }
}

void compareLayout(const Sheet& sheet, const QJsonObject& expected, bool twoWindows,
                   Differences& diff) {
  std::set<std::vector<int>> ourMerges, theirMerges;
  for (const Range& r : sheet.merged) {
    ourMerges.insert({r.firstRow, r.lastRow + 1, r.firstCol, r.lastCol + 1});
  }
  for (const QJsonValue& m : expected[QStringLiteral("merged")].toArray()) {
    const QJsonArray a = m.toArray();
    theirMerges.insert({a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()});
  }
  if (ourMerges != theirMerges) diff.add(QStringLiteral("merged"), sheet.name);

  QJsonObject ourColumns;
  for (const ColumnInfo& info : sheet.columns) {
    for (int col = info.firstCol; col <= info.lastCol; ++col) {
      ourColumns[QString::number(col)] =
          QJsonArray{int(info.widthChars * 256 + 0.5), int(info.hidden), info.xf};
    }
  }
  const QJsonObject theirColumns = expected[QStringLiteral("columns")].toObject();
  if (ourColumns != theirColumns) {
    diff.add(QStringLiteral("columns"),
             sheet.name + QStringLiteral(": ours ") +
                 QString::fromUtf8(QJsonDocument(ourColumns).toJson(QJsonDocument::Compact)) +
                 QStringLiteral(", xlrd ") +
                 QString::fromUtf8(QJsonDocument(theirColumns).toJson(QJsonDocument::Compact)));
  }
  const QJsonValue defWidth = expected[QStringLiteral("defcolwidth")];
  if (!defWidth.isNull() && defWidth.toDouble() != sheet.defaultColumnWidth) {
    diff.add(QStringLiteral("default width"), sheet.name);
  }
  const QJsonValue standard = expected[QStringLiteral("standardwidth")];
  if (!standard.isNull() && standard.toDouble() != sheet.standardWidthChars * 256) {
    diff.add(QStringLiteral("standard width"), sheet.name);
  }
  if (sheet.visibility != expected[QStringLiteral("visibility")].toInt()) {
    diff.add(QStringLiteral("visibility"), sheet.name);
  }
  if (!twoWindows && int(sheet.tabSelected) != expected[QStringLiteral("selected")].toInt()) {
    diff.add(QStringLiteral("tab selected"), sheet.name);
  }
}

void compareSheets(const Workbook& book, const QJsonArray& expected, bool twoWindows,
                   Differences& diff) {
  // xlrd lists worksheets only; charts, macro sheets and modules are left out.
  std::vector<const Sheet*> worksheets;
  for (const Sheet& sheet : book.sheets) {
    if (sheet.type == SheetType::Worksheet) worksheets.push_back(&sheet);
  }
  if (int(worksheets.size()) != expected.size()) {
    diff.add(QStringLiteral("sheet count"),
             QStringLiteral("ours %1, xlrd %2").arg(worksheets.size()).arg(expected.size()));
    return;
  }
  for (size_t i = 0; i < worksheets.size(); ++i) {
    const QJsonObject e = expected[int(i)].toObject();
    if (worksheets[i]->name != e[QStringLiteral("name")].toString()) {
      diff.add(QStringLiteral("sheet name"), worksheets[i]->name);
    }
    compareCells(*worksheets[i], e[QStringLiteral("cells")].toArray(), diff);
    compareLayout(*worksheets[i], e, twoWindows, diff);
  }
}

// xlrd keeps a placeholder at font index 4, where the file has none; our list does not.
int xlrdFontIndex(int raw) {
  return raw > 4 ? raw - 1 : (raw == 4 ? 0 : raw);
}

void compareStyles(const Workbook& book, const QJsonObject& expected, Differences& diff) {
  QJsonArray fonts = expected[QStringLiteral("fonts")].toArray();
  if (fonts.size() > 4) fonts.removeAt(4);
  if (int(book.fonts.size()) != fonts.size()) diff.add(QStringLiteral("font count"), {});
  for (int i = 0; i < std::min<int>(fonts.size(), int(book.fonts.size())); ++i) {
    const Font& f = book.fonts[size_t(i)];
    const QJsonArray e = fonts[i].toArray();
    const QJsonArray ours{f.name,           int(f.heightPoints * 20 + 0.5),
                          f.bold,           int(f.italic),
                          int(f.strikeout), f.underline,
                          f.colorIndex,     f.escapement};
    const QJsonArray theirs{e[0], e[1], e[2].toInt() >= 700, e[3], e[4], e[5], e[6], e[7]};
    if (ours != theirs) diff.add(QStringLiteral("font"), QString::number(i));
  }
  const QJsonArray xfs = expected[QStringLiteral("xfs")].toArray();
  if (int(book.xfs.size()) != xfs.size()) diff.add(QStringLiteral("xf count"), {});
  for (int i = 0; i < std::min<int>(xfs.size(), int(book.xfs.size())); ++i) {
    const Xf& x = book.xfs[size_t(i)];
    QJsonArray e = xfs[i].toArray();
    e[0] = xlrdFontIndex(e[0].toInt());
    if (e[2].toInt()) e[3] = -1;
    const QJsonArray ours{
        x.fontIndex,   x.formatIndex, int(x.isStyle), x.parent,      x.hAlign,       x.vAlign,
        int(x.wrap),   x.rotation,    x.indent,       int(x.shrink), x.readingOrder, x.borderLeft,
        x.borderRight, x.borderTop,   x.borderBottom, x.fillPattern, x.patternColor};
    if (ours != e) diff.add(QStringLiteral("xf"), QString::number(i));
  }
  const QJsonObject formats = expected[QStringLiteral("formats")].toObject();
  for (const auto& [id, code] : book.formats) {
    if (formats[QString::number(id)].toString() != code) {
      diff.add(QStringLiteral("format"), QString::number(id));
    }
  }
  for (auto it = formats.begin(); it != formats.end(); ++it) {
    if (it.key().toInt() >= 164 && !book.formats.count(it.key().toInt())) {
      diff.add(QStringLiteral("missing format"), it.key());
    }
  }
}

class XlsCorpus : public testing::TestWithParam<std::string> {};

TEST_P(XlsCorpus, AgreesWithXlrd) {
  TABULO_NEEDS_CORPUS();
  const QString relative = QString::fromStdString(GetParam());
  const QString file = corpus(relative);
  const QJsonObject expected = xlrdDump(file);
  ASSERT_FALSE(expected.contains(QStringLiteral("error")))
      << expected[QStringLiteral("error")].toString().toStdString();
  const Workbook book = ReadXls(file);
  EXPECT_EQ(book.date1904, expected[QStringLiteral("datemode")].toInt() == 1);
  Differences diff;
  compareSheets(book, expected[QStringLiteral("sheets")].toArray(), kTwoWindows.count(relative) > 0,
                diff);
  compareStyles(book, expected, diff);
  EXPECT_TRUE(diff.empty()) << diff.report();
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, XlsCorpus, testing::ValuesIn(readableCorpusFiles()), testName);

}  // namespace
