// The XML layer: each row is the XML an element starts from, what is done to it through the
// typed element, and the XML it must end as (or the value read). Units, aliases, tokens and child
// order are checked here once, so the Word objects above can rely on them.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "office/word_constants.h"
#include "word/oxml/border_group.h"
#include "word/oxml/breaks.h"
#include "word/oxml/fields.h"
#include "word/oxml/font_table.h"
#include "word/oxml/identifiers.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/run_properties.h"
#include "word/oxml/section_properties.h"
#include "word/oxml/settings.h"
#include "word/oxml/style.h"
#include "word/oxml/table_properties.h"

namespace {

namespace ow = office::word;
using namespace word::oxml;

// Parses one element (the w: prefix needs no declaration for pugixml).
struct Xml {
  // A text that fails to parse leaves the document without an element, so root() then yields a
  // null pugi node rather than throwing.
  explicit Xml(const std::string& text) { doc.load_string(text.c_str()); }
  pugi::xml_node root() const { return doc.document_element(); }
  // format_raw with an empty indent prints no whitespace or newlines, so each expected string is
  // one unbroken line and attributes appear in the order they are stored on the node.
  std::string str() const {
    std::ostringstream out;
    doc.document_element().print(out, "", pugi::format_raw);
    return out.str();
  }
  pugi::xml_document doc;
};

// `what` labels a failing row, `before` is parsed fresh, `edit` receives its root element, and
// `after` must match the raw print exactly, attribute order included.
struct EditCase {
  const char* what;
  const char* before;
  std::function<void(pugi::xml_node)> edit;
  const char* after;
};

// Each case parses its own document, so no edit can leak into the next row; a mismatch is reported
// under the case's label.
void RunEdits(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    Xml xml(c.before);
    c.edit(xml.root());
    EXPECT_EQ(xml.str(), c.after) << c.what;
  }
}

}  // namespace

TEST(Oxml, UnitsConvertToAndFromPoints) {
  // Twips are twentieths of a point: 10.5 × 20 = 210, and back again 567 / 20 = 28.35.
  EXPECT_EQ(Twips::FromPoints(10.5).rounded(), 210);
  EXPECT_DOUBLE_EQ(Twips(567).points(), 28.35);
  // Half points double the value (10.5 → 21), eighth points multiply by eight (0.75 → 6), and
  // Hundredths::FromUnits scales by 100 keeping the sign (-2 → -200).
  EXPECT_EQ(HalfPoints::FromPoints(10.5).rounded(), 21);
  EXPECT_EQ(EighthPoints::FromPoints(0.75).rounded(), 6);
  EXPECT_EQ(Hundredths::FromUnits(-2).rounded(), -200);
  // Fiftieths of a percent: 5000 / 50 = 100 percent.
  EXPECT_DOUBLE_EQ(FiftiethsOfPercent(5000).percent(), 100);
  EXPECT_EQ(LineShare::FromPoints(18).rounded(), 360);  // 1.5 lines of 12 points
  // A line share counts 240 to a line, so 480 reads as 2 lines on the same scale that made 360 for
  // 1.5 lines.
  EXPECT_DOUBLE_EQ(LineShare(480).lines(), 2);
}

