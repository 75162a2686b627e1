// Every workbook of the corpus read by `tabulo inspect --json` agrees with an independent
// reader of the same file: openpyxl for .xlsx/.xlsm, xlrd for .xls. Damaged files are refused
// with one line naming the file.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <map>

#include "corpus_files.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;
using excel_tests::inspect;

namespace {

// Dumps every file given as {path: {"sheets": [{"name", "visible", "cells": {ref: [kind,
// value]}}], "active": name} or {"error": text}}. Kinds: n (number, dates as serials), s, b, e.
const char* const kDumpScript = R"PY(
import json, re, sys, datetime
out = {}
# openpyxl leaves Excel's _xHHHH_ escapes in its texts; Excel shows the characters.
def unescape(text):
    return re.sub(r'_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), text)
def encode_openpyxl(v, epoch):
    from openpyxl.utils.datetime import to_excel
    if isinstance(v, bool): return ['b', v]
    if isinstance(v, (int, float)): return ['n', float(v)]
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time, datetime.timedelta)):
        return ['n', float(to_excel(v, epoch))]
    return ['s', unescape(str(v))]
def via_libreoffice(path):
    # openpyxl cannot read Strict files; LibreOffice re-saves them as transitional ones.
    import subprocess, tempfile, os, openpyxl
    with tempfile.TemporaryDirectory(prefix='tabulo-strict-') as out:
        subprocess.run(['soffice', '-env:UserInstallation=file://' + out + '/profile', '--headless',
                        '--convert-to', 'xlsx', '--outdir', out, path], capture_output=True, timeout=300)
        return openpyxl.load_workbook(os.path.join(out, os.path.basename(path)), data_only=True)
def read_xlsx(path):
    import openpyxl
    wb = openpyxl.load_workbook(path, data_only=True)
    if not wb.sheetnames:
        wb = via_libreoffice(path)
    sheets = []
    for ws in wb.worksheets:
        cells = {}
        hidden = []
        for r in ws.merged_cells.ranges:
            for row in ws.iter_rows(min_row=r.min_row, max_row=r.max_row, min_col=r.min_col, max_col=r.max_col):
                hidden += [c.coordinate for c in row][1 if row[0].row == r.min_row else 0:]
        for row in ws.iter_rows():
            for c in row:
                if c.value is None or c.value == '': continue
                # openpyxl puts a hyperlink's target into an empty cell that carries it.
                if c.hyperlink is not None and c.value in (c.hyperlink.location, c.hyperlink.target): continue
                kind = encode_openpyxl(c.value, wb.epoch)
                if c.data_type == 'e': kind = ['e', str(c.value)]
                cells[c.coordinate] = kind
        sheets.append({'name': ws.title, 'visible': ws.sheet_state == 'visible', 'cells': cells,
                       'merged': hidden})
    return {'sheets': sheets, 'all': wb.sheetnames}
def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, on_demand=False)
    sheets = []
    for sh in book.sheets():
        cells = {}
        for r in range(sh.nrows):
            for c in range(sh.ncols):
                cell = sh.cell(r, c)
                ref = xlrd.cellname(r, c)
                t = cell.ctype
                if t in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK): continue
                if t == xlrd.XL_CELL_TEXT:
                    if cell.value != '': cells[ref] = ['s', cell.value]
                elif t in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE): cells[ref] = ['n', float(cell.value)]
                elif t == xlrd.XL_CELL_BOOLEAN: cells[ref] = ['b', bool(cell.value)]
                else: cells[ref] = ['e', xlrd.error_text_from_code.get(cell.value, '#N/A')]
        sheets.append({'name': sh.name, 'visible': sh.visibility == 0, 'cells': cells, 'merged': []})
    return {'sheets': sheets, 'all': book.sheet_names()}
for path in sys.argv[1:]:
    try:
        out[path] = read_xls(path) if path.lower().endswith(('.xls', '.et')) else read_xlsx(path)
    except Exception as e:
        out[path] = {'error': repr(e)}
print(json.dumps(out))
)PY";

