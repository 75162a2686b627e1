// Headers and footers: the story each section shows (its own, or the previous section's), the
// Range over it, writing borders to its paragraphs, and what is left untouched in the file.
#include <gtest/gtest.h>

#include <QByteArray>

#include "office/rejected.h"
#include "package/package.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// Word's "header" style with the usual rule under it, and a centred paragraph of its own.
const QString kHeaderStyle = QStringLiteral(
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name w:val=\"Normal\"/>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"a3\"><w:name w:val=\"header\"/>"
    "<w:basedOn w:val=\"a\"/><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"1\" "
    "w:color=\"auto\"/></w:pBdr><w:jc w:val=\"center\"/></w:pPr></w:style>");

// Section properties with the given references (inner XML), on an A4 page.
QString Sect(const QString& references) {
  return QStringLiteral("<w:sectPr>") + references +
         QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
}

QString HeaderRef(const char* id, const char* type = "default") {
  return QStringLiteral("<w:headerReference w:type=\"%1\" r:id=\"%2\"/>")
      .arg(QLatin1String(type), QLatin1String(id));
}

QString FooterRef(const char* id) {
  return QStringLiteral("<w:footerReference w:type=\"default\" r:id=\"%1\"/>")
      .arg(QLatin1String(id));
}

// A paragraph of the header style.
QString HeaderP(const QString& text, const QString& morePPr = {}) {
  return P(text, QStringLiteral("<w:pStyle w:val=\"a3\"/>") + morePPr);
}

// Saves the document and returns the bytes of one part of the saved file ("" when missing).
QByteArray SavedPart(Opened& w, const QString& part) {
  const QString out = w.tmp.path(QStringLiteral("out.docx"));
  w.doc->SaveAs(out);
  package::Package saved = package::Package::open(out);
  return saved.hasPart(part) ? saved.partBytes(part) : QByteArray();
}

ow::RangeRef HeaderOf(Opened& w, int section) {
  return w.doc->Sections()->Item(section)->Headers(ow::wdHeaderFooterPrimary)->Range();
}

}  // namespace

TEST(WordHeaderFooter, RangeCoversTheWholeStoryFromPositionZero) {
  Docx docx;
  docx.body(P(QStringLiteral("正文")))
      .sectPr(Sect(HeaderRef("rIdH") + FooterRef("rIdF")))
      .header(QStringLiteral("rIdH"),
              HeaderP(QStringLiteral("页眉")) + Table({"a|b"}) + P(QString()))
      .footer(QStringLiteral("rIdF"), P(QStringLiteral("第1页")));
  auto w = Open(docx);
  const ow::RangeRef header = HeaderOf(*w, 1);
  EXPECT_EQ(header->Start(), 0);
  EXPECT_EQ(header->End(), 9);  // 页眉 ¶, a and b with their cell marks, the row mark, ¶
  EXPECT_EQ(header->Text(), QStringLiteral("页眉\ra\r\ab\r\a\r\a\r"));
  const ow::RangeRef footer = w->doc->Sections()->Item(1)->Footers(1)->Range();
  EXPECT_EQ(footer->Text(), QStringLiteral("第1页\r"));
  EXPECT_EQ(footer->End(), 4);
  // The main story keeps its own positions.
  EXPECT_EQ(w->doc->Content()->Text(), QStringLiteral("正文\r"));
}

