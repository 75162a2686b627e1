// One error contract for opening and saving files in both engines: every failure is an
// office::Rejected, FileNotOpened or FileNotSaved, whose message is what the user reads: the
// file's name, the part of its package at fault, and the problem.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

#include "docx_builder.h"
#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "office/rejected.h"
#include "office/word.h"
#include "readers.h"
#include "temp_dir.h"
#include "word/embedded_word.h"

using namespace testing_support;
namespace ow = office::word;
namespace oe = office::excel;

namespace {

// The rejection a call raises; a failed expectation when it raises none.
office::Rejected RejectionOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const office::Rejected& e) {
    return e;
  }
  ADD_FAILURE() << "no rejection";
  return office::Rejected(office::RejectCode{}, {}, {});
}

QString Write(const TempDir& tmp, const QString& name, const QByteArray& bytes) {
  QFile f(tmp.path(name));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return f.fileName();
}

// A compound file that holds an "EncryptedPackage" stream name, as a password-protected Office
// Open XML file does (enough for the package layer to tell it apart from a legacy file).
QByteArray EncryptedLooking() {
  QByteArray cfb("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  cfb += QByteArray(100, '\0');
  for (char c : QByteArray("EncryptedPackage")) {
    cfb.append(c);
    cfb.append('\0');
  }
  return cfb;
}

// A zip whose one big entry of zeros deflates to little: its declared size stops it unexpanded.
QString ZipBomb(const TempDir& tmp, const QString& name) {
  const QString path = tmp.path(name);
  const ProcessResult made = runPython(
      QStringLiteral(
          "import sys, zipfile\n"
          "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:\n"
          "    z.writestr('[Content_Types].xml', '<Types/>')\n"
          "    z.writestr('big.bin', bytes(128 * 1024 * 1024))\n"),
      {path});
  EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
  return path;
}

const char* const kBomb = "the entry \"big.bin\" declares an absurd size (134217728 bytes)";
const char* const kNoZip = "not an Office Open XML package (not a zip archive)";

struct BadFile {
  QString path;
  QString message;  // the exact description the user reads
};

}  // namespace

TEST(FileErrors, WordRefusesToOpenABadFileNamingIt) {
  TempDir tmp;
  const QString workbook = tmp.path(QStringLiteral("book.xlsx"));
  {
    const oe::ApplicationRef excel = excel::EmbeddedExcel::create();
    excel->Workbooks()->Add()->SaveAs(workbook);
  }
  QFile::copy(workbook, tmp.path(QStringLiteral("book.docx")));
  const std::vector<BadFile> cases = {
      {tmp.path(QStringLiteral("missing.docx")),
       QStringLiteral("missing.docx: cannot open: No such file or directory")},
      {Write(tmp, QStringLiteral("notes.docx"), "hello, not a zip"),
       QStringLiteral("notes.docx: ") + QLatin1String(kNoZip)},
      {tmp.path(QStringLiteral("book.docx")),
       QStringLiteral("book.docx [/xl/workbook.xml]: not a Word document (the main part is "
                      "<workbook>)")},
      {ZipBomb(tmp, QStringLiteral("bomb.docx")),
       QStringLiteral("bomb.docx: ") + QLatin1String(kBomb)},
      {Write(tmp, QStringLiteral("secret.docx"), EncryptedLooking()),
       QStringLiteral("secret.docx: the document is password-protected (encrypted); remove the "
                      "password in Word or WPS and try again")},
  };
  const ow::ApplicationRef word = word::CreateEmbeddedWord();
  for (const BadFile& c : cases) {
    const office::Rejected e = RejectionOf([&] { word->Documents()->Open(c.path); });
    EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened) << c.path.toStdString();
    EXPECT_TRUE(e.namesFile());
    EXPECT_EQ(e.description(), c.message);
  }
  EXPECT_EQ(word->Documents()->Count(), 0);
}