TEST(Oxml, IndentationReadsBothSpellingsAndWritesTheOneInUse) {
  // w:start reads as the left side, and w:hanging reads as a negative first line: 240 becomes
  // -240; hangingChars is read the same way.
  EXPECT_EQ(Indentation(Xml("<w:ind w:start=\"420\"/>").root()).side(Side::Left)->rounded(), 420);
  EXPECT_EQ(Indentation(Xml("<w:ind w:right=\"-20\"/>").root()).side(Side::Right)->rounded(), -20);
  EXPECT_EQ(Indentation(Xml("<w:ind w:hanging=\"240\"/>").root()).firstLine()->rounded(), -240);
  EXPECT_EQ(Indentation(Xml("<w:ind w:hangingChars=\"200\"/>").root()).firstLineChars()->rounded(),
            -200);
  // An element with no attribute gives an empty result, not zero, so callers can tell unset from
  // 0.
  EXPECT_FALSE(Indentation(Xml("<w:ind/>").root()).side(Side::Left));
  EXPECT_FALSE(Indentation().side(Side::Left));  // an empty element reads as inherited

  // setSide keeps whichever spelling is already present (start stays start) and writes w:left only
  // when neither exists; a negative first line becomes w:hanging with its magnitude (-210 → 210)
  // and w:firstLine is removed; clearSideChars removes leftChars and startChars together but
  // leaves other sides alone.
  RunEdits({
      {"left in a file that writes start", "<w:ind w:start=\"1\"/>",
       [](pugi::xml_node n) { Indentation(n).setSide(Side::Left, Twips(420)); },
       "<w:ind w:start=\"420\"/>"},
      {"left where nothing is set", "<w:ind/>",
       [](pugi::xml_node n) { Indentation(n).setSide(Side::Left, Twips(420)); },
       "<w:ind w:left=\"420\"/>"},
      {"a hanging indent replaces a first-line one", "<w:ind w:firstLine=\"420\"/>",
       [](pugi::xml_node n) { Indentation(n).setFirstLine(Twips(-210)); },
       "<w:ind w:hanging=\"210\"/>"},
      {"character units of both kinds cleared",
       "<w:ind w:leftChars=\"100\" w:startChars=\"100\" w:right=\"5\"/>",
       [](pugi::xml_node n) { Indentation(n).clearSideChars(Side::Left); },
       "<w:ind w:right=\"5\"/>"},
      {"first-line characters, negative", "<w:ind w:firstLineChars=\"200\"/>",
       [](pugi::xml_node n) { Indentation(n).setFirstLineChars(Hundredths(-150)); },
       "<w:ind w:hangingChars=\"150\"/>"},
  });
}

TEST(Oxml, SpacingLineRulesAndPoints) {
  struct Case {
    const char* xml;
    LineRule rule;
    double points;
  };
  // For the auto rule the value is 240ths of a 12-point line: 360 / 240 × 12 = 18; exact and
  // atLeast are twips: 300 / 20 = 15, 400 / 20 = 20. No w:line reads as 12 points, and no
  // w:lineRule reads as Auto (480 → 24).
  for (const Case& c : std::vector<Case>{
           {"<w:spacing/>", LineRule::Auto, 12},
           {"<w:spacing w:line=\"360\" w:lineRule=\"auto\"/>", LineRule::Auto, 18},
           {"<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>", LineRule::Exact, 15},
           {"<w:spacing w:line=\"400\" w:lineRule=\"atLeast\"/>", LineRule::AtLeast, 20},
           {"<w:spacing w:line=\"480\"/>", LineRule::Auto, 24},
       }) {
    const Xml xml(c.xml);
    const Spacing s(xml.root());
    EXPECT_EQ(s.lineRule(), c.rule) << c.xml;
    EXPECT_DOUBLE_EQ(s.linePoints(), c.points) << c.xml;
  }
  // The token on reads as true; an absent attribute reads as false, not as unset.
  EXPECT_TRUE(Spacing(Xml("<w:spacing w:beforeAutospacing=\"on\"/>").root())
                  .autospacing(Spacing::Edge::Before));
  EXPECT_FALSE(Spacing(Xml("<w:spacing/>").root()).autospacing(Spacing::Edge::After));

  // setLineFixed writes w:line and w:lineRule together, replacing the auto rule; in the second
  // row, three wrappers made over the same node clear beforeLines and beforeAutospacing and write
  // w:before, leaving only the point value.
  RunEdits({
      {"fixed line spacing", "<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>",
       [](pugi::xml_node n) { Spacing(n).setLineFixed(Twips(300), LineRule::Exact); },
       "<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>"},
      {"space and lines", "<w:spacing w:beforeLines=\"50\" w:beforeAutospacing=\"1\"/>",
       [](pugi::xml_node n) {
         Spacing(n).clearLines(Spacing::Edge::Before);
         Spacing(n).clearAutospacing(Spacing::Edge::Before);
         Spacing(n).setSpace(Spacing::Edge::Before, Twips(120));
       },
       "<w:spacing w:before=\"120\"/>"},
  });
}

