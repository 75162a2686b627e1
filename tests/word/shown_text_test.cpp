// The text Word shows, read through every container of runs Word writes, and Find and Replace
// editing exactly that text: tracked moves and changes in the final view, ruby, smart tags,
// custom XML, content controls, simple fields, hyperlinks, bidi wrappers, equations and
// markup-compatibility blocks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <utility>
#include <vector>

#include "readers.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// This namespace declaration is put on each m:oMath that Fraction builds, so the m: prefix
// resolves inside the body.
const char* const kMath = "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";
// Declares mc and w14 on each AlternateContent. The cases treat a Choice requiring w14 as known
// and one requiring xyz as unknown, in which case the Fallback is read.
const char* const kCompat =
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";

// Attributes of a tracked change.
QString Tracked() {
  // Every tracked change in these cases shares this id, author and date.
  return QStringLiteral("w:id=\"1\" w:author=\"审阅\" w:date=\"2024-01-01T00:00:00Z\"");
}

// Escapes the text and preserves its spaces, so a guide like "hàn zì" stays whole in the saved
// part.
QString TextRun(const QString& text) {
  return QStringLiteral("<w:r><w:t xml:space=\"preserve\">") + xmlEscape(text) +
         QStringLiteral("</w:t></w:r>");
}

// Attributes go only into the opening tag: Wrap("w:dir", run, "w:val=\"rtl\"") gives <w:dir
// w:val="rtl">run</w:dir>. With no attributes the tag is bare, which is how Para uses it.
QString Wrap(const QString& element, const QString& inner, const QString& attributes = {}) {
  const QString open = attributes.isEmpty() ? element : element + QLatin1Char(' ') + attributes;
  return QLatin1Char('<') + open + QLatin1Char('>') + inner + QStringLiteral("</") + element +
         QLatin1Char('>');
}

QString Para(const QString& inner) {
  return Wrap(QStringLiteral("w:p"), inner);
}

// Puts the guide in w:rt and the base in w:rubyBase, both inside one run. The cases expect only
// the base in the text, so 由担当者负责 contains no たんとう.
QString Ruby(const QString& base, const QString& guide) {
  return QStringLiteral(
             "<w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/><w:hpsRaise w:val=\"18\"/>"
             "<w:hpsBaseText w:val=\"21\"/><w:lid w:val=\"zh-CN\"/></w:rubyPr><w:rt>") +
         TextRun(guide) + QStringLiteral("</w:rt><w:rubyBase>") + TextRun(base) +
         QStringLiteral("</w:rubyBase></w:ruby></w:r>");
}

// A fraction num/den as Word writes it in an equation.
QString Fraction(const QString& num, const QString& den) {
  // The cases read 3 over 4 as "34" in the text, yet never rewrite the equation's runs.
  return QStringLiteral("<m:oMath ") + QString::fromLatin1(kMath) +
         QStringLiteral(
             "><m:f><m:fPr><m:ctrlPr><w:rPr><w:i/></w:rPr></m:ctrlPr></m:fPr><m:num>"
             "<m:r><m:t>") +
         num + QStringLiteral("</m:t></m:r></m:num><m:den><m:r><m:t>") + den +
         QStringLiteral("</m:t></m:r></m:den></m:f></m:oMath>");
}

// The choice and the fallback are whole fragments, either runs or paragraphs, so one builder
// serves both the run-level and the block-level cases.
QString Alternate(const QString& namespaces, const QString& choice, const QString& fallback) {
  return QStringLiteral("<mc:AlternateContent ") + QString::fromLatin1(kCompat) +
         QStringLiteral("><mc:Choice Requires=\"") + namespaces + QStringLiteral("\">") + choice +
         QStringLiteral("</mc:Choice><mc:Fallback>") + fallback +
         QStringLiteral("</mc:Fallback></mc:AlternateContent>");
}

// One parameter of ShownText holds the body, the expected Range.Text, a replace-all from find to
// replace, how many replacements it must make, and XPath checks on the saved part.
struct Case {
  const char* name;
  QString body;
  std::string text;  // the document's Range.Text
  QString find;
  QString replace;
  int replaced;
  // XPath -> the texts of every node it finds in the saved part, joined.
  std::vector<std::pair<const char*, std::string>> saved;
};

