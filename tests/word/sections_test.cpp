// Sections: page numbering through the primary footer, and section breaks found and removed by
// Find and Replace.
#include <gtest/gtest.h>

#include "office/rejected.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// Builds a one-paragraph document whose body w:sectPr holds the given fragment between w:pgSz and
// w:cols. An empty fragment leaves the section with no w:pgNumType, and SavedNumbering checks
// against this same layout.
std::unique_ptr<Opened> OpenWithNumbering(const QString& pgNumType) {
  Docx docx;
  docx.body(P(QStringLiteral("x")))
      .sectPr(QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>") + pgNumType +
              QStringLiteral("<w:cols w:space=\"425\"/></w:sectPr>"));
  return Open(docx);
}

// Reaches the page numbers through section 1's primary footer. The test asks for a fresh reference
// before each read and each write.
ow::PageNumbersRef NumbersOf(Opened& w) {
  return w.doc->Sections()->Item(1)->Footers(ow::wdHeaderFooterPrimary)->PageNumbers();
}

// The saved w:pgNumType as "attribute=value ..." in document order, "-" when there is none, and
// whether it stands at its schema place (after w:pgSz, before w:cols).
std::string SavedNumbering(Opened& w) {
  // Only the body-level w:sectPr is examined; if it or its w:pgNumType is absent, the null node
  // ends the read with "-".
  const pugi::xml_node sect = w.saved().select_node("//w:body/w:sectPr").node();
  const pugi::xml_node n = sect.child("w:pgNumType");
  if (!n) return "-";
  std::string out;
  // Attributes join in document order with single spaces, so fmt followed by start gives
  // "w:fmt=upperRoman w:start=1".
  for (pugi::xml_attribute a : n.attributes()) {
    out += (out.empty() ? "" : " ") + std::string(a.name()) + "=" + a.value();
  }
  const bool placed = std::string(n.previous_sibling().name()) == "w:pgSz" &&
                      std::string(n.next_sibling().name()) == "w:cols";
  return placed ? out : out + " (misplaced)";
}

}  // namespace

TEST(WordPageNumbers, RestartNumberingReadsAndWritesTheStartingNumber) {
  struct Case {
    const char* before;
    bool restarts;
    bool set;
    const char* after;
  };
  // Each case gives the w:pgNumType written before opening, what RestartNumberingAtSection reads,
  // the value then set, and the saved result. A w:start of 7 or 1 reads as restarting; clearing it
  // drops w:start, and drops the whole element when no other attribute is left, while w:fmt
  // survives either way.
  const Case cases[] = {
      {"", false, false, "-"},
      {"", false, true, "w:start=1"},
      {"<w:pgNumType w:fmt=\"upperRoman\"/>", false, true, "w:fmt=upperRoman w:start=1"},
      {"<w:pgNumType w:start=\"7\"/>", true, true, "w:start=7"},
      {"<w:pgNumType w:start=\"1\"/>", true, false, "-"},
      {"<w:pgNumType w:fmt=\"chineseCounting\" w:start=\"1\"/>", true, false,
       "w:fmt=chineseCounting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    auto w = OpenWithNumbering(QString::fromUtf8(c.before));
    EXPECT_EQ(NumbersOf(*w)->RestartNumberingAtSection(), c.restarts);
    NumbersOf(*w)->SetRestartNumberingAtSection(c.set);
    EXPECT_EQ(NumbersOf(*w)->RestartNumberingAtSection(), c.set);
    EXPECT_EQ(SavedNumbering(*w), c.after);
  }
}

TEST(WordPageNumbers, OnlyThePrimaryFooterIsAvailable) {
  auto w = OpenWithNumbering({});
  const ow::SectionRef section = w->doc->Sections()->Item(1);
  struct Case {
    int index;
    office::RejectCode code;
  };
  // First-page and even-page footers are refused as not supported, and the indices 0 and 4 are
  // refused as NoSuchMember.
  for (const Case& c :
       {Case{ow::wdHeaderFooterFirstPage, office::RejectCode::NotSupported},
        Case{ow::wdHeaderFooterEvenPages, office::RejectCode::NotSupported},
        Case{0, office::RejectCode::NoSuchMember}, Case{4, office::RejectCode::NoSuchMember}}) {
    try {
      section->Footers(c.index);
      ADD_FAILURE() << c.index;
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), c.code) << c.index;
    }
  }
}