// Workbooks in the formats before Excel 97 (BIFF2 to BIFF5): refused with a clear message.
const QStringList& older() {
  static const QStringList files = {QStringLiteral("xls/exceldatareader/as3xls_BIFF5.xls"),
                                    QStringLiteral("xls/sheetjs/1904_biff5.xls"),
                                    QStringLiteral("xls/sheetjs/number_format_biff5.xls"),
                                    QStringLiteral("xls/poi/testEXCEL_4.xls"),
                                    QStringLiteral("xls/xlrd/biff4_no_format_no_window2.xls")};
  return files;
}

const QStringList& readable() {
  static const QStringList files = [] {
    QStringList all = excel_tests::corpusWorkbooks(
        {QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("numfmt")},
        {QStringLiteral(".xlsx"), QStringLiteral(".xlsm"), QStringLiteral(".xls"),
         QStringLiteral(".et")});
    for (const QString& f : older()) all.removeAll(f);
    return testing_support::corpusFilesOrAbsent(all);
  }();
  return files;
}

// Damaged files whose workbook stream is whole: the .xls reader reads them (the damage lies in
// parts of the container it does not need), so they must open like any other.
const QStringList& readableDespiteDamage() {
  static const QStringList files = {
      QStringLiteral("xls/malformed/phpexcel_bad_cfb_dir.xls"),
      QStringLiteral(
          "xls/malformed/clusterfuzz-testcase-minimized-POIHSSFFuzzer-5285517825277952.xls")};
  return files;
}

const QStringList& refused() {
  static const QStringList files = [] {
    QStringList all = excel_tests::malformedWorkbooks() + older();
    for (const QString& f : readableDespiteDamage()) all.removeAll(f);
    return testing_support::corpusFilesOrAbsent(all);
  }();
  return files;
}

// What the independent readers say about one file. CTest runs every test in a process of its
// own, so each asks only for its own file.
QJsonObject reference(const QString& path) {
  const ProcessResult r = runPython(QString::fromUtf8(kDumpScript), {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

bool sameNumber(double a, double b) {
  return std::fabs(a - b) <= 2e-9 * std::max(1.0, std::fabs(b));
}

// Compares one cell of ours with the reference's [kind, value]; empty when they agree.
QString difference(const QJsonObject& ours, const QJsonArray& theirs) {
  const QString kind = theirs[0].toString();
  const QString type = ours[QStringLiteral("type")].toString();
  const QJsonValue value = ours[QStringLiteral("value")];
  bool same = false;
  if (kind == QLatin1String("n")) {
    same = (type == QLatin1String("number") || type == QLatin1String("date")) &&
           sameNumber(value.toDouble(), theirs[1].toDouble());
  } else if (kind == QLatin1String("b")) {
    same = type == QLatin1String("boolean") && value.toBool() == theirs[1].toBool();
  } else if (kind == QLatin1String("e")) {
    same = type == QLatin1String("error") && value.toString() == theirs[1].toString();
  } else {
    same = type == QLatin1String("text") && value.toString() == theirs[1].toString();
  }
  if (same) return {};
  return QStringLiteral("ours %1 %2, theirs %3 %4")
      .arg(type, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)),
           kind, QString::fromUtf8(QJsonDocument(theirs).toJson(QJsonDocument::Compact)));
}

class CorpusRead : public testing::TestWithParam<QString> {};

// Compares the cells of one sheet; reports at most a few differences.
void compareCells(const QString& sheet, const QJsonObject& mine, const QJsonObject& theirs) {
  std::map<QString, QJsonObject> myCells;
  for (const QJsonValue& c : mine[QStringLiteral("cells")].toArray()) {
    // A cell holding an empty text is empty to openpyxl; both sides leave such cells out.
    if (c[QStringLiteral("type")] == QLatin1String("text") &&
        c[QStringLiteral("value")].toString().isEmpty()) {
      continue;
    }
    myCells[c[QStringLiteral("ref")].toString()] = c.toObject();
  }
  // openpyxl does not show what the file keeps in the hidden cells of a merged area.
  for (const QJsonValue& ref : theirs[QStringLiteral("merged")].toArray()) {
    myCells.erase(ref.toString());
  }
  const QJsonObject cells = theirs[QStringLiteral("cells")].toObject();
  int reported = 0;
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    const auto mineIt = myCells.find(it.key());
    const QString diff = mineIt == myCells.end() ? QStringLiteral("missing")
                                                 : difference(mineIt->second, it.value().toArray());
    if (!diff.isEmpty() && reported++ < 5) {
      ADD_FAILURE() << sheet.toStdString() << "!" << it.key().toStdString() << ": "
                    << diff.toStdString();
    }
    if (mineIt != myCells.end()) myCells.erase(mineIt);
  }
  for (const auto& [ref, extra] : myCells) {
    if (reported++ < 5) {
      ADD_FAILURE() << sheet.toStdString() << "!" << ref.toStdString()
                    << ": a value the reference does not see: "
                    << extra[QStringLiteral("text")].toString().toStdString();
    }
  }
}