// Lets googletest print a failing parameter by its name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Concatenates the matches in document order. Attribute matches give their value (the alias of the
// content control gives 区) and element matches give their text. No match gives "", which the ruby
// case uses to show that the run after the base was emptied.
std::string AllText(Opened& w, const char* xpath) {
  std::string out;
  for (const pugi::xpath_node& n : w.saved().select_nodes(xpath)) {
    out += n.attribute() ? n.attribute().value() : n.node().text().get();
  }
  return out;
}

// Each case pairs a body with the text Word shows. Tracked deletions, move sources and ruby guides
// are left out of that text, while insertions, move destinations and the contents of containers
// are read through.
std::vector<Case> Cases() {
  const QString t = Tracked();
  // "字表" spans a ruby base and the next run, and 语 lands in the base, giving 汉语 and an empty run.
  // "例3" spans a run and an equation, so no replacement is made. A paragraph moved away and a
  // block-level deletion neither show nor match, while 段 is replaced three times.
  return {
      {"MoveDestinationIsShownAndEditedMoveSourceIsNot",
       Para(TextRun(QStringLiteral("甲")) +
            Wrap(QStringLiteral("w:moveFrom"), TextRun(QStringLiteral("移走的文字")), t) +
            Wrap(QStringLiteral("w:moveTo"), TextRun(QStringLiteral("移来的文字")), t)),
       "甲移来的文字\r",
       QStringLiteral("文字"),
       QStringLiteral("内容"),
       1,
       {{"//w:moveTo/w:r/w:t", "移来的内容"}, {"//w:moveFrom/w:r/w:t", "移走的文字"}}},
      {"InsertionIsShownDeletionIsNot",
       Para(TextRun(QStringLiteral("保留")) +
            Wrap(QStringLiteral("w:del"), QStringLiteral("<w:r><w:delText>删除</w:delText></w:r>"),
                 t) +
            Wrap(QStringLiteral("w:ins"), TextRun(QStringLiteral("插入")), t)),
       "保留插入\r",
       QStringLiteral("留插"),
       QStringLiteral("-"),
       1,
       {{"//w:p/w:r/w:t", "保-"}, {"//w:del/w:r/w:delText", "删除"}, {"//w:ins/w:r/w:t", "入"}}},
      {"DeletionInsideAnInsertionIsGone",
       Para(Wrap(QStringLiteral("w:ins"),
                 TextRun(QStringLiteral("先")) +
                     Wrap(QStringLiteral("w:del"),
                          QStringLiteral("<w:r><w:delText>又删</w:delText></w:r>"), t),
                 t) +
            TextRun(QStringLiteral("后"))),
       "先后\r",
       QStringLiteral("先后"),
       QStringLiteral("前后"),
       1,
       {{"//w:ins/w:r/w:t", "前后"}, {"//w:del/w:r/w:delText", "又删"}}},
      {"RubyBaseIsOnTheLineItsGuideIsNot",
       Para(TextRun(QStringLiteral("由")) +
            Ruby(QStringLiteral("担当者"), QStringLiteral("たんとう")) +
            TextRun(QStringLiteral("负责"))),
       "由担当者负责\r",
       QStringLiteral("担当"),
       QStringLiteral("责任"),
       1,
       {{"//w:rubyBase/w:r/w:t", "责任者"}, {"//w:rt/w:r/w:t", "たんとう"}}},
      {"ReplacementFromARubyBaseIntoTheNextRunStaysInTheBase",
       Para(Ruby(QStringLiteral("汉字"), QStringLiteral("hàn zì")) + TextRun(QStringLiteral("表"))),
       "汉字表\r",
       QStringLiteral("字表"),
       QStringLiteral("语"),
       1,
       {{"//w:rubyBase/w:r/w:t", "汉语"}, {"//w:rt/w:r/w:t", "hàn zì"}, {"//w:p/w:r/w:t", ""}}},
      {"SmartTagCustomXmlAndContentControlAreSeenThrough",
       Para(Wrap(QStringLiteral("w:smartTag"), TextRun(QStringLiteral("北京")),
                 QStringLiteral("w:uri=\"urn:schemas-microsoft-com:office:smarttags\" "
                                "w:element=\"place\"")) +
            Wrap(QStringLiteral("w:customXml"), TextRun(QStringLiteral("市")),
                 QStringLiteral("w:element=\"city\"")) +
            QStringLiteral("<w:sdt><w:sdtPr><w:alias w:val=\"区\"/></w:sdtPr><w:sdtContent>") +
            TextRun(QStringLiteral("海淀区")) + QStringLiteral("</w:sdtContent></w:sdt>")),
       "北京市海淀区\r",
       QStringLiteral("京市海"),
       QStringLiteral("京城海"),
       1,
       {{"//w:smartTag/w:r/w:t", "北京城海"}, {"//w:sdt/w:sdtPr/w:alias/@w:val", "区"}}},
      {"SimpleFieldHyperlinkAndBidiWrappersAreSeenThrough",
       Para(Wrap(QStringLiteral("w:fldSimple"), TextRun(QStringLiteral("12")),
                 QStringLiteral("w:instr=\" PAGE \"")) +
            Wrap(QStringLiteral("w:hyperlink"), TextRun(QStringLiteral("页链接")),
                 QStringLiteral("w:anchor=\"a\"")) +
            Wrap(QStringLiteral("w:dir"), TextRun(QStringLiteral("右")),
                 QStringLiteral("w:val=\"rtl\"")) +
            Wrap(QStringLiteral("w:bdo"), TextRun(QStringLiteral("左")),
                 QStringLiteral("w:val=\"ltr\""))),
       "12页链接右左\r",
       QStringLiteral("右左"),
       QStringLiteral("左右"),
       1,
       {{"//w:dir/w:r/w:t", "左右"}, {"//w:hyperlink/w:r/w:t", "页链接"}}},
      {"EquationTextIsReadAndFoundButNeverRewritten",
       Para(TextRun(QStringLiteral("比例")) + Fraction(QStringLiteral("3"), QStringLiteral("4")) +
            TextRun(QStringLiteral("为宜"))),
       "比例34为宜\r",
       QStringLiteral("例3"),
       QStringLiteral("例5"),
       0,
       {{"//m:num/m:r/m:t", "3"}, {"//w:p/w:r/w:t", "比例为宜"}}},
      {"TextBesideAnEquationIsEdited",
       Para(TextRun(QStringLiteral("比例")) + Fraction(QStringLiteral("3"), QStringLiteral("4")) +
            TextRun(QStringLiteral("为宜"))),
       "比例34为宜\r",
       QStringLiteral("比例"),
       QStringLiteral("比率"),
       1,
       {{"//m:den/m:r/m:t", "4"}, {"//w:p/w:r/w:t", "比率为宜"}}},
      {"AlternateContentReadsTheChoiceWordKnows",
       Para(TextRun(QStringLiteral("甲")) + Alternate(QStringLiteral("w14"),
                                                      TextRun(QStringLiteral("新版")),
                                                      TextRun(QStringLiteral("旧版")))),
       "甲新版\r",
       QStringLiteral("新版"),
       QStringLiteral("新稿"),
       1,
       {{"//mc:Choice/w:r/w:t", "新稿"}, {"//mc:Fallback/w:r/w:t", "旧版"}}},
      {"AlternateContentFallsBackWhenTheChoiceIsUnknown",
       Para(Alternate(QStringLiteral("xyz"), TextRun(QStringLiteral("未知")),
                      TextRun(QStringLiteral("后备")))),
       "后备\r",
       QStringLiteral("后备"),
       QStringLiteral("备用"),
       1,
       {{"//mc:Choice/w:r/w:t", "未知"}, {"//mc:Fallback/w:r/w:t", "备用"}}},
      {"ContainersNest",
       Para(QStringLiteral("<w:sdt><w:sdtContent>") +
            Wrap(QStringLiteral("w:hyperlink"),
                 Wrap(QStringLiteral("w:ins"),
                      Wrap(QStringLiteral("w:smartTag"), TextRun(QStringLiteral("深处")),
                           QStringLiteral("w:element=\"x\"")),
                      t),
                 QStringLiteral("w:anchor=\"b\"")) +
            QStringLiteral("</w:sdtContent></w:sdt>")),
       "深处\r",
       QStringLiteral("深"),
       QStringLiteral("浅"),
       1,
       {{"//w:smartTag/w:r/w:t", "浅处"}}},
      {"ParagraphMovedAwayIsGone",
       P("前") +
           Para(QStringLiteral("<w:pPr><w:rPr><w:moveFrom ") + t +
                QStringLiteral("/></w:rPr></w:pPr><w:moveFromRangeStart w:id=\"2\" w:name=\"m\" "
                               "w:author=\"审阅\" w:date=\"2024-01-01T00:00:00Z\"/>") +
                Wrap(QStringLiteral("w:moveFrom"), TextRun(QStringLiteral("被移走的段落")), t)) +
           QStringLiteral("<w:moveFromRangeEnd w:id=\"2\"/>") + P("后"),
       "前\r后\r",
       QStringLiteral("段落"),
       QStringLiteral("句子"),
       0,
       {{"//w:moveFrom/w:r/w:t", "被移走的段落"}}},
      {"ParagraphWhoseMarkAloneIsDeletedKeepsItsMark",
       Para(QStringLiteral("<w:pPr><w:rPr><w:del ") + t + QStringLiteral("/></w:rPr></w:pPr>") +
            TextRun(QStringLiteral("仍可见"))) +
           P("下一段"),
       "仍可见\r下一段\r",
       QStringLiteral("可见"),
       QStringLiteral("看得见"),
       1,
       {{"//w:p[1]/w:r/w:t", "仍看得见"}}},
      {"DeletedLastParagraphOfTheStoryStays",
       P("前") +
           Para(QStringLiteral("<w:pPr><w:rPr><w:del ") + t + QStringLiteral("/></w:rPr></w:pPr>")),
       "前\r\r",
       QStringLiteral("前"),
       QStringLiteral("先"),
       1,
       {{"//w:p/w:r/w:t", "先"}}},
      {"BlockLevelInsertionIsShownBlockLevelDeletionIsNot",
       Wrap(QStringLiteral("w:ins"), P("插入段"), t) +
           Wrap(QStringLiteral("w:del"), P("删除段"), t) +
           Wrap(QStringLiteral("w:moveTo"), P("移来段"), t) + P("末段"),
       "插入段\r移来段\r末段\r",
       QStringLiteral("段"),
       QStringLiteral("节"),
       3,
       {{"//w:ins/w:p/w:r/w:t", "插入节"}, {"//w:del/w:p/w:r/w:t", "删除段"}}},
      {"BlockLevelAlternateContentReadsTheChoice",
       Alternate(QStringLiteral("w14"), P("选项"), P("后备")) + P("末"),
       "选项\r末\r",
       QStringLiteral("选项"),
       QStringLiteral("所选"),
       1,
       {{"//mc:Choice/w:p/w:r/w:t", "所选"}, {"//mc:Fallback/w:p/w:r/w:t", "后备"}}},
  };
}