TEST(Oxml, ParagraphPropertiesKeepWordsChildOrder) {
  RunEdits({
      {"jc after spacing, before outline level",
       "<w:p><w:pPr><w:pStyle w:val=\"a\"/><w:outlineLvl w:val=\"1\"/></w:pPr></w:p>",
       [](pugi::xml_node p) {
         // AddTo reuses the existing pPr; setAlignment places w:jc after the newly added w:spacing
         // and before w:outlineLvl, and addSpacing places w:spacing right after w:pStyle.
         const ParagraphProperties pPr = ParagraphProperties::AddTo(p);
         pPr.setAlignment(ow::wdAlignParagraphRight);
         pPr.addSpacing().setSpace(Spacing::Edge::After, Twips(0));
       },
       "<w:p><w:pPr><w:pStyle w:val=\"a\"/><w:spacing w:after=\"0\"/><w:jc w:val=\"right\"/>"
       "<w:outlineLvl w:val=\"1\"/></w:pPr></w:p>"},
      {"pPr goes first in a paragraph", "<w:p><w:r><w:t>x</w:t></w:r></w:p>",
       [](pugi::xml_node p) { ParagraphProperties::AddTo(p).setWordWrap(true); },
       "<w:p><w:pPr><w:wordWrap w:val=\"0\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"},
      {"word wrap off removes the element", "<w:p><w:pPr><w:wordWrap w:val=\"0\"/></w:pPr></w:p>",
       [](pugi::xml_node p) { ParagraphProperties::Of(p).setWordWrap(false); },
       "<w:p><w:pPr/></w:p>"},
      {"a paragraph mark's run properties", "<w:p/>",
       [](pugi::xml_node p) { RunProperties::AddTo(p).setBold(false); },
       "<w:p><w:pPr><w:rPr><w:b w:val=\"0\"/><w:bCs w:val=\"0\"/></w:rPr></w:pPr></w:p>"},
  });
  // The second row shows AddTo creating pPr as the paragraph's first child, ahead of its runs;
  // RunProperties::AddTo on a paragraph nests rPr in a new pPr, and setBold writes w:b and w:bCs
  // as a pair.
  struct Case {
    const char* jc;
    int alignment;
  };
  // start and left read the same, as do both and thaiDistribute, so the mapping from tokens to
  // alignment values is not one-to-one.
  for (const Case& c : std::vector<Case>{{"start", 0},
                                         {"left", 0},
                                         {"center", 1},
                                         {"end", 2},
                                         {"both", 3},
                                         {"distribute", 4},
                                         {"thaiDistribute", 3}}) {
    const Xml xml(std::string("<w:pPr><w:jc w:val=\"") + c.jc + "\"/></w:pPr>");
    EXPECT_EQ(ParagraphProperties(xml.root()).alignment(), c.alignment) << c.jc;
  }
  // Without w:jc the alignment is an empty result, not the value for left.
  EXPECT_FALSE(ParagraphProperties(Xml("<w:pPr/>").root()).alignment());
  // The level read is one more than w:val: 9 gives 10.
  EXPECT_EQ(
      ParagraphProperties(Xml("<w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>").root()).outlineLevel(),
      10);
}

