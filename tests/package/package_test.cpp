#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "docx_builder.h"
#include "package/package.h"
#include "package/zip_io.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;
using package::Package;

namespace {

// What opening the package says: a rejection of the file, naming it. Empty when it opened.
QString errorOpening(const QString& path) {
  try {
    Package::open(path);
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened) << e.what();
    EXPECT_TRUE(e.namesFile());
    return e.description();
  }
  return {};
}

QString writeBytes(const TempDir& tmp, const QString& name, const QByteArray& bytes) {
  QFile f(tmp.path(name));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return f.fileName();
}

}  // namespace

TEST(Package, UnchangedSaveKeepsEveryPartByteForByte) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  for (const QString& input :
       {corpus("docx/openxml-sdk/2007.docx"), corpus("docx/easypoi/loan.docx"),
        corpus("docx/docling/Strict.docx")}) {
    Package original = Package::open(input);
    Package edited = Package::open(input);
    edited.xml(QStringLiteral("/word/document.xml"));  // parsed, not changed
    const QString out = tmp.path(QFileInfo(input).fileName());
    edited.saveAs(out);
    Package reread = Package::open(out);
    ASSERT_EQ(original.partNames(), reread.partNames()) << input.toStdString();
    for (const QString& name : original.partNames()) {
      EXPECT_EQ(original.partBytes(name), reread.partBytes(name)) << name.toStdString();
    }
  }
}

// The same on a document of our own, with parts beside the main one, so that it runs without the
// corpus too; with the fingerprint taken when a part is parsed and when the package is saved.
TEST(Package, UnchangedSaveOfABuiltDocumentKeepsEveryPartByteForByte) {
  TempDir tmp;
  const QString input =
      Docx()
          .body(P(QStringLiteral("正文")) +
                TableGrid({QStringLiteral("a|b"), QStringLiteral("1|2")}))
          .styles(QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"a\"><w:name "
                                 "w:val=\"Normal\"/></w:style>"))
          .settings(QStringLiteral("<w:defaultTabStop w:val=\"420\"/>"))
          .save(tmp.path(QStringLiteral("in.docx")));
  Package original = Package::open(input);
  for (const bool whenSaved : {false, true}) {
    Package edited = Package::open(input);
    if (whenSaved) edited.fingerprintWhenSaved();
    edited.xml(QStringLiteral("/word/document.xml"));  // parsed, not changed
    edited.xml(QStringLiteral("/word/styles.xml"));
    const QString out = tmp.path(QStringLiteral("out.docx"));
    edited.saveAs(out);
    Package reread = Package::open(out);
    ASSERT_EQ(original.partNames(), reread.partNames());
    EXPECT_GE(original.partNames().size(), 3);
    for (const QString& name : original.partNames()) {
      EXPECT_EQ(original.partBytes(name), reread.partBytes(name))
          << name.toStdString() << (whenSaved ? " (fingerprint when saved)" : "");
    }
  }
}

TEST(Package, ChangedXmlPartIsWrittenAnew) {
  TempDir tmp;
  for (const bool whenSaved : {false, true}) {
    const QString path = Docx().body(P("old")).save(tmp.path("a.docx"));
    Package pkg = Package::open(path);
    if (whenSaved) pkg.fingerprintWhenSaved();
    pkg.xml(QStringLiteral("/word/document.xml")).select_node("//w:t").node().text().set("new");
    pkg.saveAs(path);
    const QByteArray bytes = Package::open(path).partBytes(QStringLiteral("/word/document.xml"));
    EXPECT_TRUE(bytes.contains("new")) << whenSaved;
    EXPECT_FALSE(bytes.contains("old")) << whenSaved;
  }
}

TEST(Package, PartNamesAreCaseInsensitiveAndRelationshipsResolve) {
  TABULO_NEEDS_CORPUS();
  Package pkg = Package::open(corpus("docx/mammoth/tables.docx"));
  EXPECT_TRUE(pkg.hasPart(QStringLiteral("/WORD/document.XML")));
  auto main = pkg.relationshipOfType(QString(), "officeDocument");
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->targetPart, QStringLiteral("/word/document.xml"));
  EXPECT_EQ(package::resolvePartName(QStringLiteral("/word/document.xml"),
                                     QStringLiteral("../customXml/item1.xml")),
            QStringLiteral("/customXml/item1.xml"));
}

TEST(Package, PartNamesOfABuiltDocumentAreCaseInsensitiveAndItsMainPartResolves) {
  TempDir tmp;
  Package pkg = Package::open(Docx().body(P(QStringLiteral("x"))).save(tmp.path("a.docx")));
  EXPECT_TRUE(pkg.hasPart(QStringLiteral("/WORD/document.XML")));
  EXPECT_FALSE(pkg.hasPart(QStringLiteral("/word/document2.xml")));
  auto main = pkg.relationshipOfType(QString(), "officeDocument");
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->targetPart, QStringLiteral("/word/document.xml"));
}

struct BadFile {
  const char* name;
  QByteArray bytes;
  const char* expected;
};