TEST_P(CorpusRead, ValuesAgreeWithTheIndependentReader) {
  TABULO_NEEDS_CORPUS();
  const QString path = corpus(GetParam());
  QString out;
  QString err;
  ASSERT_EQ(inspect({path, QStringLiteral("--json")}, out, err), 0) << err.toStdString();
  const QJsonObject theirs = reference(path)[path].toObject();
  if (theirs.contains(QStringLiteral("error"))) {
    GTEST_SKIP() << "read, but the reference reader cannot read it: "
                 << theirs[QStringLiteral("error")].toString().toStdString();
  }
  const QJsonObject ours = QJsonDocument::fromJson(out.toUtf8()).object();
  std::map<QString, QJsonObject> ourSheets;
  QStringList ourNames;
  for (const QJsonValue& s : ours[QStringLiteral("sheets")].toArray()) {
    ourSheets[s[QStringLiteral("name")].toString()] = s.toObject();
    ourNames << s[QStringLiteral("name")].toString();
  }
  // The reference lists its sheets in our order (it may skip kinds it does not load).
  qsizetype at = 0;
  for (const QJsonValue& name : theirs[QStringLiteral("all")].toArray()) {
    const qsizetype found = ourNames.indexOf(name.toString(), at);
    EXPECT_GE(found, at) << "sheet " << name.toString().toStdString() << " out of order";
    at = std::max(at, found);
  }
  for (const QJsonValue& sheetValue : theirs[QStringLiteral("sheets")].toArray()) {
    const QJsonObject sheet = sheetValue.toObject();
    const QString name = sheet[QStringLiteral("name")].toString();
    ASSERT_TRUE(ourSheets.count(name)) << "missing sheet " << name.toStdString();
    const QJsonObject& mine = ourSheets[name];
    EXPECT_EQ(mine[QStringLiteral("visible")].toBool(), sheet[QStringLiteral("visible")].toBool())
        << name.toStdString();
    // openpyxl loads macro and dialog sheets as if they were worksheets; we know better.
    const std::string kind = mine[QStringLiteral("kind")].toString().toStdString();
    if (kind == "macro" || kind == "dialog") continue;
    EXPECT_EQ(kind, "worksheet") << name.toStdString();
    compareCells(name, mine, sheet);
  }
}

std::string testName(const testing::TestParamInfo<QString>& info) {
  std::string name = info.param.toStdString();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRead, testing::ValuesIn(readable()), testName);