// Parameterised by Case, and instantiated below with Cases().
class ShownText : public testing::TestWithParam<Case> {};

TEST_P(ShownText, RangeTextAndReplaceSeeWhatWordShows) {
  const Case& c = GetParam();
  // Range.Text must already show only what Word shows, before any edit is made.
  auto w = OpenBody(c.body);
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), c.text);

  const ow::FindRef find = w->doc->Content()->Find();
  // Formatting is cleared on both sides, so matching and replacing depend only on the text.
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  find->Execute({c.find, c.replace, ow::wdReplaceAll});
  // The count covers only the matches that were rewritten. A match that reaches into an equation
  // is found but not rewritten, so the equation case expects 0.
  EXPECT_EQ(find->ReplacementsMade(), c.replaced);

  // QString::replace applies the same edit to every occurrence in the expected text. When no
  // replacement is made, the text must stay as it was even where the find text occurs, as "例3"
  // does in "比例34为宜".
  QString expected = QString::fromStdString(c.text);
  if (c.replaced > 0) expected.replace(c.find, c.replace);
  EXPECT_EQ(w->doc->Content()->Text(), expected);
  // Each XPath check names its expression when it fails, so a case with several checks shows which
  // container was wrong.
  for (const auto& [xpath, want] : c.saved) EXPECT_EQ(AllText(*w, xpath), want) << xpath;
}

