// The automatic table of contents: the engine's own "自动目录 1" and entries read from a
// building-blocks template, inserted at the selection and filled from the document's headings.
#include <gtest/gtest.h>

#include <QFile>

#include "office/rejected.h"
#include "package/package.h"
#include "paragraphs/contents_pass.h"
#include "readers.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// Where a Chinese Word 2010 keeps its building blocks; on this machine the file is not there, so
// the embedded Word offers its own.
const QString kAbsentWordFile = QStringLiteral(
    "C:\\Users\\nobody\\AppData\\Roaming\\Microsoft\\Document Building Blocks\\2052\\14\\Built-In "
    "Building Blocks.dotx");

QString Heading(int level, const QString& text, const QString& morePPr = {}) {
  return P(text, QStringLiteral("<w:pStyle w:val=\"H%1\"/>").arg(level) + morePPr);
}

// Heading styles 1 to 4 as a document of an English Word names them.
QString HeadingStyles() {
  QString xml = QStringLiteral(
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"N\"><w:name "
      "w:val=\"Normal\"/></w:style>");
  for (int level = 1; level <= 4; ++level) {
    xml += QStringLiteral(
               "<w:style w:type=\"paragraph\" w:styleId=\"H%1\"><w:name w:val=\"heading %1\"/>"
               "<w:basedOn w:val=\"N\"/><w:pPr><w:outlineLvl w:val=\"%2\"/></w:pPr></w:style>")
               .arg(level)
               .arg(level - 1);
  }
  return xml;
}

std::unique_ptr<Opened> Report() {
  return OpenBody(P("封面") + Heading(1, "一、概述") + P("正文") + Heading(2, "（一）范围") +
                      Heading(3, "1、收入") + Heading(4, "（1）主营") + TableGrid({"表内|x"}) +
                      Heading(1, "二、目标"),
                  HeadingStyles());
}

// The entries of the n-th contents block: "style id|text|anchor" per entry paragraph.
std::vector<std::string> Entries(Opened& w, int n = 1) {
  pugi::xml_document& xml = w.saved();
  const pugi::xpath_node_set blocks =
      xml.select_nodes("//w:sdt[w:sdtPr/w:docPartObj/w:docPartGallery/@w:val='Table of Contents']");
  std::vector<std::string> out;
  if (blocks.size() < static_cast<size_t>(n)) return out;
  for (pugi::xpath_node p :
       blocks[static_cast<size_t>(n - 1)].node().select_nodes("w:sdtContent/w:p[w:hyperlink]")) {
    const std::string id = p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value();
    const pugi::xml_node link = p.node().child("w:hyperlink");
    out.push_back(id + "|" + link.select_node("w:r[1]/w:t").node().text().get() + "|" +
                  link.attribute("w:anchor").value());
  }
  return out;
}

}  // namespace

