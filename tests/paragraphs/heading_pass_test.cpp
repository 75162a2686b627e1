// The heading pass: which paragraphs become headings, the built-in heading styles it adds, and
// that Word's, python-docx's and LibreOffice's readers see the outline.
#include <gtest/gtest.h>

#include <QFile>

#include "office/rejected.h"
#include "package/package.h"
#include "paragraphs/heading_pass.h"
#include "readers.h"
#include "recording_ui.h"
#include "word/embedded_word.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// Bundles the panel settings and a recording UI for one run of the pass; the settings are loaded
// in the constructor, so any choose made afterwards is applied on top of the loaded values.
struct Pass {
  panel::Panel settings{QLocale::c()};
  RecordingUi ui;
  Pass() { settings.Load(); }
  // A null argument leaves that group of options as loaded; returning *this lets a test chain
  // choose and run in one statement.
  Pass& choose(const char* level, const char* numbering = nullptr) {
    if (level != nullptr) settings.SetSelected(level, true);
    if (numbering != nullptr) settings.SetSelected(numbering, true);
    return *this;
  }
  // The settings are read when the pass runs, so every choose made before this call takes effect.
  paragraphs::HeadingResult run(Opened& w) {
    return paragraphs::RunHeadingPass(panel::ReadHeadingPassSettings(settings), ui, *w.app);
  }
};

// The style ids of the body's top-level paragraphs, in order ("" for none).
std::vector<std::string> StyleIds(Opened& w) {
  // Only direct children of the body are listed, so paragraphs inside table cells are left out and
  // index i is the (i + 1)-th top-level paragraph.
  std::vector<std::string> out;
  for (pugi::xpath_node p : w.saved().select_nodes("/w:document/w:body/w:p")) {
    out.push_back(p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value());
  }
  return out;
}

// Each paragraph probes one case: 1 is a Chapter, 2 is both a Chapter and a ChapterSection, 3 is
// centred Chapter text, 4 and 5 are the 1、 and 1.2 forms, 6 is plain, the table cell holds Chapter
// text, and the last paragraph is empty.
const QString kBody = P("第一章 总则") + P("第一章第一节 范围") +
                      P("第二章 居中", "<w:jc w:val=\"center\"/>") + P("1、收入") + P("1.2 成本") +
                      P("正文") + TableGrid({"第三章 表内|x"}) + P("");

}  // namespace

// Run once with no numbering and once with Option7: without a level the pass only asks for one,
// whatever numbering is chosen. It shows no progress, leaves the document map off and leaves the
// document unmodified.
TEST(HeadingPass, WithoutALevelOnlyAsksForOne) {
  for (const char* numbering : {static_cast<const char*>(nullptr), "Option7"}) {
    auto w = OpenBody(P("一、概述"));
    Pass pass;
    pass.choose(nullptr, numbering);
    EXPECT_EQ(pass.run(*w), paragraphs::HeadingResult::NoLevel);
    EXPECT_EQ(pass.ui.messages, QStringList{QStringLiteral("请先选择要设置的标题级别")});
    EXPECT_TRUE(pass.ui.progress.isEmpty());
    EXPECT_FALSE(w->app->ActiveWindow()->DocumentMap());
    EXPECT_TRUE(w->doc->Saved());
  }
}

// With a level but no numbering choice the pass still finishes, reports completion and turns the
// document map on, yet writes no paragraph style.
TEST(HeadingPass, ALevelWithoutAClassChangesNothingButCompletes) {
  auto w = OpenBody(P("一、概述"));
  Pass pass;
  pass.choose("Option5");
  EXPECT_EQ(pass.run(*w), paragraphs::HeadingResult::Completed);
  EXPECT_EQ(pass.ui.messages, QStringList{QStringLiteral("完成！")});
  EXPECT_TRUE(w->app->ActiveWindow()->DocumentMap());
  EXPECT_EQ(w->count("//w:pStyle"), 0u);
}

