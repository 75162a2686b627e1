// After every edit, the positions kept up to date edit by edit must be the ones a fresh reading
// of the document gives: paragraphs, cells, rows, tables, marks and section breaks; and the
// selection and ranges held across an edit move with the text they cover.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "docx_builder.h"
#include "temp_dir.h"
#include "word/building_blocks.h"
#include "word/docx_document.h"
#include "word/engine.h"
#include "word/story_index.h"

using namespace testing_support;

namespace {

namespace ow = office::word;

const QString kLandscape =
    "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/></w:sectPr>";

// Paragraphs before and after a section break, empty ones, a table with a nested table, and a
// paragraph that only holds what is replaced.
QString Body() {
  const QString nested =
      "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc>" + P("x out") +
      TableGrid({"x in|y", "|x"}) + P("") + "</w:tc></w:tr></w:tbl>";
  return P("x1 x2") + P("") + P("x", kLandscape) + P("ab") + TableGrid({"x|", "ax|b"}) + nested +
         P("x") + P("") + P("tail x");
}

void ExpectSameIndex(const word::StoryIndex& kept, const word::StoryIndex& fresh,
                     pugi::xml_node body, const std::string& label) {
  ASSERT_EQ(kept.text().toStdString(), fresh.text().toStdString()) << label;
  ASSERT_EQ(kept.paragraphs().size(), fresh.paragraphs().size()) << label;
  for (size_t i = 0; i < fresh.paragraphs().size(); ++i) {
    EXPECT_EQ(kept.paragraphs()[i].start, fresh.paragraphs()[i].start)
        << label << " paragraph " << i;
    EXPECT_EQ(kept.paragraphs()[i].markPos, fresh.paragraphs()[i].markPos)
        << label << " paragraph " << i;
  }
  const auto sameSpans = [&](const auto& a, const auto& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << label << what;
    for (size_t i = 0; i < b.size(); ++i) {
      EXPECT_EQ(a[i].start, b[i].start) << label << ' ' << what << ' ' << i;
      EXPECT_EQ(a[i].end, b[i].end) << label << ' ' << what << ' ' << i;
    }
  };
  sameSpans(kept.cells(), fresh.cells(), "cell");
  sameSpans(kept.rows(), fresh.rows(), "row");
  sameSpans(kept.tables(), fresh.tables(), "table");
  for (long pos = 0; pos <= fresh.length(); ++pos) {
    EXPECT_EQ(kept.rowMarkAt(pos), fresh.rowMarkAt(pos)) << label << " at " << pos;
    EXPECT_EQ(kept.sectionPropertiesAt(pos, body), fresh.sectionPropertiesAt(pos, body))
        << label << " at " << pos;
  }
}

}  // namespace

TEST(IndexUpdate, ReplaceAllKeepsEveryPositionAsAFreshReadingGivesIt) {
  struct Case {
    const char* find;
    const char* replace;
    bool wildcards;
  };
  const Case cases[] = {
      {"x", "xyz", false},  // every paragraph with an x grows
      {"x", "", false},     // and shrinks; some become empty
      {"x", "x", false},    // same length
      {"a([bx])", "\\1\\1\\1", true},
      {"tail", "", false},      // only the last paragraph
      {"in", "inside", false},  // first change in a nested table
      {"out", "", false},       // in the cell that holds it
      {"y", "yy", false},       // in its second column
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const QString path = Docx().body(Body()).save(tmp.path(QStringLiteral("in.docx")));
    auto doc = word::DocxDocument::Open(path);
    const ow::FindRef find = word::MakeRange(*doc, 0, doc->index().length())->Find();
    find->SetMatchWildcards(c.wildcards);
    find->Execute({QString::fromUtf8(c.find), QString::fromUtf8(c.replace), ow::wdReplaceAll});
    ASSERT_GT(find->ReplacementsMade(), 0) << c.find;
    word::StoryIndex fresh;
    fresh.build(doc->body());
    ExpectSameIndex(doc->index(), fresh, doc->body(), std::string(c.find) + " -> " + c.replace);
  }
}

namespace {

// The kept index must equal one read afresh from the XML, field by field.
void ExpectFresh(word::DocxDocument& doc, const std::string& label) {
  word::StoryIndex fresh;
  fresh.build(doc.body());
  EXPECT_EQ(doc.index().differenceFrom(fresh), "") << label;
}

std::unique_ptr<word::DocxDocument> OpenBody(const TempDir& tmp, const QString& body) {
  return word::DocxDocument::Open(Docx().body(body).save(tmp.path(QStringLiteral("in.docx"))));
}

}  // namespace

