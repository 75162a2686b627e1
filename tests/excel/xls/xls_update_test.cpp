// Saving a .xls that was opened from a .xls: every workbook of the corpus is opened and saved
// untouched, which keeps every record of its workbook stream but the stream offsets that move;
// and opened, edited in one cell, given a new sheet and saved, which xlrd reads back with every
// other cell as it was. Streams other than the workbook's are copied byte for byte.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

#include "excel/embedded_excel.h"
#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_file.h"
#include "excel/xls/xls_workbook.h"
#include "office/excel.h"
#include "office/rejected.h"
#include "readers.h"
#include "temp_dir.h"

using namespace office::excel;
using excel::xls::CompoundFile;
using excel::xls::CompoundNode;
using testing_support::corpus;
using testing_support::TempDir;

namespace {

// Files that are not BIFF8 workbooks or that no reader opens (see xls_corpus_test.cpp).
const std::set<QString> kUnreadable = {
    QStringLiteral("xls/exceldatareader/as3xls_BIFF5.xls"),
    QStringLiteral("xls/sheetjs/1904_biff5.xls"),
    QStringLiteral("xls/sheetjs/number_format_biff5.xls"),
    QStringLiteral("xls/poi/testEXCEL_4.xls"),
    QStringLiteral("xls/xlrd/biff4_no_format_no_window2.xls"),
};

std::vector<std::string> corpusWorkbooks() {
  if (!testing_support::corpusPresent()) return {testing_support::kCorpusAbsent.toStdString()};
  std::vector<std::string> files;
  const QString root = corpus(QString());
  for (const QString& folder : {QStringLiteral("xls"), QStringLiteral("numfmt")}) {
    QDirIterator it(root + folder, {QStringLiteral("*.xls")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString relative = it.next().mid(root.size());
      if (relative.startsWith(QStringLiteral("xls/malformed/")) || kUnreadable.count(relative)) {
        continue;
      }
      files.push_back(relative.toStdString());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// A record with the stream offsets it holds blanked out: BOUNDSHEET's sheet position, INDEX's
// positions of DEFCOLWIDTH and DBCELL, EXTSST's string positions.
struct Rec {
  uint16_t id;
  QByteArray body;
  bool operator==(const Rec& o) const { return id == o.id && body == o.body; }
};

Rec normalized(uint16_t id, QByteArray body) {
  if (id == 0x0085 && body.size() >= 4) body.replace(0, 4, QByteArray(4, '\0'));
  if (id == 0x020B && body.size() >= 16) body.replace(12, body.size() - 12, QByteArray());
  if (id == 0x00FF) {
    for (qsizetype at = 2; at + 8 <= body.size(); at += 8) body.replace(at, 4, QByteArray(4, '\0'));
  }
  return {id, body};
}

// The records of the globals and of every sheet's substream, in stream order.
std::vector<Rec> recordsOf(const QByteArray& stream) {
  std::vector<Rec> out;
  std::vector<uint32_t> starts;
  const auto* p = reinterpret_cast<const uint8_t*>(stream.constData());
  auto walk = [&](uint32_t pos, bool globals) {
    int depth = 0;
    while (pos + 4 <= uint32_t(stream.size())) {
      const uint16_t id = excel::xls::le16(p + pos);
      const uint16_t size = excel::xls::le16(p + pos + 2);
      const QByteArray body = stream.mid(pos + 4, size);
      if (globals && id == 0x0085) starts.push_back(excel::xls::le32(p + pos + 4));
      out.push_back(normalized(id, body));
      pos += 4 + size;
      if (id == 0x0809) ++depth;
      if (id == 0x000A && --depth <= 0) break;
    }
  };
  walk(0, true);
  std::sort(starts.begin(), starts.end());
  for (uint32_t s : starts) {
    if (s + 4 <= uint32_t(stream.size()) && excel::xls::le16(p + s) == 0x0809) walk(s, false);
  }
  return out;
}

void collect(const CompoundNode& node, const QString& prefix, std::map<QString, QByteArray>& out) {
  for (const CompoundNode& c : node.children) {
    const QString path = prefix + QLatin1Char('/') + c.name;
    if (c.storage) {
      collect(c, path, out);
      out[path + QStringLiteral("/")] = c.clsid;
    } else {
      out[path] = c.data;
    }
  }
}

// Every stream but the workbook's, by path.
std::map<QString, QByteArray> otherStreams(const QByteArray& file) {
  CompoundFile container(file);
  std::map<QString, QByteArray> streams;
  collect(container.readTree(), QString(), streams);
  streams.erase(QStringLiteral("/Workbook"));
  return streams;
}

QJsonObject xlrdDump(const QString& file) {
  const testing_support::ProcessResult r = testing_support::run(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(TABULO_SOURCE_DIR "/tests/excel/xls/xlrd_dump.py"), file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

class XlsInPlace : public ::testing::TestWithParam<std::string> {};

TEST_P(XlsInPlace, UntouchedSaveKeepsEveryRecord) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const QString source = corpus(QString::fromStdString(GetParam()));
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Open(source);
  const QString saved = tmp.path(QStringLiteral("untouched.xls"));
  book->SaveAs(saved);

  const QByteArray before = readAll(source), after = readAll(saved);
  CompoundFile a(before), b(after);
  const std::vector<Rec> was = recordsOf(*a.readRootStream(QStringLiteral("Workbook")));
  const std::vector<Rec> is = recordsOf(*b.readRootStream(QStringLiteral("Workbook")));
  ASSERT_EQ(was.size(), is.size());
  for (size_t i = 0; i < was.size(); ++i) {
    ASSERT_TRUE(was[i] == is[i]) << "record " << i << " (type 0x" << std::hex << was[i].id
                                 << ") differs";
  }
  EXPECT_EQ(otherStreams(before), otherStreams(after));
}

TEST_P(XlsInPlace, EditedCellAndAddedSheetKeepEverythingElse) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const QString source = corpus(QString::fromStdString(GetParam()));
  const QString path = tmp.path(QStringLiteral("edited.xls"));
  ASSERT_TRUE(QFile::copy(source, path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

  // The cell to edit: the first constant of the first worksheet that has one.
  const excel::xls::Workbook read = excel::xls::ReadXls(path);
  int sheetIndex = -1, row = 0, col = 0;
  for (size_t s = 0; s < read.sheets.size() && sheetIndex < 0; ++s) {
    if (read.sheets[s].type != excel::xls::SheetType::Worksheet) continue;
    for (const excel::xls::Cell& c : read.sheets[s].cells) {
      if (!c.isFormula &&
          (c.type == excel::xls::CellType::Number || c.type == excel::xls::CellType::Text)) {
        sheetIndex = int(s);
        row = c.row;
        col = c.col;
        break;
      }
    }
  }
  if (sheetIndex < 0) GTEST_SKIP() << "no constant cell to edit";
  const QJsonObject original = xlrdDump(path);

  const ApplicationRef excel = excel::EmbeddedExcel::create();
  const WorkbookRef book = excel->Workbooks()->Open(path);
  const WorksheetRef sheet = book->Sheets()->Item(sheetIndex + 1);
  const QString edited = QStringLiteral("已编辑 edited");
  sheet->Cells(row + 1, col + 1)->SetValue(edited);
  const WorksheetRef added = book->Sheets()->Add();
  added->Cells(1, 1)->SetValue(99);
  const QString addedName = added->Name();
  book->Save();

  EXPECT_EQ(otherStreams(readAll(source)), otherStreams(readAll(path)));
  const QJsonObject now = xlrdDump(path);
  if (original.contains(QStringLiteral("error"))) {
    GTEST_SKIP() << "xlrd cannot read the original: "
                 << original[QStringLiteral("error")].toString().toStdString();
  }
  ASSERT_FALSE(now.contains(QStringLiteral("error")))
      << now[QStringLiteral("error")].toString().toStdString();
  std::map<QString, QJsonObject> sheets;
  for (const QJsonValue& s : now[QStringLiteral("sheets")].toArray()) {
    sheets[s.toObject()[QStringLiteral("name")].toString()] = s.toObject();
  }
  const QJsonArray before = original[QStringLiteral("sheets")].toArray();
  ASSERT_EQ(sheets.size(), size_t(before.size()) + 1);
  const QString editedSheet = read.sheets[size_t(sheetIndex)].name;
  for (const QJsonValue& v : before) {
    const QJsonObject was = v.toObject();
    const QString name = was[QStringLiteral("name")].toString();
    ASSERT_TRUE(sheets.count(name)) << name.toStdString();
    const QJsonArray cellsBefore = was[QStringLiteral("cells")].toArray();
    const QJsonArray cellsNow = sheets[name][QStringLiteral("cells")].toArray();
    ASSERT_EQ(cellsBefore.size(), cellsNow.size()) << name.toStdString();
    for (qsizetype i = 0; i < cellsBefore.size(); ++i) {
      const QJsonArray c = cellsBefore[i].toArray();
      if (name == editedSheet && c[0].toInt() == row && c[1].toInt() == col) {
        const QJsonArray e = cellsNow[i].toArray();
        EXPECT_EQ(e[2].toString(), QStringLiteral("text"));
        EXPECT_EQ(e[3].toString(), edited);
        EXPECT_EQ(e[4], c[4]);  // the cell keeps its format
        continue;
      }
      EXPECT_EQ(cellsNow[i], c) << name.toStdString();
    }
    EXPECT_EQ(sheets[name][QStringLiteral("merged")], was[QStringLiteral("merged")]);
    EXPECT_EQ(sheets[name][QStringLiteral("columns")], was[QStringLiteral("columns")]);
  }
  const QJsonArray addedCells = sheets[addedName][QStringLiteral("cells")].toArray();
  ASSERT_EQ(addedCells.size(), 1);
  EXPECT_EQ(addedCells[0].toArray()[3].toString(), QStringLiteral("99.0"));
}

// A .xls of our own, reopened and edited the way the operations edit: values, a bold font, a
// new number format and a fitted column width, then saved in place. xlrd and LibreOffice read
// the edits; the cells not edited keep their formats.
TEST(XlsInPlaceEdits, FormatsAndWidthsReachTheFile) {
  TempDir tmp;
  const QString path = tmp.path(QStringLiteral("scheme.xls"));
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  {
    const WorkbookRef book = excel->Workbooks()->Add();
    const WorksheetRef sheet = book->Sheets()->Item(1);
    sheet->Range(QStringLiteral("A1"))->SetValue(QStringLiteral("名称"));
    sheet->Range(QStringLiteral("B1"))->SetValue(2.5);
    sheet->Range(QStringLiteral("B1"))->SetNumberFormat(QStringLiteral("0.00"));
    sheet->Range(QStringLiteral("B2"))->SetValue(7);
    book->SaveAs(path);
    book->Close(false);
  }
  const WorkbookRef book = excel->Workbooks()->Open(path);
  const WorksheetRef sheet = book->Sheets()->Item(1);
  sheet->Range(QStringLiteral("A2"))
      ->SetValue(QStringLiteral("一个相当长的项目名称，需要更宽的列"));
  sheet->Range(QStringLiteral("A2"))->Font()->SetBold(true);
  sheet->Range(QStringLiteral("B2"))->SetNumberFormat(QStringLiteral("#,##0.000\"元\""));
  sheet->Range(QStringLiteral("C3"))->SetValue(QVariant::fromValue<qint16>(32767));
  sheet->Columns(QStringLiteral("A"))->AutoFit();
  book->Save();

  const QJsonObject dump = xlrdDump(path);
  ASSERT_FALSE(dump.contains(QStringLiteral("error")));
  const QJsonArray xfs = dump[QStringLiteral("xfs")].toArray();
  const QJsonArray fonts = dump[QStringLiteral("fonts")].toArray();
  const QJsonObject formats = dump[QStringLiteral("formats")].toObject();
  const QJsonObject first = dump[QStringLiteral("sheets")].toArray()[0].toObject();
  std::map<std::pair<int, int>, QJsonArray> cells;
  for (const QJsonValue& v : first[QStringLiteral("cells")].toArray()) {
    cells[{v.toArray()[0].toInt(), v.toArray()[1].toInt()}] = v.toArray();
  }
  const auto at = [&](int r, int c) { return cells[std::make_pair(r, c)]; };
  const auto formatOf = [&](int r, int c) {
    const int key = xfs[at(r, c)[4].toInt()].toArray()[1].toInt();
    return formats[QString::number(key)].toString();
  };
  const auto boldAt = [&](int r, int c) {
    const int font = xfs[at(r, c)[4].toInt()].toArray()[0].toInt();
    return fonts[font].toArray()[2].toInt() >= 700;
  };
  EXPECT_EQ(at(1, 0)[3].toString(), QStringLiteral("一个相当长的项目名称，需要更宽的列"));
  EXPECT_TRUE(boldAt(1, 0));
  EXPECT_FALSE(boldAt(0, 0));
  EXPECT_EQ(formatOf(0, 1), QStringLiteral("0.00"));
  EXPECT_EQ(formatOf(1, 1), QStringLiteral("#,##0.000\"元\""));
  EXPECT_EQ(at(2, 2)[3].toString(), QStringLiteral("32767.0"));
  const QJsonArray width =
      first[QStringLiteral("columns")].toObject()[QStringLiteral("0")].toArray();
  ASSERT_FALSE(width.isEmpty());
  EXPECT_GT(width[0].toInt(), 20 * 256);

  // Comma-separated, quoted, UTF-8.
  const QString csv = testing_support::libreOfficeConvert(
      path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
      tmp.path(QStringLiteral("lo")));
  ASSERT_FALSE(csv.isEmpty());
  const QString text = QString::fromUtf8(readAll(csv));
  EXPECT_TRUE(text.contains(QStringLiteral("一个相当长的项目名称"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("32767"))) << text.toStdString();
}

// Precision as displayed is a setting of the workbook that a .xls keeps (its PRECISION record):
// it survives a new .xls, and turning it off in a reopened one reaches the file.
TEST(XlsInPlaceEdits, PrecisionAsDisplayedIsKept) {
  TempDir tmp;
  const QString path = tmp.path(QStringLiteral("precision.xls"));
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  {
    const WorkbookRef book = excel->Workbooks()->Add();
    book->Sheets()->Item(1)->Range(QStringLiteral("A1"))->SetValue(1.005);
    book->SetPrecisionAsDisplayed(true);
    book->SaveAs(path);
    book->Close(false);
  }
  {
    const WorkbookRef book = excel->Workbooks()->Open(path);
    EXPECT_TRUE(book->PrecisionAsDisplayed());
    book->SetPrecisionAsDisplayed(false);
    book->Save();
    book->Close(false);
  }
  EXPECT_FALSE(excel->Workbooks()->Open(path)->PrecisionAsDisplayed());
}

INSTANTIATE_TEST_SUITE_P(Corpus, XlsInPlace, ::testing::ValuesIn(corpusWorkbooks()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           for (char& ch : name) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