INSTANTIATE_TEST_SUITE_P(Word, ShownText, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           // Test names come from Case::name, so each name must be unique and a
                           // valid identifier.
                           return std::string(param.param.name);
                         });

// A paragraph moved away does not count in Paragraphs, and formatting the whole document leaves
// the phonetic guide of a ruby and the runs of an equation alone.
TEST(WordShownText, WholeDocumentFormattingSkipsTheGuideAndTheEquation) {
  // The first paragraph holds a run, a ruby and an equation. The next is a paragraph moved away,
  // with both its mark and its run inside moveFrom, and the last paragraph is plain.
  auto w =
      OpenBody(Para(TextRun(QStringLiteral("由")) +
                    Ruby(QStringLiteral("担当"), QStringLiteral("たんとう")) +
                    Fraction(QStringLiteral("1"), QStringLiteral("2"))) +
               Para(QStringLiteral("<w:pPr><w:rPr><w:moveFrom ") + Tracked() +
                    QStringLiteral("/></w:rPr></w:pPr>") +
                    Wrap(QStringLiteral("w:moveFrom"), TextRun(QStringLiteral("走")), Tracked())) +
               P("末"));
  // The paragraph moved away is not counted, which leaves 2 of the 3 w:p elements.
  EXPECT_EQ(w->doc->Paragraphs()->Count(), 2);
  w->doc->Content()->Font()->SetSize(16);
  // w:sz is given in half-points, so 16 points is saved as 32 on the ruby base run.
  EXPECT_EQ(w->at("//w:rubyBase/w:r/w:rPr/w:sz/@w:val"), "32");
  // Neither the guide nor the equation runs receive any w:sz.
  EXPECT_EQ(w->count("//w:rt//w:sz"), 0u);
  EXPECT_EQ(w->count("//m:r//w:sz"), 0u);
}