// Self-checking workbooks: a column of values under many formats beside the text a Chinese
// Excel shows for each (dataformat, read under Chinese (China)), or the text Excel showed
// (FormatKM, under English (United States)).
TEST(DisplayedText, AgreesWithWhatExcelShowed) {
  TABULO_NEEDS_CORPUS();
  struct Table {
    const char* file;
    char value;
    char expected;
    const char* locale;
  };
  const Table tables[] = {{"numfmt/easyexcel/dataformat.xlsx", 'A', 'B', "zh_CN"},
                          {"numfmt/easyexcel/dataformat.xlsx", 'E', 'F', "zh_CN"},
                          {"numfmt/easyexcel/dataformat.xls", 'A', 'B', "zh_CN"},
                          {"numfmt/easyexcel/dataformat.xls", 'E', 'F', "zh_CN"},
                          {"numfmt/poi/FormatKM.xlsx", 'B', 'C', "en_US"},
                          {"numfmt/poi/FormatKM.xlsx", 'D', 'E', "en_US"}};
  // Where the typed texts are not a Chinese Excel's: the minutes-and-seconds id 47, the date of
  // dataformat's first row, typed in the writer's own short-date style, and [DBNum1], whose
  // Chinese numerals (二〇二〇年一月一日) the typed texts leave in Western digits.
  const QRegularExpression skipped(QStringLiteral("^mmss\\.0$|^m/d/yyyy h:mm$|DBNum"));
  int compared = 0;
  for (const Table& t : tables) {
    QString out;
    QString err;
    ASSERT_EQ(inspect({corpus(QString::fromLatin1(t.file)), QStringLiteral("--json"),
                       QStringLiteral("--locale"), QString::fromLatin1(t.locale)},
                      out, err),
              0);
    std::map<QString, QJsonObject> cells;
    const QJsonObject sheet =
        QJsonDocument::fromJson(out.toUtf8())[QStringLiteral("sheets")][0].toObject();
    for (const QJsonValue& c : sheet[QStringLiteral("cells")].toArray()) {
      cells[c[QStringLiteral("ref")].toString()] = c.toObject();
    }
    for (int row = 2; row < 100; ++row) {
      const auto value = cells.find(QString(QLatin1Char(t.value)) + QString::number(row));
      const auto expected = cells.find(QString(QLatin1Char(t.expected)) + QString::number(row));
      if (value == cells.end() || expected == cells.end()) continue;
      if (skipped.match(value->second[QStringLiteral("format")].toString()).hasMatch()) continue;
      ++compared;
      // The padding of "_ " shows as a blank that the typed texts leave out.
      EXPECT_EQ(value->second[QStringLiteral("text")].toString().trimmed().toStdString(),
                expected->second[QStringLiteral("value")].toString().toStdString())
          << t.file << " row " << row << " format "
          << value->second[QStringLiteral("format")].toString().toStdString();
    }
  }
  EXPECT_GT(compared, 40);
}

// The same workbook saved by Excel as .xls and as .xlsx reads the same through both paths:
// sheets, kinds, visibility, active sheet and selection, and every cell's type, value, format
// and displayed text.
TEST(LegacyXls, ReadsLikeItsXlsxTwin) {
  TABULO_NEEDS_CORPUS();
  for (const char* name : {"1900", "1904", "merge_cells", "sheet_visibility", "RkNumber", "fn",
                           "write", "number_format_entities"}) {
    QString legacy;
    QString current;
    QString err;
    ASSERT_EQ(inspect({corpus(QStringLiteral("xls/sheetjs/%1.xls").arg(QLatin1String(name))),
                       QStringLiteral("--json")},
                      legacy, err),
              0)
        << err.toStdString();
    ASSERT_EQ(inspect({corpus(QStringLiteral("xlsx/sheetjs/%1.xlsx").arg(QLatin1String(name))),
                       QStringLiteral("--json")},
                      current, err),
              0)
        << err.toStdString();
    EXPECT_EQ(legacy.toStdString(), current.toStdString()) << name;
  }
}

class MalformedRead : public testing::TestWithParam<QString> {};

TEST_P(MalformedRead, IsRefusedWithOneLineNamingTheFile) {
  TABULO_NEEDS_CORPUS();
  const QString path = corpus(GetParam());
  QString out;
  QString err;
  const int code = inspect({path}, out, err);
  EXPECT_NE(code, 0);
  EXPECT_TRUE(err.startsWith(QLatin1String("tabulo inspect: "))) << err.toStdString();
  EXPECT_TRUE(err.contains(QFileInfo(path).fileName())) << err.toStdString();
  EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Corpus, MalformedRead, testing::ValuesIn(refused()), testName);

TEST(DamagedRead, WorkbookStreamsThatAreWholeAreRead) {
  TABULO_NEEDS_CORPUS();
  for (const QString& file : readableDespiteDamage()) {
    QString out;
    QString err;
    EXPECT_EQ(inspect({corpus(file), QStringLiteral("--json")}, out, err), 0) << err.toStdString();
    EXPECT_FALSE(
        QJsonDocument::fromJson(out.toUtf8())[QStringLiteral("sheets")].toArray().isEmpty());
  }
}

}  // namespace
