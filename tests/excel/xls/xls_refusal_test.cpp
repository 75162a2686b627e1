// What the reader refuses and how it says so: older formats, encrypted workbooks, files that
// are not workbooks at all, and damage. A damaged file never crashes or hangs the reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>
#include <set>

#include "excel/xls/xls_workbook.h"
#include "office/rejected.h"
#include "temp_dir.h"
#include "xls_builder.h"

using namespace excel::xls;
using namespace xls_test;
using testing_support::corpus;

namespace {

const QString kBiff5 = QStringLiteral(
    "this is an Excel 5.0/95 (BIFF5) workbook, which is not supported; open it in Excel and save "
    "it as .xls (Excel 97-2003) or .xlsx");
const QString kBiff4 = QStringLiteral(
    "this is an Excel 4.0 (BIFF4) file, which is not supported; open it in Excel and save it as "
    ".xls (Excel 97-2003) or .xlsx");
const QString kEncrypted = QStringLiteral("the workbook is password-protected (encrypted)");

QString problemOf(const QByteArray& bytes) {
  try {
    ReadXlsBytes(bytes, QStringLiteral("t.xls"));
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened);
    EXPECT_EQ(e.description(), QStringLiteral("t.xls: ") + e.why());
    return e.why();
  }
  return QStringLiteral("(read without error)");
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

struct CorpusRefusal {
  const char* file;
  QString problem;
};

const CorpusRefusal kCorpusRefusals[] = {
    {"xls/exceldatareader/as3xls_BIFF5.xls", kBiff5},
    {"xls/sheetjs/1904_biff5.xls", kBiff5},
    {"xls/sheetjs/number_format_biff5.xls", kBiff5},
    {"xls/poi/testEXCEL_4.xls", kBiff4},
    {"xls/xlrd/biff4_no_format_no_window2.xls", kBiff4},
    {"xls/malformed/OOM_alloc2.xls", kBiff5},
    {"xls/malformed/issue_385.xls", kEncrypted},
    {"xls/malformed/password_2002_40_xor.xls", kEncrypted},
    {"xls/malformed/Test_Issue_12556_corrupt.xls",
     QStringLiteral("the compound file is damaged: an allocation table sector lies outside the "
                    "file")},
    {"xls/malformed/clusterfuzz-testcase-minimized-POIHSSFFuzzer-6322470200934400.xls",
     QStringLiteral("the compound file is damaged: the stream \"Workbook\" refers to sector 6, "
                    "which does not exist")},
    {"xls/malformed/too_small.xls",
     QStringLiteral("this is not an Excel workbook (it is neither a compound file nor a BIFF "
                    "stream)")},
};

// Damaged files whose workbook stream is whole: their damage lies in parts of the container or
// of the workbook that we do not need, so they are read (see ReadsDespiteDamageElsewhere).
const std::set<QString> kReadableDespiteDamage = {
    QStringLiteral("xls/malformed/phpexcel_bad_cfb_dir.xls"),
    QStringLiteral(
        "xls/malformed/clusterfuzz-testcase-minimized-POIHSSFFuzzer-5285517825277952.xls"),
};

TEST(XlsRefusal, CorpusFilesAreRefusedWithTheirReason) {
  TABULO_NEEDS_CORPUS();
  for (const CorpusRefusal& r : kCorpusRefusals) {
    const QString path = corpus(QString::fromLatin1(r.file));
    try {
      ReadXls(path);
      ADD_FAILURE() << r.file << " was read";
    } catch (const office::Rejected& e) {
      // Named by the file's name, as every file a user opens.
      EXPECT_EQ(e.description(), QFileInfo(path).fileName() + QStringLiteral(": ") + r.problem)
          << r.file;
    }
  }
}

TEST(XlsRefusal, EveryMalformedCorpusFileIsAccountedFor) {
  TABULO_NEEDS_CORPUS();
  std::set<QString> refused;
  for (const CorpusRefusal& r : kCorpusRefusals) refused.insert(QString::fromLatin1(r.file));
  const QDir dir(corpus(QStringLiteral("xls/malformed")));
  for (const QString& name : dir.entryList(QDir::Files)) {
    const QString relative = QStringLiteral("xls/malformed/") + name;
    EXPECT_TRUE(refused.count(relative) || kReadableDespiteDamage.count(relative))
        << relative.toStdString() << ": " << problemOf(fileBytes(dir.filePath(name))).toStdString();
  }
}

TEST(XlsRefusal, ReadsDespiteDamageElsewhere) {
  TABULO_NEEDS_CORPUS();
  // The directory's mini-stream chain runs on into the workbook's sectors; the workbook stream
  // itself is whole and ends where its size says.
  const Workbook book = ReadXls(corpus(QStringLiteral("xls/malformed/phpexcel_bad_cfb_dir.xls")));
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].name, QStringLiteral("Sayfa1"));
  ASSERT_GE(book.sheets[0].cells.size(), 30u);
  EXPECT_EQ(book.sheets[0].cells[0].text, QStringLiteral("Kategori No"));
  EXPECT_EQ(book.sheets[0].cells[3].text, QStringLiteral("Başlık"));
  EXPECT_EQ(book.sheets[0].cells[26].text, QStringLiteral("İş Ortaklığı"));
}

