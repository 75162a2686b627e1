// tabulo sum and tabulo paper: the summation pass and the working paper on a summary workbook,
// in the program's own Excel, saved only when the pass completed.
#include <QCommandLineParser>
#include <QFileInfo>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/terminal_ui.h"
#include "excel/display.h"
#include "excel/embedded_excel.h"
#include "office/rejected.h"
#include "summarize/summation_pass.h"

namespace cli {

namespace {

namespace ox = office::excel;

enum class SummaryJob { Sum, Paper };

// The program's Excel for one command; its workbooks close unsaved when the command ends.
struct ExcelSession {
  ExcelSession() : app(excel::EmbeddedExcel::start()) {}
  ~ExcelSession() { excel::EmbeddedExcel::shutdown(); }
  ox::ApplicationRef app;
};

// Message boxes break lines with carriage returns; a terminal wants line feeds.
QString TerminalText(QString text) {
  return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Where the user finds what stopped the pass: the source left open, its sheet and cell.
QString WhereItStopped(ox::Application& excel) {
  try {
    if (excel.Workbooks()->Count() < 2) return {};
    const ox::WorkbookRef source = excel.Workbooks()->Item(2);
    const ox::WorksheetRef sheet = source->ActiveSheet();
    return QStringLiteral("tabulo: %1, sheet %2, cell %3")
        .arg(source->Name(), sheet->Name(), excel.Selection()->Address(false, false));
  } catch (const office::Rejected&) {
    return {};
  }
}

int RunSummary(SummaryJob job, const QStringList& args, Streams io) {
  const QString name = job == SummaryJob::Sum ? QStringLiteral("sum") : QStringLiteral("paper");
  QCommandLineParser parser;
  PrepareParser(
      parser, name,
      job == SummaryJob::Sum
          ? QStringLiteral(
                "Add up the selected region of every workbook in the folder 自动汇总 beside "
                "SUMMARY (汇总), each value as its cell displays it, into the same region of "
                "SUMMARY. The region is the selection and the sheet is the active sheet that "
                "SUMMARY was saved with, unless --sheet and --range say otherwise.")
          : QStringLiteral(
                "Write the working paper of a summation (记录): a new sheet at the end of SUMMARY "
                "listing the selected region of every workbook in the folder 自动汇总 beside it, "
                "each block under its file name."));
  parser.addPositionalArgument(QStringLiteral("SUMMARY"),
                               QStringLiteral("The summary workbook (.xlsx, .xlsm or .xls)."));
  AddOutputOptions(parser);
  parser.addOption({QStringLiteral("sheet"),
                    QStringLiteral("The summary sheet, by name; default: the active sheet."),
                    QStringLiteral("NAME")});
  parser.addOption({QStringLiteral("range"),
                    QStringLiteral("The region, e.g. B3:D20 or B3:D4,F3:F4; default: the "
                                   "selection the workbook was saved with."),
                    QStringLiteral("REF")});
  parser.addOption(
      {QStringLiteral("locale"),
       QStringLiteral("Show cells as an Excel under locale NAME does (month names, [DBNum1], "
                      "the system's date formats) and read figures typed as text that way; "
                      "default: the system locale (%1).")
           .arg(QLocale::system().name()),
       QStringLiteral("NAME")});
  int status = 0;
  if (!Parse(parser, name, args, io.out, io.err, status)) return status;
  const QStringList inputs = parser.positionalArguments();
  if (inputs.size() != 1) {
    io.err << "tabulo " << name << ": give one summary workbook\n";
    return 2;
  }
  const QString input = inputs.front();
  const std::optional<QLocale> chosen = LocaleOption(parser, name, io.err);
  if (!chosen) return 2;
  const QLocale locale = *chosen;
  const QString output = OutputPath(parser, input, io.err);
  if (output.isEmpty()) return 2;
  const QString inputSuffix = QFileInfo(input).suffix().toLower();
  if (QFileInfo(output).suffix().toLower() != inputSuffix) {
    io.err << "tabulo " << name << ": -o must keep the summary workbook's format (." << inputSuffix
           << ")\n";
    return 2;
  }

  return Guarded(input, io.err, [&]() -> int {
    const excel::display::ScopedLocale shown(locale);
    ExcelSession session;
    const ox::WorkbookRef summary = session.app->Workbooks()->Open(input);
    if (parser.isSet(QStringLiteral("sheet"))) {
      summary->Sheets()->Item(parser.value(QStringLiteral("sheet")))->Activate();
    }
    if (parser.isSet(QStringLiteral("range"))) {
      session.app->ActiveSheet()->Range(parser.value(QStringLiteral("range")))->Select();
    }
    TerminalUi ui(io.err);
    const auto attach = [] { return excel::EmbeddedExcel::running(); };
    const summarize::PassEnd end = job == SummaryJob::Sum
                                       ? summarize::SummationPass(ui, attach, locale)
                                       : summarize::WorkingPaperPass(ui, attach);
    if (end != summarize::PassEnd::Completed) {
      for (const QString& message : ui.messages()) io.err << TerminalText(message) << "\n";
      if (const QString where = WhereItStopped(*session.app); !where.isEmpty()) {
        io.err << where << "\n";
      }
      return 1;
    }
    if (output == input) {
      summary->Save();
    } else {
      summary->SaveAs(output);
    }
    return 0;
  });
}

}  // namespace

int RunSum(const QStringList& args, Streams io) {
  return RunSummary(SummaryJob::Sum, args, io);
}

int RunPaper(const QStringList& args, Streams io) {
  return RunSummary(SummaryJob::Paper, args, io);
}

}  // namespace cli
