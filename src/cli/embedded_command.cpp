// tabulo embedded: the Excel worksheets embedded in documents become Word tables.
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "cli/terminal_ui.h"
#include "tools/embedded_worksheets.h"

namespace cli {

int RunEmbedded(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("embedded"),
      QStringLiteral("Replace each Excel worksheet embedded in the documents (an Excel.Sheet.8 or "
                     "Excel.Sheet.12 object) by a Word table of its used range as Excel shows it "
                     "(内嵌工作表转表格), at most %1 per document and run; run again for the rest. "
                     "Prints how many were converted and how many are left.")
          .arg(tools::kWorksheetsPerRun));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  int status = 0;
  if (!Parse(parser, QStringLiteral("embedded"), args, io.out, io.err, status)) return status;
  return ForEachDocument(
      QStringLiteral("embedded"), parser, io,
      [](office::word::Application& word, office::word::Document&, TerminalUi& ui) {
        const int converted = tools::ConvertEmbeddedWorksheets(ui, word);
        const int left = tools::CountEmbeddedWorksheets(word);
        ui.ShowMessage(
            QStringLiteral("已转换 %1 个内嵌工作表，剩余 %2 个。").arg(converted).arg(left));
        return true;
      });
}

}  // namespace cli
