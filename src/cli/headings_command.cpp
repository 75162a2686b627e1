// tabulo headings: the heading pass of the panel's "目录索引" tab, once per chosen level.
#include <QCommandLineParser>

#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "cli/finished_progress.h"
#include "cli/region_names.h"
#include "cli/terminal_ui.h"
#include "panel/panel.h"
#include "panel/paragraph_settings.h"
#include "paragraphs/heading_pass.h"

namespace cli {

namespace {

// One press of "开始设置标题": the level option and the class option it has selected (either may
// be missing, as on the panel).
struct HeadingRun {
  const char* levelOption = nullptr;
  const char* classOption = nullptr;
};

const char* LevelOption(const QString& level) {
  const char* const options[] = {"Option4", "Option5", "Option6", "Option13"};
  bool ok = false;
  const int n = level.trimmed().toInt(&ok);
  return ok && n >= 1 && n <= 4 ? options[n - 1] : nullptr;
}

// The class option a name chooses, or an error text in `error`.
const char* ClassOption(const QString& name, QString& error) {
  const std::optional<RegionName> region = FindRegion(name);
  if (!region || region->option == nullptr) {
    error = QStringLiteral("unknown heading class '%1' (known: %2)").arg(name, RegionHelp(false));
    return nullptr;
  }
  return region->option;
}

// The runs the options ask for, in order: --level with --class first, then every --apply.
QString ReadRuns(const QCommandLineParser& parser, std::vector<HeadingRun>& runs) {
  QString error;
  if (parser.isSet(QStringLiteral("level")) || parser.isSet(QStringLiteral("class"))) {
    HeadingRun run;
    if (parser.isSet(QStringLiteral("level"))) {
      run.levelOption = LevelOption(parser.value(QStringLiteral("level")));
      if (run.levelOption == nullptr) return QStringLiteral("--level takes 1, 2, 3 or 4");
    }
    if (parser.isSet(QStringLiteral("class"))) {
      run.classOption = ClassOption(parser.value(QStringLiteral("class")), error);
      if (run.classOption == nullptr) return QStringLiteral("--class: ") + error;
    }
    runs.push_back(run);
  }
  for (const QString& apply : parser.values(QStringLiteral("apply"))) {
    const qsizetype eq = apply.indexOf(QLatin1Char('='));
    HeadingRun run;
    run.levelOption = eq > 0 ? LevelOption(apply.left(eq)) : nullptr;
    if (run.levelOption == nullptr)
      return QStringLiteral("--apply takes LEVEL=CLASS with LEVEL 1 to 4, not '%1'").arg(apply);
    run.classOption = ClassOption(apply.mid(eq + 1), error);
    if (run.classOption == nullptr) return QStringLiteral("--apply: ") + error;
    runs.push_back(run);
  }
  return {};
}

}  // namespace

int RunHeadings(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(parser, QStringLiteral("headings"),
                QStringLiteral(
                    "Give Word's built-in heading style of a level (标题 1 to 标题 4) to every "
                    "paragraph outside tables that is not centred and begins with the chosen "
                    "kind of numbering, so that Word's navigation and a table of contents list "
                    "it (设置标题级别). Without a level it prints 请先选择要设置的标题级别, writes "
                    "nothing and exits with status 1, as the panel does."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  parser.addOption({QStringLiteral("level"),
                    QStringLiteral("The heading level, 1 to 4 (标题1 ... 标题4)."),
                    QStringLiteral("N")});
  parser.addOption(
      {QStringLiteral("class"),
       QStringLiteral("The numbering that makes a heading: %1.").arg(RegionHelp(false)),
       QStringLiteral("CLASS")});
  parser.addOption(
      {QStringLiteral("apply"),
       QStringLiteral("Set level LEVEL for numbering CLASS; repeat it to set several levels in "
                      "one run, in the order given (after --level/--class)."),
       QStringLiteral("LEVEL=CLASS")});
  int status = 0;
  if (!Parse(parser, QStringLiteral("headings"), args, io.out, io.err, status)) return status;
  std::vector<HeadingRun> runs;
  if (const QString problem = ReadRuns(parser, runs); !problem.isEmpty()) {
    io.err << "tabulo headings: " << problem << "\n";
    return 2;
  }
  if (runs.empty()) runs.push_back({});  // the button pressed with nothing chosen
  return ForEachDocument(
      QStringLiteral("headings"), parser, io,
      [&](office::word::Application& word, office::word::Document&, TerminalUi& terminal) {
        for (const HeadingRun& run : runs) {
          panel::Panel settings;
          settings.Load();
          if (run.levelOption != nullptr) settings.SetSelected(run.levelOption, true);
          if (run.classOption != nullptr) settings.SetSelected(run.classOption, true);
          FinishedProgress ui(terminal);
          // The pass has shown why it did not start (请先选择要设置的标题级别).
          if (paragraphs::RunHeadingPass(panel::ReadHeadingPassSettings(settings), ui, word) !=
              paragraphs::HeadingResult::Completed)
            return false;
        }
        return true;
      });
}

}  // namespace cli