// Rows and cells inside tracked insertions are rows and cells; inside a tracked deletion they
// are gone.
TEST(WordShownText, RowsAndCellsThroughTrackedInsertionsAndDeletions) {
  const QString t = Tracked();
  // Each cell is 1500 twips wide and holds a single paragraph.
  const auto cell = [](const char* text) {
    return QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/></w:tcPr>") +
           P(QString::fromUtf8(text)) + QStringLiteral("</w:tc>");
  };
  // Row 1 holds cell a and an inserted cell b. Row 2 is an inserted row with c and d, then a
  // deleted row with x and y follows. The table is followed by an empty paragraph.
  const QString body =
      QStringLiteral(
          "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>"
          "<w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/></w:tblGrid>") +
      Wrap(QStringLiteral("w:tr"), cell("a") + Wrap(QStringLiteral("w:ins"), cell("b"), t)) +
      Wrap(QStringLiteral("w:ins"), Wrap(QStringLiteral("w:tr"), cell("c") + cell("d")), t) +
      Wrap(QStringLiteral("w:del"), Wrap(QStringLiteral("w:tr"), cell("x") + cell("y")), t) +
      QStringLiteral("</w:tbl>") + P("");
  auto w = OpenBody(body);
  const ow::TableRef table = w->doc->Tables()->Item(1);
  // The deleted row is gone, so only two rows are counted.
  EXPECT_EQ(table->Rows()->Count(), 2);
  // A cell's text is its paragraph mark \r followed by the end-of-cell mark \a.
  EXPECT_EQ(table->Cell(1, 2)->Range()->Text().toStdString(), "b\r\a");
  // Each cell reads text\r\a, each row ends in one more \r\a, and the trailing empty paragraph
  // adds the final \r. The cells x and y do not appear.
  EXPECT_EQ(w->doc->Content()->Text().toStdString(), "a\r\ab\r\a\r\ac\r\ad\r\a\r\a\r");
}