TEST(XlsRefusal, MissingFileNamesTheFile) {
  testing_support::TempDir tmp;
  const QString path = tmp.path(QStringLiteral("none.xls"));
  try {
    ReadXls(path);
    FAIL();
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened);
    EXPECT_EQ(e.description(),
              QStringLiteral("none.xls: cannot open the file: No such file or directory"));
  }
}

QByteArray withWorkbookStream(const QString& streamName, const QByteArray& stream) {
  return compoundFile({{streamName, stream}}).bytes;
}

QByteArray oneSheet(const QByteArray& sheetRecords, const QByteArray& globals = {}) {
  return xlsFile(standardStyles() + globals, {{QStringLiteral("S"), sheetRecords}});
}

struct Refusal {
  const char* name;
  QByteArray bytes;
  QString problem;  // the whole problem text, or its start when it ends in "..."
};

TEST(XlsRefusal, WhatIsNotABiff8WorkbookIsNamed) {
  const QByteArray biff5Bof = record(0x0809, u16(0x0500) + u16(0x0005) + u32(0));
  const QByteArray biff8Bof = record(0x0809, u16(0x0600) + u16(0x0005) + QByteArray(12, '\0'));
  const Refusal cases[] = {
      {"empty", {}, QStringLiteral("the file is empty")},
      {"zip", QByteArray("PK\x03\x04", 4) + QByteArray(100, 'z'),
       QStringLiteral("this is a zip package (such as an .xlsx workbook), not a legacy .xls "
                      "workbook")},
      {"html", "\xEF\xBB\xBF<html><table><tr><td>1</td></tr></table></html>",
       QStringLiteral("this is an HTML or XML file with an .xls name, not an Excel workbook")},
      {"text", "a,b,c\n1,2,3\n",
       QStringLiteral("this is not an Excel workbook (it is neither a compound file nor a BIFF "
                      "stream)")},
      {"raw BIFF2", record(0x0009, u16(2) + u16(0x10)),
       QString(kBiff4).replace(QStringLiteral("4.0 (BIFF4)"), QStringLiteral("2.x (BIFF2)"))},
      {"raw BIFF3", record(0x0209, u16(0) + u16(0x10)),
       QString(kBiff4).replace(QStringLiteral("4.0 (BIFF4)"), QStringLiteral("3.0 (BIFF3)"))},
      {"BIFF5 in a Book stream", withWorkbookStream(QStringLiteral("Book"), biff5Bof), kBiff5},
      {"BIFF5 in a Workbook stream", withWorkbookStream(QStringLiteral("Workbook"), biff5Bof),
       kBiff5},
      {"FILEPASS", oneSheet({}, record(0x002F, u16(1) + QByteArray(52, '\0'))), kEncrypted},
      {"encrypted xlsx",
       compoundFile({{QStringLiteral("EncryptionInfo"), QByteArray(200, '\1')},
                     {QStringLiteral("EncryptedPackage"), QByteArray(5000, '\2')}})
           .bytes,
       kEncrypted},
      {"Word document", withWorkbookStream(QStringLiteral("WordDocument"), QByteArray(600, '\0')),
       QStringLiteral("this is a Word document, not an Excel workbook")},
      {"other compound file", withWorkbookStream(QStringLiteral("Contents"), QByteArray(10, '\0')),
       QStringLiteral("this compound file holds no workbook, so it is not an Excel workbook")},
      {"unknown version",
       withWorkbookStream(QStringLiteral("Workbook"),
                          record(0x0809, u16(0x0700) + u16(5) + QByteArray(12, '\0'))),
       QStringLiteral("the workbook has an unknown BIFF version 0x0700")},
      {"sheet BOF first",
       withWorkbookStream(QStringLiteral("Workbook"),
                          record(0x0809, u16(0x0600) + u16(0x10) + QByteArray(12, '\0'))),
       QStringLiteral("the workbook is damaged: it does not begin with the workbook globals")},
      {"no BOF",
       withWorkbookStream(QStringLiteral("Workbook"), record(0x0203, QByteArray(14, '\0'))),
       QStringLiteral("the workbook is damaged: its stream does not begin with a BOF record")},
      {"globals without EOF", withWorkbookStream(QStringLiteral("Workbook"), biff8Bof),
       QStringLiteral("the workbook is damaged: it ends before its last record")},
      {"record past the end",
       withWorkbookStream(QStringLiteral("Workbook"),
                          biff8Bof + u16(0x0042) + u16(300) + u16(1200)),
       QStringLiteral("the workbook is damaged: the record at offset 20 runs past the end of the "
                      "stream")},
      {"shared string out of range", oneSheet(record(0x00FD, cellHead(0, 0) + u32(3))),
       QStringLiteral("the workbook is damaged: a cell of the sheet \"S\" refers to shared string "
                      "3, but the table holds 0")},
      {"truncated cell record", oneSheet(record(0x0203, cellHead(0, 0) + u32(0))),
       QStringLiteral("the workbook is damaged: a cell record is shorter than its contents need")},
      {"truncated string", oneSheet(record(0x0204, cellHead(0, 0) + u16(50) + u8(1) + "ab")),
       QStringLiteral("the workbook is damaged: a string record ends in the middle of its "
                      "contents")},
  };
  for (const Refusal& r : cases) EXPECT_EQ(problemOf(r.bytes), r.problem) << r.name;
}

