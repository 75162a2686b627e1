// Deleting the section breaks of a document: one section is left, with every section's text and
// the properties of the last section, as Word's replace-all of "^b" leaves it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "readers.h"
#include "tools/section_breaks.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// A section break ending a portrait section with its own footer and page numbering.
const QString kBreak = QStringLiteral(
    "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdMissing\"/>"
    "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgNumType w:start=\"5\"/></w:sectPr>");

// The last section: landscape, with margins of its own.
const QString kLastSection = QStringLiteral(
    "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
    "<w:pgMar w:top=\"1000\" w:right=\"1100\" w:bottom=\"1200\" w:left=\"1300\" w:header=\"851\" "
    "w:footer=\"992\" w:gutter=\"0\"/></w:sectPr>");

std::unique_ptr<Opened> OpenSections(const QString& body) {
  Docx docx;
  docx.body(body).sectPr(kLastSection);
  return Open(docx);
}

// What python-docx reads from the saved file: the sections with their orientation and left
// margin, and the paragraphs' texts.
const char* const kReadSections = R"(
import json, sys, docx
d = docx.Document(sys.argv[1])
print(json.dumps({
    "sections": [[int(s.orientation), s.left_margin.twips] for s in d.sections],
    "paragraphs": [p.text for p in d.paragraphs],
}))
)";

QJsonObject ReadBack(const QString& path) {
  const ProcessResult r = runPython(QString::fromUtf8(kReadSections), {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

}  // namespace

TEST(DeleteSectionBreaks, ThreeSectionsBecomeTheLastOneWithEveryText) {
  // Wherever the selection stands, the replace-all wraps round and takes every break.
  struct Case {
    const char* what;
    long selection;
  };
  for (const Case& c : {Case{"selection at the start", 0}, Case{"selection in the last", 5}}) {
    SCOPED_TRACE(c.what);
    auto w = OpenSections(P(QStringLiteral("第一节"), kBreak) +
                          P(QStringLiteral("第二节"), kBreak) + P(QStringLiteral("第三节")));
    ASSERT_EQ(w->doc->Sections()->Count(), 3);
    w->doc->Range(c.selection, c.selection)->Select();

    tools::DeleteSectionBreaks(*w->app);

    EXPECT_EQ(w->doc->Sections()->Count(), 1);
    EXPECT_EQ(w->doc->Content()->Text(), QStringLiteral("第一节\r第二节\r第三节\r"));
    EXPECT_EQ(w->count("//w:sectPr"), 1u);
    EXPECT_EQ(w->count("//w:footerReference"), 0u);
    EXPECT_EQ(w->count("//w:pgNumType"), 0u);
    EXPECT_EQ(w->at("/w:document/w:body/w:sectPr/w:pgMar/@w:left"), "1300");
    const QJsonObject read = ReadBack(w->tmp.path(QStringLiteral("out.docx")));
    EXPECT_EQ(read["sections"].toArray(), (QJsonArray{QJsonArray{1, 1300}}));
    EXPECT_EQ(
        read["paragraphs"].toArray(),
        (QJsonArray{QStringLiteral("第一节"), QStringLiteral("第二节"), QStringLiteral("第三节")}));
  }
}

TEST(DeleteSectionBreaks, PageBreaksAndEmptyBreakParagraphsStay) {
  // A manual page break shows the same character as a section break but is not one; an empty
  // paragraph that only carried a break stays as an empty paragraph, so nothing else moves.
  const QString pageBreak = QStringLiteral(
      "<w:p><w:r><w:t>前</w:t></w:r><w:r><w:br w:type=\"page\"/></w:r><w:r><w:t>后</w:t></w:r>"
      "</w:p>");
  auto w = OpenSections(pageBreak + P(QString(), kBreak) + P(QStringLiteral("末")));
  tools::DeleteSectionBreaks(*w->app);
  EXPECT_EQ(w->doc->Content()->Text(), QStringLiteral("前\f后\r\r末\r"));
  EXPECT_EQ(w->doc->Sections()->Count(), 1);
  EXPECT_EQ(w->count("//w:br[@w:type='page']"), 1u);
  EXPECT_EQ(w->count("//w:body/w:p"), 3u);
}

TEST(DeleteSectionBreaks, ADocumentWithoutBreaksIsLeftAsItWas) {
  auto w = OpenSections(P(QStringLiteral("只有一节")));
  tools::DeleteSectionBreaks(*w->app);
  EXPECT_EQ(w->doc->Sections()->Count(), 1);
  EXPECT_TRUE(w->doc->Saved());
}