TEST(Oxml, RunPropertiesFontsBoldAndSize) {
  // setLatin writes w:ascii and w:hAnsi and drops only their theme attributes, so w:eastAsiaTheme
  // survives and the new names are appended after it.
  RunEdits({
      {"a Latin name drops the theme fonts of the Latin slots",
       "<w:r><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\" "
       "w:eastAsiaTheme=\"minorEastAsia\"/></w:rPr></w:r>",
       [](pugi::xml_node r) { RunProperties::Of(r).addFonts().setLatin("Arial"); },
       "<w:r><w:rPr><w:rFonts w:eastAsiaTheme=\"minorEastAsia\" w:ascii=\"Arial\" "
       "w:hAnsi=\"Arial\"/></w:rPr></w:r>"},
      {"size and bold in schema order", "<w:r><w:rPr><w:color w:val=\"FF0000\"/></w:rPr></w:r>",
       [](pugi::xml_node r) {
         // AddTo reuses the existing rPr; bold is inserted before w:color and the size after it,
         // 10.5 points written as 21 in both w:sz and w:szCs.
         const RunProperties rPr = RunProperties::AddTo(r);
         rPr.setSize(HalfPoints::FromPoints(10.5));
         rPr.setBold(true);
       },
       "<w:r><w:rPr><w:b/><w:bCs/><w:color w:val=\"FF0000\"/><w:sz w:val=\"21\"/>"
       "<w:szCs w:val=\"21\"/></w:rPr></w:r>"},
  });
  // bold() has three outcomes: w:val="false" gives false, a bare element gives true, and no
  // element gives an empty result.
  EXPECT_EQ(RunProperties(Xml("<w:rPr><w:b w:val=\"false\"/></w:rPr>").root()).bold(), false);
  EXPECT_EQ(RunProperties(Xml("<w:rPr><w:b/></w:rPr>").root()).bold(), true);
  EXPECT_FALSE(RunProperties(Xml("<w:rPr/>").root()).bold());
}

TEST(Oxml, BordersAndMarginsWithTheirAliases) {
  const Xml group(
      "<w:tblBorders><w:start w:val=\"dotted\" w:sz=\"8\"/>"
      "<w:insideH w:val=\"nil\"/></w:tblBorders>");
  // w:start is read as the Left edge; sz 8 is returned as stored, and a nil edge reads as no line
  // with width 0, the same as an absent w:top.
  const BorderGroup borders(group.root());
  EXPECT_EQ(borders.edge(BorderEdge::Left).lineStyle(), ow::wdLineStyleDot);
  EXPECT_EQ(borders.edge(BorderEdge::Left).width().rounded(), 8);
  EXPECT_EQ(borders.edge(BorderEdge::InsideH).lineStyle(), ow::wdLineStyleNone);
  EXPECT_EQ(borders.edge(BorderEdge::InsideH).width().rounded(), 0);
  EXPECT_EQ(borders.edge(BorderEdge::Top).lineStyle(), ow::wdLineStyleNone);  // absent

  // addEdge inserts w:bottom before w:insideV; style 1 writes single with sz 4, space 0 and color
  // auto, while style 0 with the second argument true writes only nil. MarginGroup writes over the
  // existing w:end for Right and replaces its type nil with dxa.
  RunEdits({
      {"a line gets Word's defaults; edges in schema order",
       "<w:tblBorders><w:insideV/></w:tblBorders>",
       [](pugi::xml_node g) { BorderGroup(g).addEdge(BorderEdge::Bottom).setLineStyle(1, false); },
       "<w:tblBorders><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
       "<w:insideV/></w:tblBorders>"},
      {"no line on a cell is nil", "<w:tcBorders/>",
       [](pugi::xml_node g) { BorderGroup(g).addEdge(BorderEdge::Right).setLineStyle(0, true); },
       "<w:tcBorders><w:right w:val=\"nil\"/></w:tcBorders>"},
      {"the newer spelling is written over in place",
       "<w:tcMar><w:end w:w=\"5\" w:type=\"nil\"/></w:tcMar>",
       [](pugi::xml_node g) { MarginGroup(g).setSide(BorderEdge::Right, Twips(108)); },
       "<w:tcMar><w:end w:w=\"108\" w:type=\"dxa\"/></w:tcMar>"},
  });
}

