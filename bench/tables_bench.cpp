// Typesetting a long report: 300 tables of 30 rows and 6 columns. Prints the table pass (open,
// typeset, save) as a ratio to opening and saving the same document unchanged, both measured here
// side by side, its peak memory as a ratio to the size of the document's XML, how its time grows
// with a report four times as large, and one table of 10,000 rows. Each line shows its goal.
//
// Run from the build folder: bench/tables_bench. `bench/tables_bench --pass IN OUT` runs the
// costliest pass once on IN (used for the memory measurement, and handy under perf or valgrind),
// `--open-save IN OUT` only opens and saves it;
// `bench/tables_bench --make TABLES ROWS OUT` writes a report of that size.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "best_of.h"
#include "child_peak.h"
#include "docx_builder.h"
#include "package/package.h"
#include "panel/panel.h"
#include "recording_ui.h"
#include "tables/table_pass.h"
#include "word/docx_document.h"
#include "word/embedded_word.h"

namespace {

QString ReportTable(int t, int rows) {
  QString body = testing_support::P(QStringLiteral("表%1  主要财务指标（单位：万元）").arg(t + 1));
  QStringList lines{QStringLiteral("项目|2025年|2024年|增减额|增减率|占比")};
  for (int r = 1; r < rows; ++r) {
    lines << QStringLiteral("指标%1|%2.%3|%4|%5.5|%6%|%7.25")
                 .arg(r)
                 .arg(1000 + r * 37)
                 .arg(r % 100)
                 .arg(900 + r)
                 .arg(r)
                 .arg(r % 50)
                 .arg(r % 90);
  }
  lines.last() = QStringLiteral("合计|1 234.5|1234|5|6%|100");
  return body + testing_support::TableGrid(lines);
}

QString Report(int tables, int rows) {
  QString body;
  for (int t = 0; t < tables; ++t) body += ReportTable(t, rows);
  return body + testing_support::P(QStringLiteral("完"));
}

// The panel's defaults, or the costliest choices: thousands separators over the whole document,
// and every cell of the tables' rest visited one by one ("数字居右,其他居中").
void TypesetTables(office::word::Application& word, bool heavy) {
  panel::Panel settings;
  settings.Load();
  if (heavy) {
    settings.SetValue("Check4", 1);
    settings.SetText("Combo11", QStringLiteral("数字居右,其他居中"));
  }
  testing_support::RecordingUi ui;
  tables::TablePassState state;
  tables::RunTablePass(panel::ReadTablePassSettings(settings).settings.value(),
                       tables::TableScope::WholeDocument, ui, word, state);
}

double OpenSave(const QString& in, const QString& out, int runs) {
  return BestOf(runs, [&] {
    auto word = word::CreateEmbeddedWord();
    word->Documents()->Open(in)->SaveAs(out);
  });
}

double OpenPassSave(const QString& in, const QString& out, bool heavy, int runs) {
  return BestOf(runs, [&] {
    auto word = word::CreateEmbeddedWord();
    auto doc = word->Documents()->Open(in);
    TypesetTables(*word, heavy);
    doc->SaveAs(out);
  });
}

double DocumentXmlBytes(const QString& docx) {
  return static_cast<double>(
      package::Package::open(docx).partBytes(QStringLiteral("/word/document.xml")).size());
}

QString Save(const QTemporaryDir& dir, const char* name, const QString& body) {
  return testing_support::Docx().body(body).save(dir.filePath(QString::fromLatin1(name)));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  word::SetIndexSelfCheck(false);  // it reads the whole document after every edit
  if (argc == 4 && std::strcmp(argv[1], "--pass") == 0) {
    ResetPeakMemory();
    {
      auto word = word::CreateEmbeddedWord();
      auto doc = word->Documents()->Open(QString::fromLocal8Bit(argv[2]));
      TypesetTables(*word, true);
      doc->SaveAs(QString::fromLocal8Bit(argv[3]));
    }
    PrintPeakMemory();
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--open-save") == 0) {
    ResetPeakMemory();
    {
      auto word = word::CreateEmbeddedWord();
      word->Documents()
          ->Open(QString::fromLocal8Bit(argv[2]))
          ->SaveAs(QString::fromLocal8Bit(argv[3]));
    }
    PrintPeakMemory();
    return 0;
  }
  if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
    testing_support::Docx()
        .body(Report(std::atoi(argv[2]), std::atoi(argv[3])))
        .save(QString::fromLocal8Bit(argv[4]));
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--idle") == 0) {
    ResetPeakMemory();
    PrintPeakMemory();
    return 0;
  }

  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out.docx"));
  const QString in = Save(dir, "report.docx", Report(300, 30));
  const double xmlBytes = DocumentXmlBytes(in);
  std::printf("300 tables x 30 rows x 6 columns, word/document.xml %.1f MB\n", xmlBytes / 1e6);

