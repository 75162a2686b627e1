// tabulo tables: the table pass with the settings of the panel's first tab; tabulo empty-rows.
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "cli/scheme_options.h"
#include "cli/table_options.h"
#include "cli/terminal_ui.h"
#include "office/rejected.h"
#include "panel/panel.h"
#include "panel/table_settings.h"
#include "tables/empty_rows.h"
#include "tables/table_pass.h"

namespace cli {

int RunTables(const QStringList& args, Streams io) {
  panel::Panel defaults;
  defaults.Load();
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("tables"),
      QStringLiteral("Typeset every table of each document with the table settings of the "
                     "panel (表格排版): borders, width, padding, fonts, alignment by region, "
                     "thousands separators. Values are the panel's own texts; 不变 leaves a "
                     "format unchanged. Prints the pass's message (完成) once the result is "
                     "saved."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  AddTableOptions(parser, defaults);
  parser.addOption({QStringLiteral("table"),
                    QStringLiteral("Typeset table N only, with the whole table selected first."),
                    QStringLiteral("N")});
  AddSchemeOption(parser,
                  QStringLiteral("Start from the settings of the saved scheme FILE (see tabulo "
                                 "scheme); the options given here override them."));
  int status = 0;
  if (!Parse(parser, QStringLiteral("tables"), args, io.out, io.err, status)) return status;
  panel::Panel settings;
  settings.Load();
  if (parser.isSet(QStringLiteral("scheme")) &&
      !LoadSchemeInto(settings, parser.value(QStringLiteral("scheme")), QStringLiteral("tables"),
                      io.err)) {
    return 1;
  }
  if (const QString problem = ApplyTableOptions(parser, settings); !problem.isEmpty()) {
    io.err << "tabulo tables: " << problem << "\n";
    return 2;
  }
  int tableNumber = 0;
  if (parser.isSet(QStringLiteral("table"))) {
    bool ok = false;
    tableNumber = parser.value(QStringLiteral("table")).toInt(&ok);
    if (!ok || tableNumber < 1) {
      io.err << "tabulo tables: --table takes a table number from 1\n";
      return 2;
    }
  }
  return ForEachDocument(
      QStringLiteral("tables"), parser, io,
      [&](office::word::Application& word, office::word::Document& doc, TerminalUi& ui) {
        // A list that holds no number is reported before the document changes.
        const panel::SettingsRead<panel::TablePassSettings> read =
            panel::ReadTablePassSettings(settings);
        if (!read.settings) {
          ui.ShowMessage(read.problem);
          return false;
        }
        tables::TablePassState state;
        tables::TableScope scope = tables::TableScope::WholeDocument;
        if (tableNumber > 0) {
          const office::word::TablesRef all = doc.Tables();
          if (tableNumber > all->Count()) {
            throw office::Rejected(office::RejectCode::NoSuchMember, QStringLiteral("--table"),
                                   QStringLiteral("the document has %1 tables, not %2")
                                       .arg(all->Count())
                                       .arg(tableNumber));
          }
          all->Item(tableNumber)->Select();
          scope = tables::TableScope::SelectedTable;
        }
        return tables::RunTablePass(*read.settings, scope, ui, word, state) ==
               tables::PassResult::Completed;
      });
}

int RunEmptyRows(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("empty-rows"),
      QStringLiteral("Delete the empty rows of every table (删除所有表格中的空行): rows from the "
                     "third down whose cells hold only spaces; rows with merged cells stay. "
                     "Prints 完成!共删除N行. once the result is saved."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  int status = 0;
  if (!Parse(parser, QStringLiteral("empty-rows"), args, io.out, io.err, status)) return status;
  return ForEachDocument(
      QStringLiteral("empty-rows"), parser, io,
      [&](office::word::Application& word, office::word::Document&, TerminalUi& ui) {
        tables::RemoveEmptyRows(ui, word);
        return true;
      });
}

}  // namespace cli