// What LibreOffice's text export shows of the containers it reads as we do (ruby bases, smart
// tags, custom XML, content controls, hyperlinks, bidi wrappers, the known choice of an
// alternate block) is what the engine reads, before and after a replacement. LibreOffice shows
// tracked deletions as text, so those cases are checked on the saved XML above.
TEST(WordShownText, LibreOfficeReadsTheSameText) {
  // Four paragraphs each read through containers that LibreOffice also reads: a ruby; a smart tag,
  // custom XML and a content control; a hyperlink with bidi wrappers; and an alternate block with
  // a w14 choice.
  const QString body =
      Para(TextRun(QStringLiteral("由")) +
           Ruby(QStringLiteral("担当者"), QStringLiteral("たんとう")) +
           TextRun(QStringLiteral("负责"))) +
      Para(Wrap(QStringLiteral("w:smartTag"), TextRun(QStringLiteral("北京")),
                QStringLiteral("w:element=\"place\"")) +
           Wrap(QStringLiteral("w:customXml"), TextRun(QStringLiteral("市")),
                QStringLiteral("w:element=\"city\"")) +
           QStringLiteral("<w:sdt><w:sdtPr/><w:sdtContent>") + TextRun(QStringLiteral("海淀区")) +
           QStringLiteral("</w:sdtContent></w:sdt>")) +
      Para(Wrap(QStringLiteral("w:hyperlink"), TextRun(QStringLiteral("链接")),
                QStringLiteral("w:anchor=\"a\"")) +
           Wrap(QStringLiteral("w:dir"), TextRun(QStringLiteral("右")),
                QStringLiteral("w:val=\"rtl\"")) +
           Wrap(QStringLiteral("w:bdo"), TextRun(QStringLiteral("左")),
                QStringLiteral("w:val=\"ltr\""))) +
      Para(TextRun(QStringLiteral("甲")) + Alternate(QStringLiteral("w14"),
                                                     TextRun(QStringLiteral("新版")),
                                                     TextRun(QStringLiteral("旧版"))));
  auto w = OpenBody(body);
  const ow::FindRef find = w->doc->Content()->Find();
  // Each replacement sits inside or crosses a container: 当者 is within the ruby base, 京市 crosses
  // the smart tag and custom XML, 接右 crosses the hyperlink and w:dir, and 新版 is in the known
  // choice.
  find->Execute({QStringLiteral("当者"), QStringLiteral("当人"), ow::wdReplaceAll});
  find->Execute({QStringLiteral("京市"), QStringLiteral("京城"), ow::wdReplaceAll});
  find->Execute({QStringLiteral("接右"), QStringLiteral("接在右"), ow::wdReplaceAll});
  find->Execute({QStringLiteral("新版"), QStringLiteral("新稿"), ow::wdReplaceAll});
  const QString engine = w->doc->Content()->Text();
  EXPECT_EQ(engine.toStdString(), "由担当人负责\r北京城海淀区\r链接在右左\r甲新稿\r");

  const QString out = w->tmp.path(QStringLiteral("out.docx"));
  // The document is saved and converted to UTF-8 text by LibreOffice, so the comparison checks the
  // saved file rather than the engine's memory.
  w->doc->SaveAs(out);
  const QString txt = libreOfficeConvert(out, QStringLiteral("txt:Text (encoded):UTF8"),
                                         w->tmp.path(QStringLiteral("lo")));
  ASSERT_FALSE(txt.isEmpty());
  QFile file(txt);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString lo = QString::fromUtf8(file.readAll());
  // A leading byte-order mark is dropped and CRLF line ends are normalised before comparing.
  if (lo.startsWith(QChar(0xFEFF))) lo.remove(0, 1);
  lo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QString mine = engine;
  // The engine ends paragraphs with \r. Turning each one into \n and trimming both sides lines the
  // two texts up.
  mine.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  EXPECT_EQ(lo.trimmed().toStdString(), mine.trimmed().toStdString());
}

}  // namespace
