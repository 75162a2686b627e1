// Removing the rules of headers and footers: read back by python-docx (the lines each header and
// footer paragraph draws, through its style) and rendered by LibreOffice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>

#include "corpus.h"
#include "office/rejected.h"
#include "package/package.h"
#include "readers.h"
#include "tools/header_rules.h"
#include "word_fixture.h"

using namespace testing_support;
using namespace word_test;

namespace {

// The lines each header and footer draws, read by python-docx
// (tests/support/header_footer_lines.py).
QJsonArray ReadRules(const QString& file) {
  const ProcessResult r =
      run(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(TABULO_SOURCE_DIR "/tests/support/header_footer_lines.py"), file});
  EXPECT_EQ(r.exitCode, 0) << file.toStdString() << ": " << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

// What LibreOffice draws: for each master page it made of a section (first-page ones, which
// LibreOffice makes as master pages followed by another, apart), the sides on which each
// paragraph of its header and of its footer draws a line, through its style chain.
const char* const kLibreOfficeRules = R"PY(
import json, sys
from lxml import etree
ns = {"style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
      "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
S = "{%s}" % ns["style"]
FO = "{%s}" % ns["fo"]
T = "{%s}" % ns["text"]
root = etree.parse(sys.argv[1]).getroot()
styles = {}
for s in root.iter(S + "style"):
    if s.get(S + "family") == "paragraph":
        styles[s.get(S + "name")] = s

def side(name, edge):
    seen = set()
    while name in styles and name not in seen:
        seen.add(name)
        props = styles[name].find(S + "paragraph-properties")
        if props is not None:
            for attr in (FO + "border-" + edge, FO + "border"):
                if props.get(attr) is not None:
                    return props.get(attr) != "none"
        name = styles[name].get(S + "parent-style-name")
    return False

out = {}
for master in root.iter(S + "master-page"):
    kind = "first" if master.get(S + "next-style-name") else "primary"
    for story in ("header", "footer"):
        drawn = []
        for area in master.findall(S + story):
            for p in area.iter(T + "p", T + "h"):
                edges = [e for e in ("top", "left", "bottom", "right")
                         if side(p.get(T + "style-name"), e)]
                if edges:
                    drawn.append("".join(p.itertext()) + "|" + ",".join(edges))
        out.setdefault(kind + " " + story, []).extend(drawn)
print(json.dumps(out, ensure_ascii=False))
)PY";

QJsonObject LibreOfficeRules(const QString& file, const QString& outDir) {
  const QString fodt = libreOfficeConvert(file, QStringLiteral("fodt"), outDir);
  EXPECT_FALSE(fodt.isEmpty()) << "LibreOffice could not open " << file.toStdString();
  if (fodt.isEmpty()) return {};
  const ProcessResult r = runPython(QString::fromUtf8(kLibreOfficeRules), {fodt});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Word's "header" and "footer" styles as a Chinese Word writes them, the header's with its rule.
const QString kStyles = QStringLiteral(
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name w:val=\"Normal\"/>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"a3\"><w:name w:val=\"header\"/>"
    "<w:basedOn w:val=\"a\"/><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"1\" "
    "w:color=\"auto\"/></w:pBdr><w:jc w:val=\"center\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"a4\"><w:name w:val=\"footer\"/>"
    "<w:basedOn w:val=\"a\"/></w:style>");

const QString kDirectTopRule = QStringLiteral(
    "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"auto\"/></w:pBdr>");

QString Ref(const char* kind, const char* type, const char* id) {
  return QStringLiteral("<w:%1Reference w:type=\"%2\" r:id=\"%3\"/>")
      .arg(QLatin1String(kind), QLatin1String(type), QLatin1String(id));
}

QString Sect(const QString& references) {
  return QStringLiteral("<w:sectPr>") + references +
         QStringLiteral(
             "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
             "w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" "
             "w:footer=\"992\" w:gutter=\"0\"/>") +
         (references.contains(QLatin1String("\"first\"")) ? QStringLiteral("<w:titlePg/>")
                                                          : QString()) +
         QStringLiteral("</w:sectPr>");
}

QString HeaderP(const QString& text, const QString& morePPr = {}) {
  return P(text, QStringLiteral("<w:pStyle w:val=\"a3\"/>") + morePPr);
}
QString FooterP(const QString& text, const QString& morePPr = {}) {
  return P(text, QStringLiteral("<w:pStyle w:val=\"a4\"/>") + morePPr);
}

QJsonArray Lines(const QStringList& lines) {
  return QJsonArray::fromStringList(lines);
}

void RunBoth(Opened& w) {
  tools::RemoveHeaderRules(*w.app);
  tools::RemoveFooterRules(*w.app);
}

// Every part of `b` has the bytes it has in `a`, except `changed`; both have the same parts.
void ExpectSameParts(const QString& a, const QString& b, const QStringList& changed = {}) {
  package::Package before = package::Package::open(a);
  package::Package after = package::Package::open(b);
  EXPECT_EQ(after.partNames(), before.partNames());
  for (const QString& part : before.partNames()) {
    if (changed.contains(part)) {
      EXPECT_NE(after.partBytes(part), before.partBytes(part)) << part.toStdString();
    } else {
      EXPECT_EQ(after.partBytes(part), before.partBytes(part)) << part.toStdString();
    }
  }
}

}  // namespace

TEST(RemoveHeaderRules, PrimaryHeadersAndFootersLoseTheirRulesFirstPageOnesKeepThem) {
  Docx docx;
  docx.styles(kStyles)
      .body(P(QStringLiteral("正文")))
      .sectPr(Sect(Ref("header", "default", "rIdH") + Ref("footer", "default", "rIdF") +
                   Ref("header", "first", "rIdH1") + Ref("footer", "first", "rIdF1")))
      .header(QStringLiteral("rIdH"),
              HeaderP(QStringLiteral("年度报告")) + Table({"左|右"}) + HeaderP(QString()))
      .footer(QStringLiteral("rIdF"), FooterP(QStringLiteral("第1页"), kDirectTopRule))
      .header(QStringLiteral("rIdH1"), HeaderP(QStringLiteral("封面页眉")))
      .footer(QStringLiteral("rIdF1"), FooterP(QStringLiteral("封面页脚"), kDirectTopRule));
  auto w = Open(docx);
  const QString in = w->tmp.path(QStringLiteral("in.docx"));
  ASSERT_EQ(ReadRules(in)[0].toObject()[QStringLiteral("header")].toArray(),
            Lines({QStringLiteral("年度报告|bottom"), QStringLiteral("左|"), QStringLiteral("右|"),
                   QStringLiteral("|bottom")}));

  RunBoth(*w);
  const QString out = w->tmp.path(QStringLiteral("out.docx"));
  w->doc->SaveAs(out);

  const QJsonObject section = ReadRules(out)[0].toObject();
  EXPECT_EQ(section[QStringLiteral("header")].toArray(),
            Lines({QStringLiteral("年度报告|"), QStringLiteral("左|"), QStringLiteral("右|"),
                   QStringLiteral("|")}));
  EXPECT_EQ(section[QStringLiteral("footer")].toArray(), Lines({QStringLiteral("第1页|")}));
  EXPECT_EQ(section[QStringLiteral("first_page_header")].toArray(),
            Lines({QStringLiteral("封面页眉|bottom")}));
  EXPECT_EQ(section[QStringLiteral("first_page_footer")].toArray(),
            Lines({QStringLiteral("封面页脚|top")}));
  // Only the two primary stories were written; the styles keep the header's rule.
  ExpectSameParts(
      in, out, {QStringLiteral("/word/header-rIdH.xml"), QStringLiteral("/word/footer-rIdF.xml")});

  const QJsonObject drawn = LibreOfficeRules(out, w->tmp.root());
  EXPECT_EQ(drawn[QStringLiteral("primary header")].toArray(), QJsonArray());
  EXPECT_EQ(drawn[QStringLiteral("primary footer")].toArray(), QJsonArray());
  EXPECT_EQ(drawn[QStringLiteral("first header")].toArray(),
            Lines({QStringLiteral("封面页眉|bottom")}));
  EXPECT_EQ(drawn[QStringLiteral("first footer")].toArray(),
            Lines({QStringLiteral("封面页脚|top")}));
}

TEST(RemoveHeaderRules, ALinkedSectionSharesTheHeaderThatIsCleaned) {
  Docx docx;
  docx.styles(kStyles)
      .body(P(QStringLiteral("第一节"),
              Sect(Ref("header", "default", "rIdH") + Ref("footer", "default", "rIdF"))) +
            P(QStringLiteral("第二节")))
      .sectPr(Sect(QString()))
      .header(QStringLiteral("rIdH"), HeaderP(QStringLiteral("页眉")))
      .footer(QStringLiteral("rIdF"), FooterP(QStringLiteral("页脚"), kDirectTopRule));
  auto w = Open(docx);
  tools::RemoveHeaderRules(*w->app);
  const QString out = w->tmp.path(QStringLiteral("out.docx"));
  w->doc->SaveAs(out);

  const QJsonArray sections = ReadRules(out);
  ASSERT_EQ(sections.size(), 2);
  for (const QJsonValue& s : sections) {
    EXPECT_EQ(s.toObject()[QStringLiteral("header")].toArray(), Lines({QStringLiteral("页眉|")}));
    // Only headers were asked for: the footer keeps its line.
    EXPECT_EQ(s.toObject()[QStringLiteral("footer")].toArray(),
              Lines({QStringLiteral("页脚|top")}));
  }
  // One header part changed; the sections, their references and everything else did not.
  ExpectSameParts(w->tmp.path(QStringLiteral("in.docx")), out,
                  {QStringLiteral("/word/header-rIdH.xml")});
  EXPECT_EQ(package::Package::open(out)
                .partBytes(QStringLiteral("/word/header-rIdH.xml"))
                .count("<w:pBdr>"),
            1);
}

TEST(RemoveHeaderRules, ADocumentWithoutHeadersOrFootersIsUnchanged) {
  Docx docx;
  docx.styles(kStyles).body(P(QStringLiteral("一"), Sect(QString())) + P(QStringLiteral("二")));
  auto w = Open(docx);
  RunBoth(*w);
  const QString out = w->tmp.path(QStringLiteral("out.docx"));
  w->doc->SaveAs(out);
  ExpectSameParts(w->tmp.path(QStringLiteral("in.docx")), out);
}

TEST(RemoveHeaderRules, AFailingStepEndsTheOperation) {
  Docx docx;
  docx.body(P(QStringLiteral("正文"))).sectPr(Sect(Ref("footer", "default", "rIdGone")));
  auto w = Open(docx);
  tools::RemoveHeaderRules(*w->app);  // no header: nothing to do
  EXPECT_THROW(tools::RemoveFooterRules(*w->app), office::Rejected);
}

class RemoveHeaderRulesCorpus : public ::testing::TestWithParam<QString> {};

// Real documents: every primary header and footer paragraph ends without a line, in the file
// (through the styles) and as LibreOffice draws it; texts stay; the first-page and even-page
// headers and footers are as they were.
TEST_P(RemoveHeaderRulesCorpus, NoRuleIsLeftUnderThePrimaryHeaders) {
  TABULO_NEEDS_CORPUS();
  auto w = OpenCopy(corpus(GetParam()));
  const QString in = w->tmp.path(QStringLiteral("in.docx"));
  RunBoth(*w);
  const QString out = w->tmp.path(QStringLiteral("out.docx"));
  w->doc->SaveAs(out);

  const QJsonArray before = ReadRules(in);
  const QJsonArray after = ReadRules(out);
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype s = 0; s < after.size(); ++s) {
    const QJsonObject was = before[s].toObject();
    const QJsonObject is = after[s].toObject();
    for (const QString& name : is.keys()) {
      SCOPED_TRACE(QStringLiteral("section %1 %2").arg(s + 1).arg(name).toStdString());
      if (name == QLatin1String("header") || name == QLatin1String("footer")) {
        ASSERT_EQ(is[name].isArray(), was[name].isArray());
        const QJsonArray paragraphs = is[name].toArray();
        const QJsonArray original = was[name].toArray();
        ASSERT_EQ(paragraphs.size(), original.size());
        for (qsizetype p = 0; p < paragraphs.size(); ++p) {
          const QString text = original[p].toString().section(QLatin1Char('|'), 0, -2);
          EXPECT_EQ(paragraphs[p].toString(), text + QLatin1Char('|'));
        }
      } else {
        EXPECT_EQ(is[name], was[name]);
      }
    }
  }
  // Nothing but header and footer parts was written.
  package::Package original = package::Package::open(in);
  package::Package saved = package::Package::open(out);
  EXPECT_EQ(saved.partNames(), original.partNames());
  for (const QString& part : original.partNames()) {
    if (!part.startsWith(QLatin1String("/word/header")) &&
        !part.startsWith(QLatin1String("/word/footer"))) {
      EXPECT_EQ(saved.partBytes(part), original.partBytes(part)) << part.toStdString();
    }
  }

