// The paragraph pass on real Chinese documents, checked by python-docx against an independent
// reading of which paragraphs the ticked regions select.
#include <gtest/gtest.h>

#include "paragraphs/paragraph_pass.h"
#include "readers.h"
#include "recording_ui.h"
#include "temp_dir.h"
#include "word/embedded_word.h"

using namespace testing_support;

namespace {

// Which paragraphs the pass must change, worked out from the file by python-docx and regular
// expressions written from the numbering rules, beside which it did change. Regions: body text,
// 一、 and 1、 (which takes 1. as well). Prints "expected changed" per paragraph that differs,
// and a summary line.
const char* const kCheck = R"(
import sys, re, docx
from docx.oxml.ns import qn
W = lambda t: qn('w:' + t)

def text(p):
    out = []
    for e in p.iter():
        if e.tag == W('t') and not any(a.tag in (W('del'), W('txbxContent')) for a in e.iterancestors()):
            out.append(e.text or '')
        elif e.tag == W('tab') and e.getparent().tag == W('r'):
            out.append('\t')
        elif e.tag == W('br'):
            out.append('\v')
    return ''.join(out)

N = '[一二三四五六七八九]'
D = '[1-9]'
def classes(t):
    found = []
    rules = [('ChineseComma', [N + '.{0,4}、', '十.?、']), ('ChineseParen', ['（' + N + '.{0,4}）', '（十.?）']),
             ('ArabicComma', [D + '.{0,4}、']), ('ArabicDot', [D + r'.{0,4}\.']), ('ArabicParen', ['（' + D + '.{0,4}）']),
             ('Chapter', ['第.{1,4}章']), ('ChapterSection', ['第.{1,4}节'])]
    for name, patterns in rules:
        if any(re.match(pat, t, re.S) for pat in patterns):
            found.append(name)
    return found

TICKED = {'ChineseComma', 'ArabicComma', 'ArabicDot'}

def style_chain(doc, p):
    ppr = p.find(W('pPr'))
    sid = ppr.find(W('pStyle')).get(W('val')) if ppr is not None and ppr.find(W('pStyle')) is not None else None
    styles = doc.styles.element
    style = None
    if sid is not None:
        style = next((s for s in styles.findall(W('style')) if s.get(W('styleId')) == sid), None)
    if style is None:
        style = next((s for s in styles.findall(W('style')) if s.get(W('type')) == 'paragraph' and s.get(W('default')) in ('1', 'true')), None)
    chain = []
    while style is not None and style not in chain:
        chain.append(style)
        base = style.find(W('basedOn'))
        if base is None: break
        style = next((s for s in styles.findall(W('style')) if s.get(W('styleId')) == base.get(W('val'))), None)
    return chain

def centred(doc, p):
    for owner in [p] + style_chain(doc, p):
        jc = owner.find(W('pPr') + '/' + W('jc')) if owner.find(W('pPr')) is not None else None
        if jc is not None:
            return jc.get(W('val')) == 'center'
    return False

before, after = docx.Document(sys.argv[1]), docx.Document(sys.argv[2])
ps_before = list(before.element.body.iter(W('p')))
ps_after = list(after.element.body.iter(W('p')))
assert len(ps_before) == len(ps_after), (len(ps_before), len(ps_after))
changed_count = expected_count = 0
for i, (a, b) in enumerate(zip(ps_before, ps_after)):
    in_table = any(x.tag == W('tc') for x in a.iterancestors())
    cls = classes(text(a))
    selected = (not in_table and not centred(before, a)
                and all(c in TICKED for c in cls))
    spacing = b.find(W('pPr') + '/' + W('spacing')) if b.find(W('pPr')) is not None else None
    changed = spacing is not None and spacing.get(W('beforeLines')) == '37'
    if changed != selected:
        print('paragraph', i + 1, 'expected', selected, 'changed', changed, repr(text(a)[:20]))
    if changed:
        changed_count += 1
        # python-docx reads the new formats back
        para = docx.text.paragraph.Paragraph(b, after.element.body)
        assert abs(para.paragraph_format.space_before.pt - 4.45) < 0.01, para.paragraph_format.space_before
        # 1.37 lines: a multiple, or 16.45 points where the paragraph had an exact or least height
        ls = para.paragraph_format.line_spacing
        assert abs((ls.pt if hasattr(ls, 'pt') else ls * 12) - 16.44) < 0.02, ls
        assert para.paragraph_format.left_indent == 0
        for r in para.runs:
            assert r.font.size.pt == 12, r.font.size
            assert r.font.name == 'Times New Roman', r.font.name
            assert r.element.rPr.rFonts.get(qn('w:eastAsia')) == '仿宋_GB2312'
    if in_table:
        assert a.xml == b.xml, 'a paragraph in a table changed'
    expected_count += selected
print('changed', changed_count, 'of', len(ps_before))
)";

}  // namespace

TEST(RealDocuments, ParagraphsChangeExactlyWhereTheTickedRegionsSelect) {
  TABULO_NEEDS_CORPUS();
  struct Case {
    const char* file;
    int minimumChanged;  // so that a document the pass skipped entirely cannot pass
  };
  const Case cases[] = {
      {"docx/openxml-sdk/A4.docx", 100},
      {"docx/openxml-sdk/2007.docx", 5},
      {"docx/poi/stress009.docx", 20},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const auto word = word::CreateEmbeddedWord();
    word->Documents()->Open(corpus(QString::fromLatin1(c.file)));
    panel::Panel settings(QLocale::c());
    settings.Load();
    for (const char* box : {"Check7", "Check9", "Check13"}) settings.SetValue(box, 1);
    settings.SetText("Combo15", QStringLiteral("0.37"));
    settings.SetText("Combo19", QStringLiteral("1.37"));
    settings.SetText("Combo17", QStringLiteral("小四"));
    settings.SetText("Combo18", QStringLiteral("仿宋_GB2312"));
    settings.SetText("Combo14", QStringLiteral("Times New Roman"));
    RecordingUi ui;
    const auto read = panel::ReadParagraphPassSettings(settings);
    ASSERT_TRUE(read.settings) << c.file;
    ASSERT_EQ(paragraphs::RunParagraphPass(*read.settings, ui, *word),
              paragraphs::PassResult::Completed)
        << c.file;
    const QString out = tmp.path(QStringLiteral("out.docx"));
    word->ActiveDocument()->SaveAs(out);
    const ProcessResult r =
        runPython(QString::fromUtf8(kCheck), {corpus(QString::fromLatin1(c.file)), out});
    ASSERT_EQ(r.exitCode, 0) << c.file << "\n" << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 1) << c.file << "\n" << r.out.toStdString();
    const int changed = lines.last().section(QLatin1Char(' '), 1, 1).toInt();
    EXPECT_GE(changed, c.minimumChanged) << c.file << " " << lines.last().toStdString();
    EXPECT_EQ(ui.progress.size(), changed + 1) << c.file;
  }
}
