// tabulo: typesets the tables and paragraphs of Chinese Word reports and sums Excel workbooks.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "cli/commands.h"

namespace {

const char* const kUsage =
    "Usage: tabulo COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Commands:\n"
    "  inspect FILE [--json]        show what the embedded Word or Excel sees in a .docx, .xlsx,\n"
    "                               .xlsm or .xls file\n"
    "  tables IN.docx... (-o OUT | --in-place | --out-dir DIR) [OPTIONS]\n"
    "                               typeset every table (表格排版) with the panel's settings\n"
    "  empty-rows IN.docx... (-o OUT | --in-place | --out-dir DIR)\n"
    "                               delete the empty rows of every table\n"
    "  paragraphs IN.docx... (-o OUT | --in-place | --out-dir DIR) --regions LIST [OPTIONS]\n"
    "                               typeset the paragraphs outside tables (表外文字排版)\n"
    "  headings IN.docx... (-o OUT | --in-place | --out-dir DIR) --level N --class CLASS\n"
    "                               give numbered paragraphs a heading level (设置标题级别)\n"
    "  contents IN.docx... (-o OUT | --in-place | --out-dir DIR) [--at-paragraph N]\n"
    "                               insert an automatic table of contents (自动生成目录)\n"
    "  clean IN.docx... (-o OUT | --in-place | --out-dir DIR) [--unlink-fields]\n"
    "        [--delete-section-breaks] [--header-rules] [--footer-rules]\n"
    "        [--continue-page-numbers]\n"
    "                               document clean-ups, run in this order\n"
    "  scheme save|load|show [--scheme FILE] [table options]\n"
    "                               keep the table settings as the scheme, or read it back\n"
    "  sum SUMMARY (-o OUT | --in-place) [--sheet NAME] [--range REF] [--locale NAME]\n"
    "                               add up one region over the workbooks of the folder\n"
    "                               自动汇总 beside SUMMARY (汇总)\n"
    "  paper SUMMARY (-o OUT | --in-place) [--sheet NAME] [--range REF] [--locale NAME]\n"
    "                               the working paper of that sum on a new sheet (记录)\n"
    "  embedded IN.docx... (-o OUT | --in-place | --out-dir DIR)\n"
    "                               embedded Excel worksheets become Word tables "
    "(内嵌工作表转表格)\n"
    "  replace IN.docx (-o OUT | --in-place) --find TEXT --replace TEXT\n"
    "                               Word's find and replace all over the main text\n"
    "\n"
    "Run 'tabulo COMMAND --help' for the options of a command.\n"
    "  -h, --help     show this help\n"
    "  -v, --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tabulo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TABULO_VERSION));
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) {
    err << kUsage;
    return 2;
  }
  const QString command = args.takeFirst();
  if (command == QLatin1String("-h") || command == QLatin1String("--help") ||
      command == QLatin1String("help")) {
    out << kUsage;
    return 0;
  }
  if (command == QLatin1String("-v") || command == QLatin1String("--version")) {
    out << "tabulo " << TABULO_VERSION << "\n";
    return 0;
  }
  const cli::Streams io{out, err};
  if (command == QLatin1String("inspect")) return cli::RunInspect(args, io);
  if (command == QLatin1String("replace")) return cli::RunReplace(args, io);
  if (command == QLatin1String("tables")) return cli::RunTables(args, io);
  if (command == QLatin1String("empty-rows")) return cli::RunEmptyRows(args, io);
  if (command == QLatin1String("paragraphs")) return cli::RunParagraphs(args, io);
  if (command == QLatin1String("headings")) return cli::RunHeadings(args, io);
  if (command == QLatin1String("contents")) return cli::RunContents(args, io);
  if (command == QLatin1String("clean")) return cli::RunClean(args, io);
  if (command == QLatin1String("sum")) return cli::RunSum(args, io);
  if (command == QLatin1String("paper")) return cli::RunPaper(args, io);
  if (command == QLatin1String("scheme")) return cli::RunScheme(args, io);
  if (command == QLatin1String("embedded")) return cli::RunEmbedded(args, io);
  err << "tabulo: unknown command '" << command << "' (see 'tabulo --help')\n";
  return 2;
}