// A workbook of two sheets whose second BOUNDSHEET says its sheet begins at `offset`.
QByteArray secondSheetAt(uint32_t offset) {
  QByteArray stream =
      workbookStream(standardStyles(), {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}});
  const QByteArray boundSheet("\x85\x00", 2);
  const qsizetype second = stream.indexOf(boundSheet, stream.indexOf(boundSheet) + 1);
  stream.replace(second + 4, 4, u32(offset));
  return withWorkbookStream(QStringLiteral("Workbook"), stream);
}

TEST(XlsRefusal, SheetsThatPointIntoEachOtherOrNowhere) {
  const QByteArray ok = withWorkbookStream(
      QStringLiteral("Workbook"),
      workbookStream(standardStyles(), {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}}));
  EXPECT_EQ(ReadXlsBytes(ok, QStringLiteral("t.xls")).sheets.size(), 2u);
  EXPECT_EQ(
      problemOf(secondSheetAt(0x7FFFFFF0)),
      QStringLiteral("the workbook is damaged: the sheet \"B\" points outside the sheet data"));
  EXPECT_EQ(
      problemOf(secondSheetAt(4)),
      QStringLiteral("the workbook is damaged: the sheet \"B\" points outside the sheet data"));
}

TEST(XlsRefusal, SubstreamsNestedWithoutEnd) {
  QByteArray nested;
  for (int i = 0; i < 40; ++i) {
    nested += record(0x0809, u16(0x0600) + u16(0x0020) + QByteArray(12, '\0'));
  }
  EXPECT_EQ(problemOf(oneSheet(nested)),
            QStringLiteral("the workbook is damaged: substreams nested too deep"));
}

// Random damage anywhere in a file: every read ends in a workbook or a refusal of the file. Run
// under the sanitizer build, this is what shows that no damage reads outside a buffer.
void survivesDamage(const QByteArray& original, int rounds, unsigned seed) {
  std::mt19937 random(seed);
  int refused = 0;
  for (int round = 0; round < rounds; ++round) {
    QByteArray bytes = original;
    const int flips = 1 + int(random() % 8);
    for (int i = 0; i < flips; ++i) {
      bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random() & 0xFF);
    }
    if (round % 10 == 0) bytes.truncate(qsizetype(random() % uint32_t(bytes.size())));
    try {
      ReadXlsBytes(bytes, QStringLiteral("t.xls"));
    } catch (const office::Rejected&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(XlsRefusal, RandomDamageEndsInAWorkbookOrAnError) {
  const QByteArray globals =
      standardStyles() +
      record(0x00FC, u32(2) + u32(2) + unicodeString(QStringLiteral("甲乙")) +
                         unicodeString("ab", 2, false)) +
      record(0x041E, u16(164) + unicodeString("0.0"));
  const QByteArray cells =
      record(0x00FD, cellHead(0, 0) + u32(1)) + record(0x027E, cellHead(1, 1) + u32(6)) +
      record(0x00BD, u16(2) + u16(0) + u16(15) + u32(6) + u16(15) + u32(10) + u16(1)) +
      record(0x00E5, u16(1) + u16(0) + u16(1) + u16(0) + u16(1));
  survivesDamage(xlsFile(globals, {{QStringLiteral("S"), cells}}), 3000, 1);
}

TEST(XlsRefusal, RandomDamageOfRealWorkbooksEndsInAWorkbookOrAnError) {
  TABULO_NEEDS_CORPUS();
  survivesDamage(fileBytes(corpus(QStringLiteral("xls/calamine/sst_continue.xls"))), 400, 2);
  survivesDamage(fileBytes(corpus(QStringLiteral("xls/poi/WithChart.xls"))), 400, 3);
}

}  // namespace