TEST(Contents, TheEnginesOwnBlockListsHeadingLevelsOneToThree) {
  auto w = Report();
  paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
  pugi::xml_document& xml = w->saved();
  const pugi::xml_node block = xml.select_node("/w:document/w:body/*[1]").node();
  ASSERT_STREQ(block.name(), "w:sdt");  // at the selection: the start of the document
  EXPECT_STREQ(
      block.select_node("w:sdtPr/w:docPartObj/w:docPartGallery/@w:val").attribute().value(),
      "Table of Contents");
  EXPECT_STREQ(block.select_node("w:sdtContent/w:p[1]/w:r/w:t").node().text().get(), "目录");
  EXPECT_EQ(w->doc->Paragraphs()->Item(1)->Style()->NameLocal(), QStringLiteral("TOC 标题"));
  EXPECT_EQ(QString::fromUtf8(block.select_node(".//w:instrText").node().text().get()).trimmed(),
            QStringLiteral("TOC \\o \"1-3\" \\h \\z \\u"));
  const std::vector<std::string> entries = Entries(*w);
  ASSERT_EQ(entries.size(), 4u);
  const char* texts[] = {"一、概述", "（一）范围", "1、收入", "二、目标"};
  const int levels[] = {1, 2, 3, 1};
  for (size_t i = 0; i < entries.size(); ++i) {
    const QStringList parts = QString::fromStdString(entries[i]).split(QLatin1Char('|'));
    // Entry i is paragraph i + 2 of the document, after the title.
    EXPECT_EQ(w->doc->Paragraphs()->Item(static_cast<int>(i) + 2)->Style()->Name(),
              QStringLiteral("toc %1").arg(levels[i]));
    EXPECT_EQ(parts[1].toStdString(), texts[i]);
    // The link leads to a bookmark around the heading itself.
    const std::string heading =
        xml.select_node(
               ("//w:p[w:bookmarkStart/@w:name='" + parts[2].toStdString() + "']/w:r/w:t").c_str())
            .node()
            .text()
            .get();
    EXPECT_EQ(heading, texts[i]);
  }
  EXPECT_EQ(w->count("//w:bookmarkStart"), 4u);
  EXPECT_EQ(w->count("//w:bookmarkEnd"), 4u);
  // Every entry shows a page number through a PAGEREF field of its bookmark.
  EXPECT_EQ(w->count("//w:sdt//w:instrText[contains(., 'PAGEREF _Toc')]"), 4u);
  const QByteArray settings = package::Package::open(w->tmp.path(QStringLiteral("out.docx")))
                                  .partBytes(QStringLiteral("/word/settings.xml"));
  EXPECT_TRUE(settings.contains("<w:updateFields w:val=\"true\"/>"));
}

TEST(Contents, ATableOfContentsWithoutHeadingsSaysSo) {
  auto w = OpenBody(P("正文") + P("正文"));
  paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
  EXPECT_EQ(w->at("//w:sdt//w:p[2]/w:r[w:t]/w:t"), "未找到目录项。");
  EXPECT_EQ(w->count("//w:sdt//w:fldChar[@w:fldCharType='end']"), 1u);
}

TEST(Contents, PressingTwiceInsertsTwoTablesSharingTheBookmarks) {
  auto w = Report();
  paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
  paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
  EXPECT_EQ(w->count("//w:sdt"), 2u);
  EXPECT_EQ(Entries(*w, 1), Entries(*w, 2));
  EXPECT_EQ(Entries(*w, 1).size(), 4u);
  EXPECT_EQ(w->count("//w:bookmarkStart"), 4u);
}

TEST(Contents, GoesWhereTheSelectionIs) {
  struct Case {
    long start, end;
    const char* before;  // text of the paragraph before the block ("" when it comes first)
    const char* after;   // text of the paragraph after it
  };
  const Case cases[] = {
      {0, 0, "", "AABBCC"},    // an insertion point at the start of a paragraph
      {2, 2, "AA", "BBCC"},    // inside a paragraph: the paragraph is split
      {2, 4, "AA", "CC"},      // selected text is replaced by the block
      {7, 7, "AABBCC", "DD"},  // the start of the next paragraph
  };
  for (const Case& c : cases) {
    auto w = OpenBody(P("AABBCC") + P("DD"));
    w->doc->Range(c.start, c.end)->Select();
    paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
    pugi::xml_document& xml = w->saved();
    const pugi::xml_node block = xml.select_node("//w:sdt").node();
    const pugi::xml_node before = block.previous_sibling("w:p");
    EXPECT_EQ(pugi::xpath_query("string(.)").evaluate_string(before), c.before) << c.start;
    EXPECT_EQ(pugi::xpath_query("string(.)").evaluate_string(block.next_sibling("w:p")), c.after)
        << c.start;
  }
}

