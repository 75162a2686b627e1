// Typesetting a long report's text: 2,000 paragraphs of body text and numbered headings, some
// centred, with a few tables. Prints the paragraph pass with every region ticked, and the three
// heading passes with the table of contents (open, typeset, save), each as a ratio to opening and
// saving the same document unchanged, measured side by side; then the same for a report four
// times as large, to show how the time grows. Each line shows its goal.
//
// Run from the build folder: bench/paragraphs_bench. For perf or valgrind,
// `bench/paragraphs_bench --make PARAGRAPHS OUT` writes the report, and
// `bench/paragraphs_bench --pass IN OUT` (or `--headings IN OUT`) runs the paragraph pass (or the
// heading passes with the table of contents) once on it and saves the result.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "best_of.h"
#include "docx_builder.h"
#include "package/package.h"
#include "panel/panel.h"
#include "paragraphs/contents_pass.h"
#include "paragraphs/heading_pass.h"
#include "paragraphs/paragraph_pass.h"
#include "recording_ui.h"
#include "word/docx_document.h"
#include "word/embedded_word.h"

namespace {

const char16_t* const kNumerals[] = {u"一", u"二", u"三", u"四", u"五",
                                     u"六", u"七", u"八", u"九", u"十"};

QString Report(int paragraphs) {
  using testing_support::P;
  QString body;
  for (int i = 0; i < paragraphs; ++i) {
    const QString n = QString::fromUtf16(kNumerals[i % 10]);
    switch (i % 20) {
      case 0:
        body += P(n + QStringLiteral("、主要经营情况"));
        break;
      case 1:
        body += P(QStringLiteral("（%1）收入与成本").arg(n));
        break;
      case 5:
        body += P(QStringLiteral("%1、营业收入").arg(i % 9 + 1));
        break;
      case 9:
        body += P(QStringLiteral("（%1）主营业务").arg(i % 9 + 1));
        break;
      case 13:
        body += P(QStringLiteral("表%1 主要财务指标").arg(i),
                  QStringLiteral("<w:jc w:val=\"center\"/>"));
        break;
      case 14:
        body += testing_support::TableGrid(
            {QStringLiteral("项目|金额"), QStringLiteral("收入|1,234.5")});
        break;
      default:
        body += testing_support::PRuns(
            {{QStringLiteral("本年度公司实现营业收入"), {}},
             {QStringLiteral("12,345.67"), QStringLiteral("<w:b/>")},
             {QStringLiteral("万元，较上年增长8.5%，主要原因是市场需求回升以及新产品投放。"), {}}});
    }
  }
  return body;
}

void TypesetParagraphs(office::word::Application& word) {
  panel::Panel settings;
  settings.Load();
  for (const char* box : {"Check7", "Check8", "Check9", "Check10", "Check13"})
    settings.SetValue(box, 1);
  settings.SetText("Combo15", QStringLiteral("0.5"));
  settings.SetText("Combo20", QStringLiteral("0"));
  settings.SetText("Combo19", QStringLiteral("1.5"));
  settings.SetText("Combo16", QStringLiteral("2.0"));
  settings.SetText("Combo18", QStringLiteral("仿宋_GB2312"));
  settings.SetText("Combo14", QStringLiteral("Times New Roman"));
  settings.SetText("Combo17", QStringLiteral("小四"));
  settings.SetText("Combo21", QStringLiteral("false"));
  testing_support::RecordingUi ui;
  paragraphs::RunParagraphPass(panel::ReadParagraphPassSettings(settings).settings.value(), ui,
                               word);
}

void SetHeadings(office::word::Application& word) {
  const std::pair<const char*, const char*> levels[] = {
      {"Option4", "Option7"}, {"Option5", "Option8"}, {"Option6", "Option9"}};
  for (const auto& [level, numbering] : levels) {
    panel::Panel settings;
    settings.Load();
    settings.SetSelected(level, true);
    settings.SetSelected(numbering, true);
    testing_support::RecordingUi ui;
    paragraphs::RunHeadingPass(panel::ReadHeadingPassSettings(settings), ui, word);
  }
}

struct Timings {
  double plain = 0;
  double pass = 0;
  double headings = 0;
};

double DocumentXmlBytes(const QString& docx) {
  return static_cast<double>(
      package::Package::open(docx).partBytes(QStringLiteral("/word/document.xml")).size());
}

double OpenSave(const QString& in, const QString& out, int runs) {
  return BestOf(runs, [&] {
    auto word = word::CreateEmbeddedWord();
    word->Documents()->Open(in)->SaveAs(out);
  });
}

Timings Measure(const QString& in, const QString& out, int runs) {
  Timings t;
  t.plain = OpenSave(in, out, runs);
  t.pass = BestOf(runs, [&] {
    auto word = word::CreateEmbeddedWord();
    auto doc = word->Documents()->Open(in);
    TypesetParagraphs(*word);
    doc->SaveAs(out);
  });
  t.headings = BestOf(runs, [&] {
    auto word = word::CreateEmbeddedWord();
    auto doc = word->Documents()->Open(in);
    SetHeadings(*word);
    paragraphs::InsertTableOfContents(*word);
    doc->SaveAs(out);
  });
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  word::SetIndexSelfCheck(false);  // it reads the whole document after every edit
  if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
    testing_support::Docx().body(Report(std::atoi(argv[2]))).save(QString::fromLocal8Bit(argv[3]));
    return 0;
  }
  if (argc == 4 &&
      (std::strcmp(argv[1], "--pass") == 0 || std::strcmp(argv[1], "--headings") == 0)) {
    auto word = word::CreateEmbeddedWord();
    auto doc = word->Documents()->Open(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "--pass") == 0) {
      TypesetParagraphs(*word);
    } else {
      SetHeadings(*word);
      paragraphs::InsertTableOfContents(*word);
    }
    doc->SaveAs(QString::fromLocal8Bit(argv[3]));
    return 0;
  }
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out.docx"));
  const int count = 2000;
  const QString in =
      testing_support::Docx().body(Report(count)).save(dir.filePath(QStringLiteral("report.docx")));
  const Timings t = Measure(in, out, 3);
  std::printf("%d paragraphs\n", count);
  std::printf("  open+save                                          %7.1f ms\n", t.plain);
  std::printf(
      "  open+paragraph pass (all regions)+save             %7.1f ms  ratio %5.2f  goal <= 1.3  "
      "%s\n",
      t.pass, t.pass / t.plain, Verdict(t.pass / t.plain, 1.3));
  std::printf(
      "  open+three heading passes+table of contents+save   %7.1f ms  ratio %5.2f  goal <= 1.3  "
      "%s\n",
      t.headings, t.headings / t.plain, Verdict(t.headings / t.plain, 1.3));
  {
    auto word = word::CreateEmbeddedWord();
    word->Documents()->Open(in);
    const double passOnly = BestOf(1, [&] { TypesetParagraphs(*word); });
    std::printf("    of which the paragraph pass alone %.1f ms\n", passOnly);
  }
  // What stands between the pass and its goal: it gives every run and every paragraph mark of
  // the ticked paragraphs its fonts, size and bold, so the XML it saves is several times the XML
  // it read, and writing that alone takes longer than the goal allows the whole pass.
  {
    const QString result = dir.filePath(QStringLiteral("result.docx"));
    {
      auto word = word::CreateEmbeddedWord();
      auto doc = word->Documents()->Open(in);
      TypesetParagraphs(*word);
      doc->SaveAs(result);
    }
    const double resultOpenSave = OpenSave(result, out, 3);
    std::printf(
        "    open+save of the pass's result (word/document.xml %.2f MB, the report's %.2f MB) "
        "%.1f ms = %.2f x open+save of the report\n",
        DocumentXmlBytes(result) / 1e6, DocumentXmlBytes(in) / 1e6, resultOpenSave,
        resultOpenSave / t.plain);
  }

  const QString large = testing_support::Docx()
                            .body(Report(count * 4))
                            .save(dir.filePath(QStringLiteral("large.docx")));
  const Timings l = Measure(large, out, 1);
  std::printf(
      "%d paragraphs (four times as many): open+save %.1f ms (x %.2f), paragraph pass %.1f ms "
      "(x %.2f), heading passes %.1f ms (x %.2f)  expect about 4\n",
      count * 4, l.plain, l.plain / t.plain, l.pass, l.pass / t.pass, l.headings,
      l.headings / t.headings);
  return 0;
}
