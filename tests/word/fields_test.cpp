// Document.Fields: which fields of the main text it lists, and what Field.Unlink leaves.
#include <gtest/gtest.h>

#include "office/rejected.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

const char* const kBegin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
const char* const kSeparate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
const char* const kEnd = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";

QString Code(const char* code) {
  return QStringLiteral("<w:r><w:instrText xml:space=\"preserve\"> %1 </w:instrText></w:r>")
      .arg(QLatin1String(code));
}

QString R(const QString& text) {
  return QStringLiteral("<w:r><w:t>%1</w:t></w:r>").arg(text);
}

}  // namespace

TEST(Fields, NestedFieldsAreListedAfterTheirParentAndGoWithIt) {
  // A REF field nested in the result of an IF field, then a simple PAGE field.
  const QString body = QStringLiteral("<w:p>") + kBegin + Code("IF 1 = 1 \"a\"") + kSeparate +
                       R(QStringLiteral("甲")) + kBegin + Code("REF x") + kSeparate +
                       R(QStringLiteral("乙")) + kEnd + kEnd +
                       QStringLiteral("<w:fldSimple w:instr=\" PAGE \">") + R(QStringLiteral("3")) +
                       QStringLiteral("</w:fldSimple></w:p>");
  auto w = OpenBody(body);
  const ow::FieldsRef fields = w->doc->Fields();
  EXPECT_EQ(fields->Count(), 3);
  const QString before = w->doc->Content()->Text();
  fields->Item(1)->Unlink();
  EXPECT_EQ(fields->Count(), 1);  // the collection is live: the nested field went too
  EXPECT_EQ(w->doc->Content()->Text(), before);
  fields->Item(1)->Unlink();
  EXPECT_EQ(fields->Count(), 0);
  EXPECT_EQ(w->doc->Content()->Text(), QStringLiteral("甲乙3\r"));
  EXPECT_EQ(w->count("//w:fldChar|//w:instrText|//w:fldSimple"), 0u);
  EXPECT_EQ(w->count("//w:r[w:t]"), 3u);
  EXPECT_EQ(w->count("//w:r[not(w:t)]"), 0u);  // no empty runs are left behind
}

TEST(Fields, AFieldAlreadyUnlinkedOrBeyondTheCountIsRejected) {
  auto w = OpenBody(QStringLiteral("<w:p>") + kBegin + Code("PAGE") + kSeparate + R("1") + kEnd +
                    QStringLiteral("</w:p>"));
  const ow::FieldsRef fields = w->doc->Fields();
  EXPECT_THROW(fields->Item(2), office::Rejected);
  const ow::FieldRef field = fields->Item(1);
  field->Unlink();
  EXPECT_THROW(field->Unlink(), office::Rejected);
  EXPECT_THROW(fields->Item(1), office::Rejected);
}