// A document that begins with a table (a cover page laid out in one) gets its contents in the first
// cell when the cursor stands at the start. There the contents go in without their frame, which
// LibreOffice cannot open at the head of a cell; further down a cell the frame stays. Either way
// the field, its title and its entries are there, and LibreOffice renders the result.
TEST(Contents, AtTheHeadOfATableCellTheContentsGoInWithoutTheirFrame) {
  const struct {
    long at;
    bool framed;
  } cases[] = {{0, false}, {6, true}};  // the head of the first cell; after the second's "x"
  for (const auto& c : cases) {
    auto w =
        OpenBody(TableGrid({QStringLiteral("封面标题|x")}) + Heading(1, "一、概述") + P("正文"),
                 HeadingStyles());
    ASSERT_EQ(w->doc->Range(5, 6)->Text(), QStringLiteral("x"));
    w->doc->Range(c.at, c.at)->Select();
    paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
    pugi::xml_document& xml = w->saved();
    EXPECT_EQ(xml.select_nodes("//w:tc//w:sdt").size(), c.framed ? 1u : 0u) << c.at;
    const pugi::xml_node field = xml.select_node("//w:instrText[contains(., 'TOC')]").node();
    ASSERT_TRUE(field) << c.at;
    EXPECT_TRUE(xml.select_node("//w:tc//w:instrText[contains(., 'TOC')]")) << c.at;
    EXPECT_TRUE(xml.select_node("//w:tc//w:hyperlink[.//w:t[. = '一、概述']]")) << c.at;
    const QString docx = w->tmp.path(QStringLiteral("cell.docx"));
    w->doc->SaveAs(docx);
    const QString text = libreOfficeConvert(docx, QStringLiteral("txt:Text"), w->tmp.root());
    ASSERT_FALSE(text.isEmpty()) << "LibreOffice could not open the result, at " << c.at;
    QFile converted(text);
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(converted.readAll()).contains(QStringLiteral("一、概述")))
        << c.at;
  }
}

TEST(Contents, FailsWithNothingInsertedWhereWordWould) {
  auto w = Report();
  // Another file that is not there is no loaded template.
  EXPECT_THROW(
      paragraphs::InsertTableOfContents(*w->app, QStringLiteral("/nowhere/Other Blocks.dotx")),
      office::Rejected);
  EXPECT_EQ(w->count("//w:sdt"), 0u);
  // A template without building blocks, and an entry the template lacks.
  const QString plain = Docx().body(P("x")).save(w->tmp.path(QStringLiteral("plain.dotx")));
  EXPECT_THROW(paragraphs::InsertTableOfContents(*w->app, plain), office::Rejected);
  EXPECT_THROW(w->app->Templates()
                   ->Item(kAbsentWordFile)
                   ->BuildingBlockEntries()
                   ->Item(QStringLiteral("Automatic Table 1")),
               office::Rejected);
  EXPECT_EQ(w->count("//w:sdt"), 0u);
}