TEST(Oxml, TableRowAndCellProperties) {
  // setFixedLayout inserts w:tblLayout between w:tblBorders and w:tblLook; setHeightRule with at
  // least removes w:hRule instead of writing a token; AddTo places trPr after w:tblPrEx and before
  // cells, and tcPr before the cell's paragraphs.
  RunEdits({
      {"a percent width", "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr></w:tbl>",
       [](pugi::xml_node t) {
         // 100 percent is stored as 100 × 50 = 5000 with type pct, replacing the auto width.
         TableProperties::Of(t).addWidth().setPercent(FiftiethsOfPercent::FromPercent(100));
       },
       "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr></w:tbl>"},
      {"fixed layout after the borders",
       "<w:tbl><w:tblPr><w:tblBorders/><w:tblLook/></w:tblPr></w:tbl>",
       [](pugi::xml_node t) { TableProperties::Of(t).setFixedLayout(true); },
       "<w:tbl><w:tblPr><w:tblBorders/><w:tblLayout "
       "w:type=\"fixed\"/><w:tblLook/></w:tblPr></w:tbl>"},
      {"at least is written without a rule",
       "<w:tr><w:trPr><w:trHeight w:val=\"300\" w:hRule=\"exact\"/></w:trPr></w:tr>",
       [](pugi::xml_node tr) { RowProperties::Of(tr).setHeightRule(ow::wdRowHeightAtLeast); },
       "<w:tr><w:trPr><w:trHeight w:val=\"300\"/></w:trPr></w:tr>"},
      {"row properties after the exceptions", "<w:tr><w:tblPrEx/><w:tc/></w:tr>",
       [](pugi::xml_node tr) { RowProperties::AddTo(tr).setHeader(true); },
       "<w:tr><w:tblPrEx/><w:trPr><w:tblHeader/></w:trPr><w:tc/></w:tr>"},
      {"vertical alignment", "<w:tc><w:p/></w:tc>",
       [](pugi::xml_node tc) {
         CellProperties::AddTo(tc).setVerticalAlignment(ow::wdCellAlignVerticalCenter);
       },
       "<w:tc><w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr><w:p/></w:tc>"},
  });
  // With no w:hRule the rule reads as at least, the counterpart of the edit above; 567 twips / 20
  // = 28.35 points.
  const Xml row("<w:tr><w:trPr><w:trHeight w:val=\"567\"/></w:trPr></w:tr>");
  EXPECT_EQ(RowProperties::Of(row.root()).heightRule(), ow::wdRowHeightAtLeast);
  EXPECT_DOUBLE_EQ(RowProperties::Of(row.root()).height()->points(), 28.35);
  const Xml cell("<w:tc><w:tcPr><w:gridSpan w:val=\"100000\"/><w:vMerge/></w:tcPr></w:tc>");
  EXPECT_EQ(CellProperties::Of(cell.root()).gridSpan(), 1000);  // bounded against hostile files
  // A w:vMerge with no w:val reads as a continuing merge.
  EXPECT_EQ(CellProperties::Of(cell.root()).verticalMerge(), CellProperties::Merge::Continue);
  const Xml width("<w:tblW w:w=\"2500\" w:type=\"pct\"/>");
  // 2500 / 50 = 50 percent; with type pct there is no twips value.
  EXPECT_DOUBLE_EQ(Width(width.root()).percent()->percent(), 50);
  EXPECT_FALSE(Width(width.root()).twips());
}