TEST(FileErrors, ExcelRefusesToOpenABadFileNamingIt) {
  TempDir tmp;
  const QString document = Docx().body(P("text")).save(tmp.path(QStringLiteral("report.xlsx")));
  const QString missing = tmp.path(QStringLiteral("missing.xlsx"));
  const std::vector<BadFile> cases = {
      {missing, QStringLiteral("missing.xlsx: cannot find \"%1\"").arg(missing)},
      {Write(tmp, QStringLiteral("notes.xlsx"), "hello, not a zip"),
       QStringLiteral("notes.xlsx: this is not an Excel workbook (it is neither a compound file "
                      "nor a BIFF stream)")},
      {document, QStringLiteral("report.xlsx [/word/document.xml]: not a workbook: the main part "
                                "is no SpreadsheetML")},
      {ZipBomb(tmp, QStringLiteral("bomb.xlsx")),
       QStringLiteral("bomb.xlsx: ") + QLatin1String(kBomb)},
  };
  const oe::ApplicationRef excel = excel::EmbeddedExcel::create();
  for (const BadFile& c : cases) {
    const office::Rejected e = RejectionOf([&] { excel->Workbooks()->Open(c.path); });
    EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened) << c.path.toStdString();
    EXPECT_TRUE(e.namesFile());
    EXPECT_EQ(e.description(), c.message);
  }
  EXPECT_EQ(excel->Workbooks()->Count(), 0);
}

TEST(FileErrors, ExcelRefusesAnEncryptedWorkbookNamingIt) {
  TABULO_NEEDS_CORPUS();
  const QString path =
      corpus(QStringLiteral("xlsx/malformed/agile_AES128_SHA1_CBC_pwd_password.xlsx"));
  const oe::ApplicationRef excel = excel::EmbeddedExcel::create();
  const office::Rejected e = RejectionOf([&] { excel->Workbooks()->Open(path); });
  EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened);
  EXPECT_EQ(e.description(), QStringLiteral("agile_AES128_SHA1_CBC_pwd_password.xlsx: the workbook "
                                            "is password-protected (encrypted)"));
}

TEST(FileErrors, SavingIntoAMissingFolderIsRefusedNamingTheFileAndKeepsTheDocument) {
  TempDir tmp;
  const QString into = tmp.path(QStringLiteral("missing-folder/out"));
  const ow::ApplicationRef word = word::CreateEmbeddedWord();
  const ow::DocumentRef doc =
      word->Documents()->Open(Docx().body(P("keep")).save(tmp.path(QStringLiteral("a.docx"))));
  const oe::ApplicationRef excel = excel::EmbeddedExcel::create();
  const oe::WorkbookRef book = excel->Workbooks()->Add();
  struct Save {
    std::function<void()> call;
    QString message;
  };
  const std::vector<Save> saves = {
      {[&] { doc->SaveAs(into + QStringLiteral(".docx")); },
       QStringLiteral("out.docx: cannot write: No such file or directory")},
      {[&] { book->SaveAs(into + QStringLiteral(".xlsx")); },
       QStringLiteral("out.xlsx: cannot write: No such file or directory")},
  };
  for (const Save& s : saves) {
    const office::Rejected e = RejectionOf(s.call);
    EXPECT_EQ(e.code(), office::RejectCode::FileNotSaved);
    EXPECT_TRUE(e.namesFile());
    EXPECT_EQ(e.description(), s.message);
  }
  EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("missing-folder"))));
  // The documents stay open and can still be saved where a folder exists.
  doc->SaveAs(tmp.path(QStringLiteral("b.docx")));
  book->SaveAs(tmp.path(QStringLiteral("b.xlsx")));
  EXPECT_TRUE(QFileInfo::exists(tmp.path(QStringLiteral("b.docx"))));
  EXPECT_TRUE(QFileInfo::exists(tmp.path(QStringLiteral("b.xlsx"))));
}