TEST(HeadingPass, StylesTheHitsOfTheChosenClass) {
  struct Case {
    const char* level;
    const char* numbering;
    std::vector<int> styled;  // 1-based top-level paragraphs that get the heading style
    const char* styleName;
  };
  // The cases show that Option9 picks both the 1、 and the 1.2 paragraphs; the last case styles
  // nothing because kBody has no 一、 paragraph.
  const Case cases[] = {
      {"Option4", "Option11", {1, 2}, "heading 1"},  // 第一章第一节 is a Chapter too; centred and
                                                     // table text are not
      {"Option5", "Option12", {2}, "heading 2"},    // ... and a ChapterSection
      {"Option6", "Option9", {4, 5}, "heading 3"},  // 1、 and 1.2 both
      {"Option13", "Option9", {4, 5}, "heading 4"},
      {"Option4", "Option7", {}, "heading 1"},
  };
  for (const Case& c : cases) {
    auto w = OpenBody(kBody);
    Pass pass;
    pass.choose(c.level, c.numbering);
    pass.run(*w);
    const std::vector<std::string> ids = StyleIds(*w);
    // An empty id means the paragraph has no pStyle; each top-level paragraph must be styled
    // exactly when its 1-based position is listed.
    for (size_t i = 0; i < ids.size(); ++i) {
      const bool expected =
          std::find(c.styled.begin(), c.styled.end(), static_cast<int>(i + 1)) != c.styled.end();
      EXPECT_EQ(!ids[i].empty(), expected)
          << c.level << " " << c.numbering << " paragraph " << i + 1;
    }
    if (!c.styled.empty()) {
      // Only the first styled paragraph is checked by name; for example heading 2 must show the
      // local name 标题 2.
      EXPECT_EQ(w->doc->Paragraphs()->Item(c.styled.front())->Style()->Name(),
                QString::fromLatin1(c.styleName));
      EXPECT_EQ(w->doc->Paragraphs()->Item(c.styled.front())->Style()->NameLocal(),
                QString::fromLatin1(c.styleName)
                    .replace(QLatin1String("heading"), QStringLiteral("标题")));
    }
    // Table text such as 第三章 表内 must stay unstyled in every case.
    EXPECT_EQ(w->count("//w:tc//w:pStyle"), 0u);
  }
}

// Each run adds its own level without undoing the earlier one: 二、目标 keeps level 1 from the first
// run after the second run puts （一）范围 at level 2.
TEST(HeadingPass, RunsAccumulateLevels) {
  auto w = OpenBody(P("一、概述") + P("（一）范围") + P("二、目标"));
  Pass first;
  first.choose("Option4", "Option7").run(*w);
  Pass second;
  second.choose("Option5", "Option8").run(*w);
  EXPECT_EQ(w->doc->Paragraphs()->Item(1)->OutlineLevel(), 1);
  EXPECT_EQ(w->doc->Paragraphs()->Item(2)->OutlineLevel(), 2);
  EXPECT_EQ(w->doc->Paragraphs()->Item(3)->OutlineLevel(), 1);
}

