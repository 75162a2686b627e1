// tabulo clean: the document clean-ups of the panel's "其他处理" and "页面设置" tabs, chosen by
// flags and run in a fixed order, whatever the order of the flags.
#include <QCommandLineParser>

#include <functional>
#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "cli/terminal_ui.h"
#include "tools/header_rules.h"
#include "tools/page_numbers.h"
#include "tools/section_breaks.h"
#include "tools/unlink_fields.h"

namespace cli {

namespace {

struct CleanUp {
  const char* flag;
  const char* description;
  std::function<void(office::word::Application&, TerminalUi&)> run;
};

// In the order they run. Their messages are printed once the document is saved.
const CleanUp kCleanUps[] = {
    {"unlink-fields",
     "Replace every field of the main text by its current result (删除文档中的所有外部链接); "
     "prints 完成! 共删除N处链接.",
     [](office::word::Application& word, TerminalUi& ui) { tools::UnlinkAllFields(ui, word); }},
    {"delete-section-breaks",
     "Delete every section break; the text before each joins the following section "
     "(删除文档中的所有分节符)",
     [](office::word::Application& word, TerminalUi&) { tools::DeleteSectionBreaks(word); }},
    {"header-rules",
     "Remove the rules (paragraph borders) of every section's primary header, such as the line "
     "the header style draws under it (删除页眉横线)",
     [](office::word::Application& word, TerminalUi&) { tools::RemoveHeaderRules(word); }},
    {"footer-rules",
     "Remove the rules (paragraph borders) of every section's primary footer (删除页脚横线)",
     [](office::word::Application& word, TerminalUi&) { tools::RemoveFooterRules(word); }},
    {"continue-page-numbers",
     "Let the page numbers of every section follow on from the previous section (页码续前节)",
     [](office::word::Application& word, TerminalUi&) { tools::ContinuePageNumbers(word); }},
};

}  // namespace

int RunClean(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(parser, QStringLiteral("clean"),
                QStringLiteral("Tidy whole documents with the clean-ups chosen by the flags; at "
                               "least one is needed."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  for (const CleanUp& c : kCleanUps) {
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(c.flag), QString::fromUtf8(c.description)));
  }
  int status = 0;
  if (!Parse(parser, QStringLiteral("clean"), args, io.out, io.err, status)) return status;
  std::vector<const CleanUp*> chosen;
  for (const CleanUp& c : kCleanUps) {
    if (parser.isSet(QString::fromLatin1(c.flag))) chosen.push_back(&c);
  }
  if (chosen.empty()) {
    QStringList flags;
    for (const CleanUp& c : kCleanUps) flags << QStringLiteral("--") + QString::fromLatin1(c.flag);
    io.err << "tabulo clean: choose at least one clean-up (" << flags.join(QStringLiteral(", "))
           << ")\n";
    return 2;
  }
  return ForEachDocument(
      QStringLiteral("clean"), parser, io,
      [&](office::word::Application& word, office::word::Document&, TerminalUi& ui) {
        for (const CleanUp* c : chosen) c->run(word, ui);
        return true;
      });
}

}  // namespace cli