TEST(WordHeaderFooter, ParagraphFormatCoversEveryParagraphOfTheStoryTablesIncluded) {
  Docx docx;
  docx.body(P(QStringLiteral("正文")))
      .sectPr(Sect(HeaderRef("rIdH")))
      .header(QStringLiteral("rIdH"), P(QStringLiteral("页眉")) + Table({"a|b"}) + P(QString()));
  auto w = Open(docx);
  const ow::ParagraphFormatRef format = HeaderOf(*w, 1)->ParagraphFormat();
  EXPECT_EQ(format->Alignment(), ow::wdAlignParagraphLeft);
  format->SetAlignment(ow::wdAlignParagraphCenter);
  EXPECT_EQ(HeaderOf(*w, 1)->ParagraphFormat()->Alignment(), ow::wdAlignParagraphCenter);
  pugi::xml_document saved;
  const QByteArray bytes = SavedPart(*w, QStringLiteral("/word/header-rIdH.xml"));
  ASSERT_TRUE(saved.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
  EXPECT_EQ(saved.select_nodes("//w:p").size(), 4u);
  EXPECT_EQ(saved.select_nodes("//w:p/w:pPr/w:jc[@w:val='center']").size(), 4u);
}

// Word links a section without a primary header (footer) of its own to the previous section's;
// the first section without one shows none. Headers and footers link independently.
TEST(WordHeaderFooter, ASectionWithoutItsOwnShowsThePreviousSectionsStory) {
  struct Case {
    const char* what;
    QString first, second, third;  // references of each section
    const char* headers[3];        // the header text each section shows
    bool linked[3];
    const char* footers[3];
  };
  const Case cases[] = {
      {"own, linked, own",
       HeaderRef("rIdA") + FooterRef("rIdF"),
       QString(),
       HeaderRef("rIdC"),
       {"甲\r", "甲\r", "丙\r"},
       {false, true, false},
       {"脚\r", "脚\r", "脚\r"}},
      {"none before the first one",
       QString(),
       HeaderRef("rIdC"),
       QString(),
       {"", "丙\r", "丙\r"},
       {false, false, true},
       {"", "", ""}},
      {"first-page and even-page ones are not the primary one",
       HeaderRef("rIdA", "first") + HeaderRef("rIdC", "even"),
       HeaderRef("rIdA"),
       QString(),
       {"", "甲\r", "甲\r"},
       {false, false, true},
       {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Docx docx;
    docx.body(P(QStringLiteral("一"), Sect(c.first)) + P(QStringLiteral("二"), Sect(c.second)) +
              P(QStringLiteral("三")))
        .sectPr(Sect(c.third))
        .header(QStringLiteral("rIdA"), P(QStringLiteral("甲")))
        .header(QStringLiteral("rIdC"), P(QStringLiteral("丙")))
        .footer(QStringLiteral("rIdF"), P(QStringLiteral("脚")));
    auto w = Open(docx);
    const ow::SectionsRef sections = w->doc->Sections();
    ASSERT_EQ(sections->Count(), 3);
    for (int i = 1; i <= 3; ++i) {
      const ow::HeaderFooterRef header = sections->Item(i)->Headers(1);
      EXPECT_EQ(header->Range()->Text(), QString::fromUtf8(c.headers[i - 1])) << i;
      EXPECT_EQ(header->LinkToPrevious(), c.linked[i - 1]) << i;
      EXPECT_EQ(sections->Item(i)->Footers(1)->Range()->Text(), QString::fromUtf8(c.footers[i - 1]))
          << i;
    }
  }
}

// A rule that the header style draws is taken off by a direct border that says "none" on every
// edge, written at its schema place in w:pPr; the paragraph's text and the style stay.
TEST(WordHeaderFooter, RemovingAStyleRuleWritesDirectNoneBordersInSchemaOrder) {
  Docx docx;
  docx.styles(kHeaderStyle)
      .body(P(QStringLiteral("正文")))
      .sectPr(Sect(HeaderRef("rIdH")))
      .header(QStringLiteral("rIdH"), HeaderP(QStringLiteral("某某公司年度报告"),
                                              QStringLiteral("<w:jc w:val=\"left\"/>")));
  auto w = Open(docx);
  const ow::BordersRef borders = HeaderOf(*w, 1)->ParagraphFormat()->Borders();
  EXPECT_EQ(borders->Item(ow::wdBorderBottom)->LineStyle(), ow::wdLineStyleSingle);
  EXPECT_EQ(borders->Item(ow::wdBorderTop)->LineStyle(), ow::wdLineStyleNone);
  for (int edge : {ow::wdBorderLeft, ow::wdBorderRight, ow::wdBorderTop, ow::wdBorderBottom}) {
    borders->Item(edge)->SetLineStyle(ow::wdLineStyleNone);
  }
  EXPECT_EQ(HeaderOf(*w, 1)->ParagraphFormat()->Borders()->Item(ow::wdBorderBottom)->LineStyle(),
            ow::wdLineStyleNone);
  EXPECT_EQ(HeaderOf(*w, 1)->Text(), QStringLiteral("某某公司年度报告\r"));

  pugi::xml_document saved;
  const QByteArray bytes = SavedPart(*w, QStringLiteral("/word/header-rIdH.xml"));
  ASSERT_TRUE(saved.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
  const pugi::xml_node pPr = saved.select_node("//w:p/w:pPr").node();
  std::string children;
  for (pugi::xml_node c : pPr.children()) children += std::string(c.name()) + " ";
  EXPECT_EQ(children, "w:pStyle w:pBdr w:jc ");
  std::string edges;
  for (pugi::xml_node e : pPr.child("w:pBdr").children()) {
    edges += std::string(e.name()) + "=" + e.attribute("w:val").value() + " ";
  }
  EXPECT_EQ(edges, "w:top=none w:left=none w:bottom=none w:right=none ");
}

// Writing to a linked header writes the story it shows: the previous section's, which both show.
TEST(WordHeaderFooter, WritingToALinkedHeaderWritesTheSharedStory) {
  Docx docx;
  docx.styles(kHeaderStyle)
      .body(P(QStringLiteral("一"), Sect(HeaderRef("rIdH"))) + P(QStringLiteral("二")))
      .sectPr(Sect(QString()))
      .header(QStringLiteral("rIdH"), HeaderP(QStringLiteral("页眉")));
  auto w = Open(docx);
  ASSERT_TRUE(w->doc->Sections()->Item(2)->Headers(1)->LinkToPrevious());
  HeaderOf(*w, 2)->ParagraphFormat()->Borders()->Item(ow::wdBorderBottom)->SetLineStyle(0);
  EXPECT_EQ(HeaderOf(*w, 1)->ParagraphFormat()->Borders()->Item(ow::wdBorderBottom)->LineStyle(),
            ow::wdLineStyleNone);
  const QByteArray header = SavedPart(*w, QStringLiteral("/word/header-rIdH.xml"));
  EXPECT_TRUE(header.contains("<w:bottom w:val=\"none\"")) << header.toStdString();
  // The sections keep their references: the second one still has none of its own.
  EXPECT_EQ(w->count("//w:headerReference"), 1u);
}

// Parts are read only when asked for and written back only when edited: reading a header, or
// writing to the empty story of a document without headers, leaves every part as it was.
TEST(WordHeaderFooter, PartsThatWereNotEditedStayByteForByte) {
  struct Case {
    const char* what;
    bool withHeader;
    bool write;
  };
  for (const Case& c : {Case{"a header only read", true, false},
                        Case{"no header anywhere, written to", false, true}}) {
    SCOPED_TRACE(c.what);
    Docx docx;
    docx.styles(kHeaderStyle).body(P(QStringLiteral("正文")));
    if (c.withHeader) {
      docx.sectPr(Sect(HeaderRef("rIdH")))
          .header(QStringLiteral("rIdH"), HeaderP(QStringLiteral("页眉")));
    }
    auto w = Open(docx);
    const QString in = w->tmp.path(QStringLiteral("in.docx"));
    package::Package original = package::Package::open(in);
    const ow::RangeRef header = HeaderOf(*w, 1);
    EXPECT_EQ(header->Text(), c.withHeader ? QStringLiteral("页眉\r") : QString());
    if (c.write) {
      EXPECT_EQ(header->End(), 0);
      header->ParagraphFormat()->Borders()->Item(ow::wdBorderBottom)->SetLineStyle(0);
    }
    SavedPart(*w, QStringLiteral("/word/document.xml"));
    package::Package saved = package::Package::open(w->tmp.path(QStringLiteral("out.docx")));
    EXPECT_EQ(saved.partNames(), original.partNames());
    for (const QString& part : original.partNames()) {
      EXPECT_EQ(saved.partBytes(part), original.partBytes(part)) << part.toStdString();
    }
  }
}

TEST(WordHeaderFooter, MembersTheEngineDoesNotServeOnAHeaderAreRejected) {
  Docx docx;
  docx.body(P(QStringLiteral("正文")))
      .sectPr(Sect(HeaderRef("rIdH")))
      .header(QStringLiteral("rIdH"), P(QStringLiteral("页眉")));
  auto w = Open(docx);
  const ow::SectionRef section = w->doc->Sections()->Item(1);
  struct Index {
    int index;
    office::RejectCode code;
  };
  for (const Index& c :
       {Index{ow::wdHeaderFooterFirstPage, office::RejectCode::NotSupported},
        Index{ow::wdHeaderFooterEvenPages, office::RejectCode::NotSupported},
        Index{0, office::RejectCode::NoSuchMember}, Index{4, office::RejectCode::NoSuchMember}}) {
    try {
      section->Headers(c.index);
      ADD_FAILURE() << c.index;
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), c.code) << c.index;
    }
  }
  const ow::RangeRef header = HeaderOf(*w, 1);
  try {
    header->Find();
    ADD_FAILURE() << "Find on a header story";
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::NotSupported);
    EXPECT_EQ(e.description(),
              QStringLiteral("Headers(1).Range.Find: This member is not available on a header "
                             "or footer story: the embedded Word serves it in the main text "
                             "only."));
  }
  EXPECT_THROW(header->Font(), office::Rejected);
  EXPECT_THROW(header->Tables(), office::Rejected);
  EXPECT_THROW(header->Select(), office::Rejected);
}

TEST(WordHeaderFooter, AReferenceToAMissingPartIsRejectedNamingTheFile) {
  Docx docx;
  docx.body(P(QStringLiteral("正文"))).sectPr(Sect(HeaderRef("rIdGone")));
  auto w = Open(docx);
  try {
    HeaderOf(*w, 1);
    ADD_FAILURE() << "a dangling reference";
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened);
    EXPECT_EQ(e.description(),
              QStringLiteral("in.docx [/word/document.xml]: a section refers to a header or "
                             "footer (rIdGone) that the document's relationships do not name"));
  }
}