TEST(Contents, TakesTheEntryOfABuildingBlocksTemplateWithItsStyles) {
  auto w = Report();
  // A template whose glossary holds two entries; ours has a title style of its own and an out of
  // date result that the insertion brings up to date.
  const QString path =
      Docx().body(P("")).save(w->tmp.path(QStringLiteral("Built-In Building Blocks.dotx")));
  package::Package pkg = package::Package::open(path);
  const QString ns = QString::fromLatin1(kWordNamespaces);
  const QString glossary =
      QStringLiteral(
          "<w:glossaryDocument %1><w:docParts>"
          "<w:docPart><w:docPartPr><w:name "
          "w:val=\"手动目录\"/></w:docPartPr><w:docPartBody><w:p/></w:docPartBody></w:docPart>"
          "<w:docPart><w:docPartPr><w:name w:val=\"自动目录 1\"/><w:category><w:gallery "
          "w:val=\"tocs\"/></w:category></w:docPartPr>"
          "<w:docPartBody><w:sdt><w:sdtPr><w:id w:val=\"7\"/><w:docPartObj><w:docPartGallery "
          "w:val=\"Table of Contents\"/>"
          "</w:docPartObj></w:sdtPr><w:sdtContent>"
          "<w:p><w:pPr><w:pStyle w:val=\"t1\"/></w:pPr><w:r><w:t>目 录</w:t></w:r></w:p>"
          "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> TOC \\o \"1-2\" "
          "\\h </w:instrText></w:r>"
          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>旧的条目</w:t></w:r></w:p>"
          "<w:p><w:r><w:t>又一条</w:t></w:r></w:p><w:p><w:r><w:fldChar "
          "w:fldCharType=\"end\"/></w:r></w:p>"
          "</w:sdtContent></w:sdt><w:sectPr/></w:docPartBody></w:docPart>"
          "</w:docParts></w:glossaryDocument>")
          .arg(ns);
  const QString styles =
      QStringLiteral(
          "<w:styles %1><w:style w:type=\"paragraph\" w:styleId=\"t1\"><w:name "
          "w:val=\"目录标题样式\"/>"
          "<w:basedOn w:val=\"t0\"/><w:rPr><w:sz w:val=\"36\"/></w:rPr></w:style>"
          "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"t0\"><w:name "
          "w:val=\"Normal\"/></w:style></w:styles>")
          .arg(ns);
  pkg.setPart(
      QStringLiteral("/word/glossary/document.xml"), glossary.toUtf8(),
      QStringLiteral(
          "application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml"));
  pkg.addRelationship(
      QStringLiteral("/word/document.xml"),
      QStringLiteral(
          "http://schemas.openxmlformats.org/officeDocument/2006/relationships/glossaryDocument"),
      QStringLiteral("/word/glossary/document.xml"));
  pkg.setPart(
      QStringLiteral("/word/glossary/styles.xml"), styles.toUtf8(),
      QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
  pkg.addRelationship(
      QStringLiteral("/word/glossary/document.xml"),
      QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
      QStringLiteral("/word/glossary/styles.xml"));
  pkg.saveAs(path);

  EXPECT_EQ(w->app->Templates()->Item(path)->BuildingBlockEntries()->Count(), 2);
  paragraphs::InsertTableOfContents(*w->app, path);
  EXPECT_EQ(w->at("//w:sdt//w:p[1]/w:r/w:t"), "目 录");
  // The title's style came along, based on the document's own Normal.
  const ow::StyleRef title = w->doc->Paragraphs()->Item(1)->Style();
  EXPECT_EQ(title->Name(), QStringLiteral("目录标题样式"));
  EXPECT_EQ(title->Font()->Size(), 18.0);
  EXPECT_EQ(w->count("//w:sdtPr/w:id"), 0u);
  // The result lists the headings of levels 1 and 2 the switch asks for, and nothing old.
  const std::vector<std::string> entries = Entries(*w);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(w->count("//w:t[.='旧的条目' or .='又一条']"), 0u);
  EXPECT_EQ(w->count("//w:sdt//w:fldChar[@w:fldCharType='end']"), 4u);  // three PAGEREF and the TOC
  // The file this template came from is now among the loaded ones, found by its path.
  EXPECT_EQ(w->app->Templates()->Item(path)->FullName(), path);
}

TEST(Contents, PageNumbersFollowPageAndSectionBreaks) {
  // A section's own type says how it starts: the section holding 三 starts on a new page, the
  // one after it (the last) goes on where the page is.
  const QString continuous = QStringLiteral("<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>");
  const QString nextPage = QStringLiteral("<w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr>");
  QString longText;
  for (int i = 0; i < 60; ++i) longText += P(QStringLiteral("正文内容，一行就够。"));
  QString pageBreak = P(QStringLiteral("分页"));
  pageBreak.replace(QStringLiteral("</w:t></w:r>"),
                    QStringLiteral("</w:t><w:br w:type=\"page\"/></w:r>"));
  Docx docx;
  docx.body(Heading(1, "一、第一页") + pageBreak + Heading(1, "二、第二页") +
            P("节末", continuous) + Heading(1, "三、第三页") + P("节末", nextPage) +
            Heading(1, "四、仍在第三页") + longText + Heading(1, "五、第四页") +
            Heading(1, "六、分页之前", "<w:pageBreakBefore/>"))
      .styles(HeadingStyles())
      .sectPr(QStringLiteral(
          "<w:sectPr><w:type w:val=\"continuous\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
          "<w:pgMar w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" "
          "w:left=\"1800\"/></w:sectPr>"));
  auto w = Open(docx);
  // The contents go at the end, so that they take no room before the headings.
  const long end = w->doc->Content()->End() - 1;
  w->doc->Range(end, end)->Select();
  paragraphs::InsertTableOfContents(*w->app, kAbsentWordFile);
  std::vector<std::string> pages;
  for (pugi::xpath_node n : w->saved().select_nodes("//w:sdt//w:hyperlink/w:r[w:t][last()]/w:t")) {
    pages.push_back(n.node().text().get());
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "3", "4", "5"}));
}