// Four runs add heading 1 to 4 one at a time. python-docx then reports outline levels 0 to 3
// (0-based in the file), keep-with-next and bold, sizes of 22, 16, 16 and 14 pt, and Normal as the
// base style.
TEST(HeadingPass, AddsTheBuiltInHeadingStylesAsAChineseWordDefinesThem) {
  auto w = OpenBody(P("一、概述") + P("（一）范围") + P("1、收入") + P("（1）主营"));
  const std::pair<const char*, const char*> runs[] = {{"Option4", "Option7"},
                                                      {"Option5", "Option8"},
                                                      {"Option6", "Option9"},
                                                      {"Option13", "Option10"}};
  for (const auto& [level, numbering] : runs) {
    Pass pass;
    pass.choose(level, numbering).run(*w);
  }
  w->doc->SaveAs(w->tmp.path(QStringLiteral("headings.docx")));
  // python-docx reads the styles by their names, with their outline levels, keep-with-next and
  // sizes.
  const ProcessResult r = runPython(QStringLiteral(R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    s = p.style
    ppr = s.element.pPr
    lvl = ppr.find(qn('w:outlineLvl')).get(qn('w:val'))
    base = s.base_style.name if s.base_style is not None else '-'
    print(p.text, s.name, lvl, s.paragraph_format.keep_with_next, s.font.bold, s.font.size.pt, base)
)"),
                                    {w->tmp.path(QStringLiteral("headings.docx"))});
  // A failing script fails the test and shows its error output.
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(),
            "一、概述 Heading 1 0 True True 22.0 Normal\n"
            "（一）范围 Heading 2 1 True True 16.0 Normal\n"
            "1、收入 Heading 3 2 True True 16.0 Normal\n"
            "（1）主营 Heading 4 3 True True 14.0 Normal\n");
}

// The document's own heading 1 carries a colour and the id "1"; the pass must reuse that style
// rather than add a second definition.
TEST(HeadingPass, UsesTheHeadingStylesADocumentAlreadyHas) {
  // A Chinese Word's files call heading 1 by the id "1".
  const QString styles = QStringLiteral(
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name "
      "w:val=\"Normal\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"1\"><w:name w:val=\"heading 1\"/><w:basedOn "
      "w:val=\"a\"/>"
      "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:color "
      "w:val=\"FF0000\"/></w:rPr></w:style>");
  auto w = OpenBody(P("一、概述"), styles);
  Pass pass;
  pass.choose("Option4", "Option7").run(*w);
  EXPECT_EQ(w->at("//w:pStyle/@w:val"), "1");
  const QByteArray xml = package::Package::open(w->tmp.path(QStringLiteral("out.docx")))
                             .partBytes(QStringLiteral("/word/styles.xml"));
  // Counted over the raw bytes of styles.xml: one heading 1 and one default paragraph style show
  // that nothing was added twice.
  EXPECT_EQ(xml.count("heading 1"), 1);
  EXPECT_EQ(xml.count("w:default=\"1\""), 1);
}

// The embedded Word has no document open, so the pass throws office::Rejected before any message
// reaches the UI.
TEST(HeadingPass, WithoutADocumentWordRejects) {
  const auto word = word::CreateEmbeddedWord();
  panel::Panel settings(QLocale::c());
  settings.Load();
  settings.SetSelected("Option4", true);
  RecordingUi ui;
  EXPECT_THROW(paragraphs::RunHeadingPass(panel::ReadHeadingPassSettings(settings), ui, *word),
               office::Rejected);
  EXPECT_TRUE(ui.messages.isEmpty());
}

// Only the two styled paragraphs should come out as ODF headings; ODF outline levels are 1-based,
// so heading 1 shows as 1.
TEST(HeadingPass, LibreOfficeSeesTheOutline) {
  auto w = OpenBody(P("一、概述") + P("正文") + P("（一）范围") + P("正文"));
  Pass first;
  first.choose("Option4", "Option7").run(*w);
  Pass second;
  second.choose("Option5", "Option8").run(*w);
  const QString docx = w->tmp.path(QStringLiteral("outline.docx"));
  w->doc->SaveAs(docx);
  const QString odt = libreOfficeConvert(docx, QStringLiteral("odt"), w->tmp.root());
  // An empty path means LibreOffice produced no file.
  ASSERT_FALSE(odt.isEmpty());
  const ProcessResult r = runPython(QStringLiteral(R"(
import sys, zipfile
from lxml import etree
ns = {'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0'}
root = etree.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
for h in root.iterfind('.//text:h', ns):
    print(h.get('{%s}outline-level' % ns['text']), ''.join(h.itertext()))
)"),
                                    {odt});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The 正文 paragraphs must not appear, since they received no heading style.
  EXPECT_EQ(r.out.toStdString(), "1 一、概述\n2 （一）范围\n");
}