TEST(WordFindOptions, ByteMatchingIsKeptAndUnsupportedMatchingRefused) {
  auto w = OpenBody(P(QStringLiteral("ＡＢ AB")));
  const ow::FindRef find = w->doc->Content()->Find();
  EXPECT_FALSE(find->MatchByte());
  // Both settings give the same result. The first pass turns the half-width AB into 12, and the
  // second pass finds nothing, because the full-width ＡＢ is never matched.
  for (bool byte : {true, false}) {
    find->SetMatchByte(byte);
    EXPECT_EQ(find->MatchByte(), byte);
    // Full-width and half-width letters are different characters either way.
    ow::Find::ExecuteArgs args;
    args.findText = QStringLiteral("AB");
    args.replaceWith = QStringLiteral("12");
    args.replace = ow::wdReplaceAll;
    find->Execute(args);
    EXPECT_EQ(w->doc->Content()->Text(), QStringLiteral("ＡＢ 12\r"));
  }
  find->SetMatchSoundsLike(false);
  find->SetMatchAllWordForms(false);
  EXPECT_FALSE(find->MatchSoundsLike());
  EXPECT_FALSE(find->MatchAllWordForms());
  // Sounds-like and all-word-forms matching accept only false; setting either one to true throws
  // Rejected.
  EXPECT_THROW(find->SetMatchSoundsLike(true), office::Rejected);
  EXPECT_THROW(find->SetMatchAllWordForms(true), office::Rejected);
}

TEST(WordFindSectionBreaks, FindsTheBreakNotAPageBreak) {
  const QString breakPPr =
      QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
  const QString pageBreak = QStringLiteral(
      "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:br "
      "w:type=\"page\"/></w:r><w:r><w:t>b</w:t></w:r></w:p>");
  auto w = OpenBody(pageBreak + P(QStringLiteral("cd"), breakPPr) + P(QStringLiteral("e")));
  // Both the page break inside the first paragraph and the section break ending the second read as
  // \f, and the section break takes the place of that paragraph's \r.
  ASSERT_EQ(w->doc->Content()->Text(), QStringLiteral("a\fb\rcd\fe\r"));
  const ow::RangeRef r = w->doc->Content();
  ow::Find::ExecuteArgs args;
  args.findText = QStringLiteral("^b");
  ASSERT_TRUE(r->Find()->Execute(args));
  // The offsets in "a\fb\rcd\fe\r" are a 0, page break 1, b 2, mark 3, c 4, d 5 and section break
  // 6, so the match is [6,7). Execute moved r onto it.
  EXPECT_EQ(r->Start(), 6);
  EXPECT_EQ(r->End(), 7);
}

TEST(WordFindSectionBreaks, ReplacingABreakEndsItsSection) {
  struct Case {
    const char* find;
    const char* replace;
    int replaceKind;
    const char* text;
    int sections;
  };
  // The three paragraphs, the first two ending sections, read "一\f二\f三\r". Removing a break leaves
  // a \r and merges the sections, and wdReplaceOne removes only the first break. "二^b" takes the
  // text and the second break together, while a ^p replacement is not made, so all three sections
  // stay.
  const Case cases[] = {
      {"^b", "", ow::wdReplaceAll, "一\r二\r三\r", 1},
      {"^b", "", ow::wdReplaceOne, "一\r二\f三\r", 2},
      {"二^b", "贰", ow::wdReplaceAll, "一\f贰\r三\r", 2},
      {"^b", "^p", ow::wdReplaceAll, "一\f二\f三\r", 3},  // would split a paragraph: not made
  };
  const QString breakPPr =
      QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.find) + " -> " + c.replace);
    auto w = OpenBody(P(QStringLiteral("一"), breakPPr) + P(QStringLiteral("二"), breakPPr) +
                      P(QStringLiteral("三")));
    ow::Find::ExecuteArgs args;
    args.findText = QString::fromUtf8(c.find);
    args.replaceWith = QString::fromUtf8(c.replace);
    args.replace = c.replaceKind;
    w->doc->Content()->Find()->Execute(args);
    EXPECT_EQ(w->doc->Content()->Text(), QString::fromUtf8(c.text));
    EXPECT_EQ(w->doc->Sections()->Count(), c.sections);
    // The saved part must hold as many w:sectPr elements as Sections counts, so a removed break
    // leaves no w:sectPr behind.
    EXPECT_EQ(w->count("//w:sectPr"), static_cast<size_t>(c.sections));
  }
}
