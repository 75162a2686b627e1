// Real documents with the containers Word writes around runs (ruby, smart tags, custom XML,
// simple fields, content controls, bidi wrappers, tracked moves): the engine reads the text of
// each such paragraph as LibreOffice's text export shows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstring>
#include <memory>

#include "readers.h"
#include "temp_dir.h"
#include "word/docx_document.h"
#include "word/paragraph_text.h"

using namespace testing_support;

namespace {

const char* const kDocuments[] = {
    "docx/poi/stress019.docx",                                // ruby
    "docx/tika/testWORD_2006ml.docx",                         // tracked moves, content controls
    "docx/poi/form_footnotes.docx",                           // nested smart tags
    "docx/poi/drawing.docx",                                  // smart tags
    "docx/openxml-sdk/A4.docx",                               // Chinese date smart tags
    "docx/openxml-sdk/2007.docx",                             // smart tags
    "docx/openxml-sdk/complex2005_12rtm.docx",                // smart tags, simple fields
    "docx/openxml-sdk/2003_Consumer_Confidence_Report.docx",  // smart tags
    "docx/poi/FldSimple.docx",                                // a simple field
};

bool HasDescendant(pugi::xml_node n, const char* const* names) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    for (const char* const* name = names; *name; ++name) {
      if (std::strcmp(c.name(), *name) == 0) return true;
    }
    if (HasDescendant(c, names)) return true;
  }
  return false;
}

// Paragraphs whose text is read through one of the containers.
bool ThroughContainers(pugi::xml_node p) {
  static const char* const kContainers[] = {"w:ruby",      "w:smartTag", "w:customXml",
                                            "w:fldSimple", "w:dir",      "w:bdo",
                                            "w:moveTo",    "w:sdt",      nullptr};
  return HasDescendant(p, kContainers);
}

// What LibreOffice's text export shows differently from Word's text, by design: tracked
// deletions and move sources (shown as text), equations (left out), objects and note marks (no
// character), complex fields (recomputed).
bool Comparable(pugi::xml_node p, const QString& text) {
  static const char* const kOther[] = {"w:del",
                                       "w:moveFrom",
                                       "m:oMath",
                                       "w:fldChar",
                                       "w:drawing",
                                       "w:pict",
                                       "w:object",
                                       "mc:AlternateContent",
                                       "w:footnoteReference",
                                       "w:endnoteReference",
                                       nullptr};
  if (HasDescendant(p, kOther)) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return false;
  }
  return !text.trimmed().isEmpty();
}

QStringList LibreOfficeLines(const QString& txt) {
  QFile file(txt);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString all = QString::fromUtf8(file.readAll());
  if (all.startsWith(QChar(0xFEFF))) all.remove(0, 1);
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return all.split(QLatin1Char('\n'));
}

}  // namespace

TEST(WordShownTextCorpus, ParagraphsThroughContainersReadAsLibreOfficeShowsThem) {
  TABULO_NEEDS_CORPUS();
  QStringList files;
  for (const char* d : kDocuments) files << corpus(QString::fromLatin1(d));
  TempDir tmp;
  const QString outDir = tmp.path(QStringLiteral("lo"));
  int compared = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString txt = libreOfficeConvert(file, QStringLiteral("txt:Text (encoded):UTF8"), outDir);
    ASSERT_FALSE(txt.isEmpty());
    QSet<QString> lines;
    for (const QString& line : LibreOfficeLines(txt)) lines.insert(line.trimmed());
    const std::unique_ptr<word::DocxDocument> doc = word::DocxDocument::Open(file);
    const word::StoryIndex& index = doc->index();
    for (const word::ParagraphInfo& info : index.paragraphs()) {
      if (!ThroughContainers(info.p)) continue;
      const QString text = index.text().mid(info.start, info.markPos - info.start);
      if (!Comparable(info.p, text)) continue;
      ++compared;
      EXPECT_TRUE(lines.contains(text.trimmed()))
          << "paragraph text not shown by LibreOffice: " << text.toStdString();
    }
  }
  EXPECT_GT(compared, 100);
}

// Word's final view of the tracked move in this document: the moved paragraph stands once, at
// its destination; the place it came from is gone (LibreOffice shows both).
TEST(WordShownTextCorpus, TrackedMoveReadsOnceAtItsDestination) {
  TABULO_NEEDS_CORPUS();
  const QString file = corpus(QStringLiteral("docx/tika/testWORD_2006ml.docx"));
  const std::unique_ptr<word::DocxDocument> doc = word::DocxDocument::Open(file);
  const QString text = doc->index().text();
  EXPECT_EQ(text.count(QStringLiteral("Second paragraph here")), 1);
  const qsizetype at = text.indexOf(QStringLiteral("Second paragraph here"));
  EXPECT_LT(at, text.indexOf(QStringLiteral("First paragraph there")));
  // Where it came from, its paragraph is gone: only the empty paragraph that follows stands
  // before the content control.
  EXPECT_TRUE(text.contains(QStringLiteral("First paragraph there\r\rRich text content control")));
}

// The bases of the ruby in this Japanese report are read, their phonetic guides ("ふり" over
// 担当者, "がな" over 氏名) are not: the kana stand only where the text has them, as LibreOffice
// shows it too: "（ふりがな）氏名" twice, and "がなされている" once.
TEST(WordShownTextCorpus, RubyBasesAreReadWithoutTheirGuides) {
  TABULO_NEEDS_CORPUS();
  const QString file = corpus(QStringLiteral("docx/poi/stress019.docx"));
  const std::unique_ptr<word::DocxDocument> doc = word::DocxDocument::Open(file);
  const QString text = doc->index().text();
  EXPECT_TRUE(text.contains(QStringLiteral("\r担当者\a")));
  EXPECT_EQ(text.count(QStringLiteral("ふり")), 2);
  EXPECT_EQ(text.count(QStringLiteral("がな")), 3);
  EXPECT_EQ(text.count(QStringLiteral("（ふりがな）氏名")), 2);
}
