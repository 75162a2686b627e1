// Typesetting a long report: 300 tables of 30 rows. Prints the time of the table pass (open,
// typeset with the panel's defaults, save) beside the time of opening and saving the same document
// unchanged, each the best of a few runs.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "best_of.h"
#include "docx_builder.h"
#include "panel/panel.h"
#include "recording_ui.h"
#include "tables/table_pass.h"
#include "word/docx_document.h"
#include "word/embedded_word.h"

namespace {

QString Report(int tables, int rows) {
  QString body;
  for (int t = 0; t < tables; ++t) {
    body += testing_support::P(QStringLiteral("表%1  主要财务指标（单位：万元）").arg(t + 1));
    QStringList lines{QStringLiteral("项目|2025年|2024年|增减额|增减率")};
    for (int r = 1; r < rows; ++r) {
      lines << QStringLiteral("指标%1|%2.%3|%4|%5.5|%6%")
                   .arg(r)
                   .arg(1000 + r * 37)
                   .arg(r % 100)
                   .arg(900 + r)
                   .arg(r)
                   .arg(r % 50);
    }
    lines.last() = QStringLiteral("合计|1 234.5|1234|5|6%");
    body += testing_support::TableGrid(lines);
  }
  return body + testing_support::P(QStringLiteral("完"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  word::SetIndexSelfCheck(false);  // it reads the whole document after every edit
  QTemporaryDir dir;
  const QString in = testing_support::Docx()
                         .body(Report(300, 30))
                         .save(dir.filePath(QStringLiteral("report.docx")));
  const QString out = dir.filePath(QStringLiteral("out.docx"));
  const double plain = BestOf(3, [&] {
    auto word = word::CreateEmbeddedWord();
    word->Documents()->Open(in)->SaveAs(out);
  });
  const double pass = BestOf(3, [&] {
    auto word = word::CreateEmbeddedWord();
    auto doc = word->Documents()->Open(in);
    panel::Panel settings;
    settings.Load();
    testing_support::RecordingUi ui;
    tables::TablePassState state;
    tables::RunTablePass(settings, ui, *word, state);
    doc->SaveAs(out);
  });
  // The pass alone, without the file work around it.
  auto word = word::CreateEmbeddedWord();
  auto doc = word->Documents()->Open(in);
  const double passOnly = BestOf(1, [&] {
    panel::Panel settings;
    settings.Load();
    testing_support::RecordingUi ui;
    tables::TablePassState state;
    tables::RunTablePass(settings, ui, *word, state);
  });
  const double saveAfter = BestOf(1, [&] { doc->SaveAs(out); });
  // The costliest choices: thousands separators over the whole document, and every cell of the
  // tables' rest visited one by one.
  const double heavy = BestOf(3, [&] {
    auto heavyWord = word::CreateEmbeddedWord();
    auto heavyDoc = heavyWord->Documents()->Open(in);
    panel::Panel settings;
    settings.Load();
    settings.SetValue("Check4", 1);
    settings.SetText("Combo11", QStringLiteral("数字居右,其他居中"));
    testing_support::RecordingUi ui;
    tables::TablePassState state;
    tables::RunTablePass(settings, ui, *heavyWord, state);
    heavyDoc->SaveAs(out);
  });
  std::printf(
      "300 tables x 30 rows: open+save %.1f ms, open+table pass+save %.1f ms "
      "(the pass alone %.1f ms, saving its result %.1f ms); with thousands separators and "
      "numbers right, others centred: %.1f ms\n",
      plain, pass, passOnly, saveAfter, heavy);
  return 0;
}