TEST(Oxml, RowExceptionsGoOnceEmpty) {
  RunEdits({
      {"borders emptied: the exceptions go",
       "<w:tr><w:tblPrEx><w:tblBorders><w:top w:val=\"single\"/></w:tblBorders></w:tblPrEx>"
       "<w:tc/></w:tr>",
       [](pugi::xml_node tr) {
         // Removing the only edge leaves the borders group empty; removeIfEmpty then drops the
         // whole w:tblPrEx, after which the wrapper reads false.
         const TablePropertyExceptions ex = TablePropertyExceptions::Of(tr);
         ex.borders().removeEdge(BorderEdge::Top);
         ex.removeIfEmpty();
         EXPECT_FALSE(ex);
       },
       "<w:tr><w:tc/></w:tr>"},
      {"margins stay with the exceptions",
       "<w:tr><w:tblPrEx><w:tblBorders><w:end w:val=\"single\"/></w:tblBorders>"
       "<w:tblCellMar/></w:tblPrEx></w:tr>",
       [](pugi::xml_node tr) {
         // w:end is taken as the Right edge; the emptied w:tblBorders goes but w:tblCellMar keeps
         // the exceptions element in place.
         const TablePropertyExceptions ex = TablePropertyExceptions::Of(tr);
         ex.borders().removeEdge(BorderEdge::Right);
         ex.removeIfEmpty();
       },
       "<w:tr><w:tblPrEx><w:tblCellMar/></w:tblPrEx></w:tr>"},
      {"an edge left keeps the borders",
       "<w:tr><w:tblPrEx><w:tblBorders><w:top/><w:insideH/></w:tblBorders></w:tblPrEx></w:tr>",
       [](pugi::xml_node tr) {
         // Only an empty borders group is dropped: w:top remains, so both w:tblBorders and
         // w:tblPrEx stay.
         const TablePropertyExceptions ex = TablePropertyExceptions::Of(tr);
         ex.borders().removeEdge(BorderEdge::InsideH);
         ex.removeIfEmpty();
       },
       "<w:tr><w:tblPrEx><w:tblBorders><w:top/></w:tblBorders></w:tblPrEx></w:tr>"},
  });
}

TEST(Oxml, FontTableCharsets) {
  const Xml table(
      "<w:fonts><w:font w:name=\"SimSun\"><w:charset w:val=\"86\"/></w:font>"
      "<w:font w:name=\"Arial\"/><w:font w:name=\"Odd\"><w:charset w:val=\"zz\"/></w:font>"
      "</w:fonts>");
  // Fonts come back in file order; the third entry shows a w:charset that is not hexadecimal.
  const auto fonts = FontTable(table.root()).fonts();
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_STREQ(fonts[0].name(), "SimSun");
  EXPECT_EQ(fonts[0].charset(), 0x86);  // hexadecimal, as Word writes it
  // Both an absent w:charset and the unparsable "zz" give an empty result rather than 0.
  EXPECT_FALSE(fonts[1].charset());
  EXPECT_FALSE(fonts[2].charset());
  // A default-constructed table has no node and yields no fonts.
  EXPECT_TRUE(FontTable().fonts().empty());
}