TEST(Package, BadFilesGetAClearErrorNamingTheFile) {
  TempDir tmp;
  const std::vector<BadFile> cases = {
      {"empty.docx", QByteArray(), "the file is empty"},
      {"text.docx", QByteArray("hello, not a zip"), "not a zip archive"},
      {"legacy.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'),
       "legacy binary Office file"},
      {"truncated.docx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'), "damaged or truncated"},
  };
  for (const BadFile& c : cases) {
    const QString message = errorOpening(writeBytes(tmp, QString::fromLatin1(c.name), c.bytes));
    EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.name))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.expected))) << message.toStdString();
  }
}

TEST(Package, BadFilesOfTheCorpusGetAClearError) {
  TABULO_NEEDS_CORPUS();
  for (const QString& bad : QDir(corpus("docx/malformed")).entryList(QDir::Files)) {
    EXPECT_FALSE(errorOpening(corpus("docx/malformed/") + bad).isEmpty()) << bad.toStdString();
  }
}

TEST(Package, EncryptedOfficeFileIsNamedAsSuch) {
  TempDir tmp;
  QByteArray cfb("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  cfb += QByteArray(100, '\0');
  for (char c : QByteArray("EncryptedPackage")) {
    cfb.append(c);
    cfb.append('\0');
  }
  EXPECT_TRUE(errorOpening(writeBytes(tmp, "secret.docx", cfb)).contains("password-protected"));
}

TEST(Package, DuplicateAndUnsafeEntryNamesAreRefused) {
  TempDir tmp;
  const auto zipOf = [](std::vector<package::ZipEntry> entries) {
    return package::writeZip(entries, QStringLiteral("t"));
  };
  const QByteArray types(
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
  EXPECT_TRUE(errorOpening(writeBytes(tmp, "dup.docx",
                                      zipOf({{QStringLiteral("[Content_Types].xml"), types},
                                             {QStringLiteral("a.xml"), "<a/>"},
                                             {QStringLiteral("A.XML"), "<a/>"}})))
                  .contains("twice"));
  EXPECT_TRUE(errorOpening(writeBytes(tmp, "up.docx",
                                      zipOf({{QStringLiteral("[Content_Types].xml"), types},
                                             {QStringLiteral("../evil.xml"), "<a/>"}})))
                  .contains("not a valid part name"));
  EXPECT_TRUE(
      errorOpening(writeBytes(tmp, "notypes.docx", zipOf({{QStringLiteral("a.xml"), "<a/>"}})))
          .contains("[Content_Types].xml"));
}

TEST(Package, ZipBombIsRefusedBeforeItIsExpanded) {
  TempDir tmp;
  // 128 MiB of zeros deflate to about 128 KiB; the declared size and ratio must stop it before
  // anything is expanded.
  const QString path = tmp.path(QStringLiteral("bomb.docx"));
  const ProcessResult made = runPython(
      QStringLiteral(
          "import sys, zipfile\n"
          "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:\n"
          "    z.writestr('[Content_Types].xml', '<Types/>')\n"
          "    z.writestr('big.bin', bytes(128 * 1024 * 1024))\n"),
      {path});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  EXPECT_TRUE(errorOpening(path).contains("absurd size")) << errorOpening(path).toStdString();
}

TEST(Package, FailedSaveLeavesTheTargetUntouched) {
  TempDir tmp;
  const QString path = Docx().body(P("keep")).save(tmp.path("a.docx"));
  const QByteArray before = [&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  Package pkg = Package::open(path);
  try {
    pkg.saveAs(tmp.path("missing-folder/a.docx"));
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::FileNotSaved);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("a.docx: cannot write: "))) << e.what();
  }
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), before);
}

TEST(Package, ARemovedPartLeavesWithItsOverrideAndItsRelationships) {
  TempDir tmp;
  Package pkg;
  pkg.setPart(QStringLiteral("/word/document.xml"), QByteArrayLiteral("<d/>"),
              QStringLiteral("application/main+xml"));
  pkg.setPart(QStringLiteral("/word/embeddings/表1.xlsx"), QByteArrayLiteral("PK"),
              QStringLiteral("application/sheet"));
  // The removed part's own relationships go with it.
  pkg.addRelationship(QStringLiteral("/word/embeddings/表1.xlsx"), QStringLiteral("x/image"),
                      QStringLiteral("/m.png"));
  const QString embed =
      pkg.addRelationship(QStringLiteral("/word/document.xml"), QStringLiteral("x/package"),
                          QStringLiteral("/word/embeddings/表1.xlsx"));
  pkg.removeRelationship(QStringLiteral("/word/document.xml"), embed);
  pkg.removePart(QStringLiteral("/word/Embeddings/表1.XLSX"));
  EXPECT_FALSE(pkg.hasPart(QStringLiteral("/word/embeddings/表1.xlsx")));
  EXPECT_FALSE(pkg.hasPart(QStringLiteral("/word/embeddings/_rels/表1.xlsx.rels")));
  EXPECT_TRUE(pkg.relationships(QStringLiteral("/word/document.xml")).empty());
  EXPECT_TRUE(pkg.hasPart(QStringLiteral("/word/document.xml")));
  const QString path = tmp.path(QStringLiteral("p.zip"));
  pkg.saveAs(path);
  Package again = Package::open(path);
  EXPECT_EQ(again.contentType(QStringLiteral("/word/embeddings/表1.xlsx")), QString());
  EXPECT_EQ(again.contentType(QStringLiteral("/word/document.xml")),
            QStringLiteral("application/main+xml"));
  EXPECT_EQ(again.partNames().size(), 3u);  // content types, the document and its relationships
}