TEST(IndexUpdate, EveryKindOfEditLeavesThePositionsOfAFreshReading) {
  using Edit = std::function<void(word::DocxDocument&)>;
  const auto replace = [](const char* find, const char* with, int how, long start, long end) {
    return [=](word::DocxDocument& doc) {
      const ow::FindRef f =
          word::MakeRange(doc, start, end < 0 ? doc.index().length() : end)->Find();
      f->Execute({QString::fromUtf8(find), QString::fromUtf8(with), how});
      ASSERT_GT(f->ReplacementsMade(), 0) << find;
    };
  };
  const std::pair<const char*, Edit> cases[] = {
      {"replace one, longer", replace("x", "xyz", ow::wdReplaceOne, 0, -1)},
      {"replace one inside a nested table", replace("in", "", ow::wdReplaceOne, 20, -1)},
      {"replace all in a block of cells",
       [](word::DocxDocument& doc) {
         const ow::TableRef t = word::MakeTables(doc, {doc.index().tables()[0].tbl})->Item(1);
         word::MakeRange(doc, t->Cell(1, 1)->Range()->Start(), t->Cell(2, 2)->Range()->End())
             ->Select();
         const ow::FindRef f = word::MakeSelection(doc)->Find();
         f->Execute({QStringLiteral("x"), QString(), ow::wdReplaceAll});
         ASSERT_GT(f->ReplacementsMade(), 0);
       }},
      {"row deletion",
       [](word::DocxDocument& doc) {
         word::MakeTable(doc, doc.index().tables()[0].tbl)->Rows()->Item(1)->Delete();
       }},
      {"deleting every row deletes the table",
       [](word::DocxDocument& doc) {
         word::MakeTable(doc, doc.index().tables()[0].tbl)->Rows()->Delete();
       }},
      {"a bold word splits its run",
       [](word::DocxDocument& doc) { word::MakeFont(doc, 1, 3)->SetBold(1); }},
      {"block insertion in the middle of a paragraph",
       [](word::DocxDocument& doc) {
         const auto blocks = word::BuildingBlockTemplate::BuiltIn();
         ASSERT_FALSE(blocks->entries().empty());
         word::InsertBuildingBlock(doc, 2, 4, *blocks, blocks->entries().front(), true);
       }},
  };
  for (const auto& [label, edit] : cases) {
    TempDir tmp;
    auto doc = OpenBody(tmp, Body());
    doc->index();  // positions are kept from here on
    edit(*doc);
    ExpectFresh(*doc, label);
  }
}

// The selection and ranges held across a replacement keep covering the text they covered, as
// Word moves them: a replace-all in a selected block of cells must not leave the selection
// reaching past the table.
TEST(IndexUpdate, SelectionAndRangesMoveWithTheTextReplaced) {
  struct Case {
    const char* find;
    const char* with;
    int how;
    const char* rangeText;  // what the range [3, 10) of "ab cd ef\rx y\r" covers afterwards
  };
  const Case cases[] = {
      {" ", "", ow::wdReplaceAll, "cdef\rx"},        // blanks inside and before it
      {"c", "CCC", ow::wdReplaceAll, "CCCd ef\rx"},  // at its start: the replacement is in it
      {"x", "xxx", ow::wdReplaceAll, "cd ef\rxxx"},  // its last character: it takes the new text
      {" y", "_y", ow::wdReplaceAll, "cd ef\rx"},    // from its end on: the new text stays out
      {"ab", "", ow::wdReplaceAll, "cd ef\rx"},      // before it only
      {"y", "yy", ow::wdReplaceAll, "cd ef\rx"},     // after it only
      {" ", "", ow::wdReplaceOne, "cd ef\rx"},       // the first blank, before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.find) + " -> " + c.with);
    TempDir tmp;
    auto doc = OpenBody(tmp, P("ab cd ef") + P("x y"));
    const ow::RangeRef range = word::MakeRange(*doc, 3, 10);
    ASSERT_EQ(range->Text().toStdString(), "cd ef\rx");
    range->Select();
    word::MakeRange(*doc, 0, doc->index().length())
        ->Find()
        ->Execute({QString::fromUtf8(c.find), QString::fromUtf8(c.with), c.how});
    EXPECT_EQ(range->Text().toStdString(), c.rangeText);
    if (c.how == ow::wdReplaceAll) {
      EXPECT_EQ(word::MakeSelection(*doc)->Range()->Text().toStdString(), c.rangeText);
    }
    ExpectFresh(*doc, c.find);
  }
}

// An edit that only says which paragraph changed (a page number of a table of contents that grew
// a digit) still moves the ranges behind it, and leaves those before it.
TEST(IndexUpdate, RangesMoveWithAParagraphWhoseEditWasNotDescribed) {
  TempDir tmp;
  auto doc = OpenBody(tmp, P("page 7 of 9") + P("tail"));
  const ow::RangeRef before = word::MakeRange(*doc, 0, 4);
  const ow::RangeRef after = word::MakeRange(*doc, 12, 16);
  ASSERT_EQ(after->Text().toStdString(), "tail");
  const pugi::xml_node p = doc->index().paragraphs()[0].p;
  p.select_node(".//w:t").node().text().set("page 12 of 9");
  doc->paragraphChanged(p);
  EXPECT_EQ(before->Text().toStdString(), "page");
  EXPECT_EQ(after->Text().toStdString(), "tail");
  ExpectFresh(*doc, "a longer page number");
}

TEST(IndexUpdate, ADifferenceIsDescribedByItsFirstField) {
  TempDir tmp;
  auto doc = OpenBody(tmp, P("ab") + TableGrid({"x|y"}) + P("tail"));
  word::StoryIndex before;
  before.build(doc->body());
  EXPECT_EQ(before.differenceFrom(before), "");
  // Text changed behind the index's back, as an edit that forgot to say so would leave it.
  doc->body().first_child().child("w:r").child("w:t").text().set("abc");
  word::StoryIndex after;
  after.build(doc->body());
  EXPECT_EQ(before.differenceFrom(after),
            "text differs at 2 (length 13, fresh 14): \"ab\\rx\\ay\\a\\atail\\r\", fresh "
            "\"abc\\rx\\ay\\a\\atail\\r\"");
}

TEST(IndexUpdateDeathTest, AnEditThatLeavesThePositionsStaleStopsTheProgram) {
  TempDir tmp;
  auto doc = OpenBody(tmp, P("ab") + P("tail"));
  doc->index();
  const bool was = word::IndexSelfCheck();
  word::SetIndexSelfCheck(true);
  doc->body().first_child().child("w:r").child("w:t").text().set("abc");
  EXPECT_DEATH(doc->formattingChanged(),
               "positions kept after a formatting edit differ from the document's: text differs "
               "at 2");
  word::SetIndexSelfCheck(was);
}