  const double plain = OpenSave(in, out, 3);
  const double defaults = OpenPassSave(in, out, false, 3);
  const double heavy = OpenPassSave(in, out, true, 3);
  std::printf("  open+save                                      %8.1f ms\n", plain);
  std::printf("  open+table pass (panel defaults)+save          %8.1f ms  ratio %5.2f\n", defaults,
              defaults / plain);
  std::printf(
      "  open+table pass (数字居右,其他居中, thousands)+save %8.1f ms  ratio %5.2f  goal <= 1.5  "
      "%s\n",
      heavy, heavy / plain, Verdict(heavy / plain, 1.5));

  // Where the time of that pass goes: the pass alone, and saving what it changed.
  {
    auto word = word::CreateEmbeddedWord();
    auto doc = word->Documents()->Open(in);
    const double passOnly = BestOf(1, [&] { TypesetTables(*word, true); });
    const double saveAfter = BestOf(1, [&] { doc->SaveAs(out); });
    std::printf("    of which the pass alone %.1f ms, saving its result %.1f ms\n", passOnly,
                saveAfter);
  }
  // Why the goal is out of reach: the pass writes a paragraph and a run format into every cell,
  // so its result alone takes longer to open and save than the goal allows the whole pass.
  {
    const QString result = dir.filePath(QStringLiteral("result.docx"));
    const QString again = dir.filePath(QStringLiteral("again.docx"));
    {
      auto word = word::CreateEmbeddedWord();
      auto doc = word->Documents()->Open(in);
      TypesetTables(*word, true);
      doc->SaveAs(result);
    }
    const double resultOpenSave = OpenSave(result, again, 3);
    std::printf(
        "    open+save of the pass's result (word/document.xml %.1f MB) %.1f ms = %.2f x open+save "
        "of the report\n",
        DocumentXmlBytes(result) / 1e6, resultOpenSave, resultOpenSave / plain);
  }

  const double peak = ChildPeakBytes({QStringLiteral("--pass"), in, out});
  const double idle = ChildPeakBytes({QStringLiteral("--idle")});
  // The pass writes a paragraph and a run format into every cell, so the XML it saves is several
  // times the XML it read, and the DOM that holds it grows as much.
  const double savedBytes = DocumentXmlBytes(out);
  std::printf(
      "  peak memory of open+that pass+save %.1f MB = %.2f x document.xml  goal <= 6  %s\n"
      "    (the program alone holds %.1f MB of it: without that, %.2f x document.xml; the saved\n"
      "    document.xml is %.1f MB, %.2f x the one read, and the peak %.2f x the one saved)\n",
      peak / 1e6, peak / xmlBytes, Verdict(peak / xmlBytes, 6), idle / 1e6,
      (peak - idle) / xmlBytes, savedBytes / 1e6, savedBytes / xmlBytes, peak / savedBytes);
  // Only opening and saving that result, with no pass, already holds its DOM (pugixml takes
  // several bytes per byte of XML).
  const QString again = dir.filePath(QStringLiteral("again.docx"));
  const double resultPeak = ChildPeakBytes({QStringLiteral("--open-save"), out, again});
  std::printf(
      "    open+save of the pass's result alone peaks at %.1f MB = %.2f x the report's "
      "document.xml\n",
      resultPeak / 1e6, resultPeak / xmlBytes);

  const QString large = Save(dir, "large.docx", Report(1200, 30));
  const double largePlain = OpenSave(large, out, 1);
  const double largeHeavy = OpenPassSave(large, out, true, 1);
  std::printf(
      "1200 tables (four times as large): open+save %.1f ms (x %.2f), open+table pass+save "
      "%.1f ms (x %.2f)  expect about 4\n",
      largePlain, largePlain / plain, largeHeavy, largeHeavy / heavy);

  const QString tall = Save(dir, "tall.docx", ReportTable(0, 10000));
  const double tallPlain = OpenSave(tall, out, 3);
  const double tallHeavy = OpenPassSave(tall, out, true, 1);
  std::printf(
      "1 table x 10,000 rows: open+save %.1f ms, open+table pass+save %.1f ms  ratio %5.2f  "
      "goal <= 1.5  %s\n",
      tallPlain, tallHeavy, tallHeavy / tallPlain, Verdict(tallHeavy / tallPlain, 1.5));
  return 0;
}
