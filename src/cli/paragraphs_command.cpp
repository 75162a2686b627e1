// tabulo paragraphs: the paragraph pass with the settings of the panel's "文字排版" tab.
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "cli/finished_progress.h"
#include "cli/panel_options.h"
#include "cli/region_names.h"
#include "cli/terminal_ui.h"
#include "panel/panel.h"
#include "panel/paragraph_settings.h"
#include "paragraphs/paragraph_pass.h"

namespace cli {

namespace {

// Every list of the "表外文字排版" frame, with the panel's own texts as values.
const ListOption kLists[] = {
    {"space-before", "Combo15", ListValues::Number, "Space before in lines (段前)"},
    {"space-after", "Combo20", ListValues::Number, "Space after in lines (段后)"},
    {"line-spacing", "Combo19", ListValues::Number, "Line spacing in lines (行距)"},
    {"first-indent", "Combo16", ListValues::Number, "First-line indent in characters (首行缩进)"},
    {"font", "Combo18", ListValues::Font, "Text font (文字字体)"},
    {"digit-font", "Combo14", ListValues::Font,
     "Font of digits and Latin letters, set after the text font (数字字体)"},
    {"size", "Combo17", ListValues::Items, "Font size (字号)"},
    {"bold", "Combo21", ListValues::Items, "Bold (黑体)"},
};

void AddParagraphOptions(QCommandLineParser& parser, const panel::Panel& defaults) {
  parser.addOption(
      {QStringLiteral("regions"),
       QStringLiteral("The regions to typeset (设置区域), comma-separated: %1. A numbered "
                      "paragraph of a region not listed is left alone, even with 正文.")
           .arg(RegionHelp(true)),
       QStringLiteral("LIST")});
  AddListOptions(parser, defaults, kLists);
  AddLocaleOption(parser);
}

// Puts the options into the panel; returns an error text, or an empty one.
QString ApplyOptions(const QCommandLineParser& parser, panel::Panel& p) {
  if (!parser.isSet(QStringLiteral("regions"))) return QStringLiteral("--regions is required");
  for (const QString& name : SplitList(parser.value(QStringLiteral("regions")))) {
    const std::optional<RegionName> region = FindRegion(name);
    if (!region)
      return QStringLiteral("--regions: unknown region '%1' (known: %2)")
          .arg(name, RegionHelp(true));
    p.SetValue(region->checkBox, 1);
  }
  return ApplyListOptions(parser, kLists, p);
}

}  // namespace

int RunParagraphs(const QStringList& args, Streams io) {
  panel::Panel defaults;
  defaults.Load();
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("paragraphs"),
      QStringLiteral("Typeset every paragraph outside tables that is not centred and falls into "
                     "one of the listed regions (表外文字排版): left indent 0, and the formats "
                     "given. Values are the panel's own texts; 不变 leaves a format unchanged. "
                     "Prints the pass's message (完成！) once the result is saved."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  AddParagraphOptions(parser, defaults);
  int status = 0;
  if (!Parse(parser, QStringLiteral("paragraphs"), args, io.out, io.err, status)) return status;
  panel::Panel settings;
  settings.Load();
  if (const QString problem = ApplyOptions(parser, settings); !problem.isEmpty()) {
    io.err << "tabulo paragraphs: " << problem << "\n";
    return 2;
  }
  return ForEachDocument(
      QStringLiteral("paragraphs"), parser, io,
      [&](office::word::Application& word, office::word::Document&, TerminalUi& terminal) {
        FinishedProgress ui(terminal);
        const panel::SettingsRead<panel::ParagraphPassSettings> read =
            panel::ReadParagraphPassSettings(settings);
        if (!read.settings) {
          ui.ShowMessage(read.problem);
          return false;
        }
        return paragraphs::RunParagraphPass(*read.settings, ui, word) ==
               paragraphs::PassResult::Completed;
      });
}

}  // namespace cli