TEST(Oxml, SectionGridStartAndBreaks) {
  const Xml plain("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
  // With no w:docGrid the grid type is None and there is no pitch; with no w:type the section
  // starts on the next page.
  EXPECT_EQ(SectionProperties(plain.root()).gridType(), SectionProperties::GridType::None);
  EXPECT_FALSE(SectionProperties(plain.root()).gridLinePitch());
  EXPECT_EQ(SectionProperties(plain.root()).start(), SectionProperties::Start::NextPage);
  const Xml grid(
      "<w:sectPr><w:type w:val=\"continuous\"/>"
      "<w:docGrid w:type=\"lines\" w:linePitch=\"312\"/></w:sectPr>");
  EXPECT_EQ(SectionProperties(grid.root()).gridType(), SectionProperties::GridType::Lines);
  // 312 twips / 20 = 15.6 points.
  EXPECT_DOUBLE_EQ(SectionProperties(grid.root()).gridLinePitch()->points(), 15.6);
  EXPECT_EQ(SectionProperties(grid.root()).start(), SectionProperties::Start::Continuous);

  const Xml p(
      "<w:p><w:r><w:br/><w:t>a</w:t></w:r><w:hyperlink><w:r><w:br w:type=\"page\"/></w:r>"
      "</w:hyperlink><w:r><w:br w:type=\"column\"/></w:r></w:p>");
  // Within collects w:br in document order, including those in runs nested inside w:hyperlink; a
  // w:br with no w:type is a text-wrapping break, and a null node gives an empty list.
  const auto breaks = Break::Within(p.root());
  ASSERT_EQ(breaks.size(), 3u);
  EXPECT_EQ(breaks[0].type(), Break::Type::TextWrapping);
  EXPECT_EQ(breaks[1].type(), Break::Type::Page);
  EXPECT_EQ(breaks[2].type(), Break::Type::Column);
  EXPECT_TRUE(Break::Within(pugi::xml_node()).empty());
}

TEST(Oxml, SpacingLineShareAndHeight) {
  const Xml multiple("<w:spacing w:line=\"360\" w:lineRule=\"auto\"/>");
  // Auto rule: 360 / 240 = 1.5 lines; exact rule: 300 / 20 = 15 points.
  EXPECT_DOUBLE_EQ(Spacing(multiple.root()).lineShare().lines(), 1.5);
  const Xml exact("<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>");
  EXPECT_DOUBLE_EQ(Spacing(exact.root()).lineHeight().points(), 15);
  EXPECT_DOUBLE_EQ(Spacing().lineShare().lines(), 1);  // single when nothing is set
  // Both readings default to a single 12-point line when there is no element.
  EXPECT_DOUBLE_EQ(Spacing().lineHeight().points(), 12);
}

TEST(Oxml, StylesAndTheirReferences) {
  const Xml styles(
      "<w:styles><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name "
      "w:val=\"Normal\"/><w:next w:val=\"a\"/></w:style></w:styles>");
  // ById matches w:styleId, not w:name; an unknown id or a null styles node gives a falsy Style.
  const Style normal = Style::ById(styles.root(), "a");
  EXPECT_STREQ(normal.name(), "Normal");
  EXPECT_STREQ(normal.link(Style::Link::Next).value(), "a");
  EXPECT_FALSE(normal.link(Style::Link::BasedOn));
  EXPECT_FALSE(Style::ById(styles.root(), "b"));
  EXPECT_FALSE(Style::ById(pugi::xml_node(), "a"));

  RunEdits({
      {"a copied style: new id, not the default, one link dropped",
       "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name w:val=\"x\"/>"
       "<w:basedOn w:val=\"b\"/><w:next w:val=\"a\"/></w:style>",
       [](pugi::xml_node s) {
         // setId rewrites w:styleId in place, so attribute order is kept; clearDefault removes
         // w:default; removeLink drops w:basedOn; and the w:next link is repointed to the new id.
         const Style style(s);
         style.setId("a1");
         style.clearDefault();
         style.removeLink(Style::Link::BasedOn);
         style.link(Style::Link::Next).setValue("a1");
       },
       "<w:style w:type=\"paragraph\" w:styleId=\"a1\"><w:name w:val=\"x\"/>"
       "<w:next w:val=\"a1\"/></w:style>"},
  });

  const Xml body(
      "<w:body><w:tbl><w:tblPr><w:tblStyle w:val=\"T\"/></w:tblPr><w:tr><w:tc><w:p><w:r><w:rPr>"
      "<w:rStyle w:val=\"C\"/></w:rPr></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:pPr><w:pStyle w:val=\"P\"/></w:pPr></w:p></w:body>");
  // In document order the references are T, C, P; the expected PCT shows they are grouped by kind
  // rather than taken as met.
  std::string order;
  for (const ValueElement& ref : StyleReferencesWithin(body.root())) order += ref.value();
  EXPECT_EQ(order, "PCT");  // paragraph styles, then character styles, then table styles
}

TEST(Oxml, BookmarksAndIdsOfCopiedContent) {
  const Xml p(
      "<w:p><w:pPr/><w:bookmarkStart w:id=\"7\" w:name=\"_Toc1\"/><w:r/>"
      "<w:bookmarkEnd w:id=\"7\"/></w:p>");
  // StartsIn returns only starts; w:id "7" parses to 7, endIn finds the w:bookmarkEnd with the
  // same id, and MarksWithin counts starts and ends together.
  const auto starts = BookmarkMark::StartsIn(p.root());
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_STREQ(starts[0].name(), "_Toc1");
  EXPECT_EQ(starts[0].idNumber(), 7);
  EXPECT_TRUE(starts[0].endIn(p.root()));
  EXPECT_EQ(BookmarkMark::MarksWithin(p.root()).size(), 2u);

  // AddAround puts w:bookmarkStart after w:pPr, or first when there is none, and w:bookmarkEnd
  // last, both carrying the given id; the last row removes w:id from w:sdtPr and the w14 paraId
  // and textId attributes from paragraphs.
  RunEdits({
      {"a new bookmark around a paragraph's content",
       "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r/></w:p>",
       [](pugi::xml_node n) { BookmarkMark::AddAround(n, 3, "_Toc100000001"); },
       "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:bookmarkStart w:id=\"3\" "
       "w:name=\"_Toc100000001\"/><w:r/><w:bookmarkEnd w:id=\"3\"/></w:p>"},
      {"around a paragraph without properties", "<w:p><w:r/></w:p>",
       [](pugi::xml_node n) { BookmarkMark::AddAround(n, 0, "b"); },
       "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"b\"/><w:r/><w:bookmarkEnd w:id=\"0\"/></w:p>"},
      {"content control and paragraph ids dropped",
       "<w:sdt><w:sdtPr><w:id w:val=\"5\"/><w:alias/></w:sdtPr><w:sdtContent>"
       "<w:p w14:paraId=\"1A\" w14:textId=\"2B\"/></w:sdtContent></w:sdt>",
       [](pugi::xml_node n) {
         DropContentControlIds(n);
         DropParagraphIds(n);
       },
       "<w:sdt><w:sdtPr><w:alias/></w:sdtPr><w:sdtContent><w:p/></w:sdtContent></w:sdt>"},
  });
}

TEST(Oxml, FieldMarksTabsProofingAndSettings) {
  EXPECT_EQ(FieldChar(Xml("<w:fldChar w:fldCharType=\"begin\"/>").root()).type(),
            FieldChar::Type::Begin);
  EXPECT_EQ(FieldChar(Xml("<w:fldChar w:fldCharType=\"separate\"/>").root()).type(),
            FieldChar::Type::Separate);
  EXPECT_EQ(FieldChar(Xml("<w:fldChar w:fldCharType=\"end\"/>").root()).type(),
            FieldChar::Type::End);
  // A w:fldChar without w:fldCharType reads as Unknown.
  EXPECT_EQ(FieldChar(Xml("<w:fldChar/>").root()).type(), FieldChar::Type::Unknown);

  // setNoProof on a paragraph creates pPr and rPr ahead of the run; setUpdateFields appends
  // w:updateFields after w:defaultTabStop with the value "true".
  RunEdits({
      {"a right tab with dots", "<w:tabs/>",
       [](pugi::xml_node t) {
         // The new w:tab is appended with its attributes in the order val, leader, pos.
         ParagraphProperties::AddTab(t, ParagraphProperties::TabAlignment::Right,
                                     ParagraphProperties::TabLeader::Dot, Twips(8296));
       },
       "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"8296\"/></w:tabs>"},
      {"no proofing of a paragraph mark", "<w:p><w:r/></w:p>",
       [](pugi::xml_node p) { RunProperties::AddTo(p).setNoProof(); },
       "<w:p><w:pPr><w:rPr><w:noProof/></w:rPr></w:pPr><w:r/></w:p>"},
      {"fields updated on opening, in the settings' order",
       "<w:settings><w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/></w:settings>",
       [](pugi::xml_node s) { Settings(s).setUpdateFields(true); },
       "<w:settings><w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/>"
       "<w:updateFields w:val=\"true\"/></w:settings>"},
  });
}
