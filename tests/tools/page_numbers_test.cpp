// Continuing page numbers: no section restarts its numbering afterwards, and each keeps its
// number format.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "readers.h"
#include "tools/page_numbers.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// The w:pgNumType attributes of each section as python-docx finds them in the saved file, "-"
// for a section without one.
const char* const kReadNumbering = R"(
import json, sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
out = []
for s in d.sections:
    n = s._sectPr.find(qn("w:pgNumType"))
    out.append("-" if n is None else " ".join(
        "%s=%s" % (k.split("}")[1], v) for k, v in sorted(n.attrib.items())))
print(json.dumps(out))
)";

}  // namespace

TEST(ContinuePageNumbers, EverySectionFollowsOnAndKeepsItsNumberFormat) {
  Docx docx;
  docx.body(P(QStringLiteral("封面"),
              QStringLiteral("<w:sectPr><w:pgNumType w:start=\"3\"/></w:sectPr>")) +
            P(QStringLiteral("目录"), QStringLiteral("<w:sectPr><w:pgNumType w:fmt=\"upperRoman\" "
                                                     "w:start=\"1\"/></w:sectPr>")) +
            P(QStringLiteral("正文")))
      .sectPr(QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                             "<w:pgNumType w:fmt=\"decimal\" w:start=\"1\" w:chapStyle=\"1\"/>"
                             "</w:sectPr>"));
  auto w = Open(docx);
  const ow::SectionsRef sections = w->doc->Sections();
  ASSERT_EQ(sections->Count(), 3);
  EXPECT_TRUE(sections->Item(2)->Footers(1)->PageNumbers()->RestartNumberingAtSection());

  tools::ContinuePageNumbers(*w->app);

  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(sections->Item(i)->Footers(1)->PageNumbers()->RestartNumberingAtSection()) << i;
  }
  EXPECT_EQ(w->count("//w:pgNumType[@w:start]"), 0u);
  const ProcessResult r =
      runPython(QString::fromUtf8(kReadNumbering), {w->tmp.path(QStringLiteral("out.docx"))});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).array(),
            (QJsonArray{QStringLiteral("-"), QStringLiteral("fmt=upperRoman"),
                        QStringLiteral("chapStyle=1 fmt=decimal")}));
}