  QDir().mkpath(w->tmp.path(QStringLiteral("before")));
  const QJsonObject drawnBefore = LibreOfficeRules(in, w->tmp.path(QStringLiteral("before")));
  const QJsonObject drawn = LibreOfficeRules(out, w->tmp.root());
  EXPECT_EQ(drawn[QStringLiteral("primary header")].toArray(), QJsonArray());
  EXPECT_EQ(drawn[QStringLiteral("primary footer")].toArray(), QJsonArray());
  // First-page headers and footers draw what they drew.
  EXPECT_EQ(drawn[QStringLiteral("first header")], drawnBefore[QStringLiteral("first header")]);
  EXPECT_EQ(drawn[QStringLiteral("first footer")], drawnBefore[QStringLiteral("first footer")]);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RemoveHeaderRulesCorpus,
    ::testing::ValuesIn(corpusFilesOrAbsent(
        {QStringLiteral("docx/easypoi/Simple.docx"), QStringLiteral("docx/openxml-sdk/2006.docx"),
         QStringLiteral("docx/openxml-sdk/footer_header-fisrt.docx"),
         QStringLiteral("docx/docx-rs/table_indent.docx"),
         QStringLiteral("docx/openxml-sdk/"
                        "BackgroundReport_-_THE_WORKING_GROUP_ON_INTERNET_GOVERNANCE.docx")})),
    [](const ::testing::TestParamInfo<QString>& param) {
      std::string name = QFileInfo(param.param).completeBaseName().toStdString();
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });
