// tabulo scheme: saving the table settings as the scheme, and reading a saved scheme.
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/scheme_options.h"
#include "cli/table_options.h"
#include "cli/terminal_ui.h"
#include "excel/embedded_excel.h"
#include "office/rejected.h"
#include "schemes/scheme_file.h"
#include "schemes/scheme_io.h"

namespace cli {

int RunScheme(const QStringList& args, Streams io) {
  panel::Panel defaults;
  defaults.Load();
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("scheme"),
      QStringLiteral("save: keep the table settings given as options (those of tabulo tables) "
                     "as the scheme (保存左页设置); the first save creates the file and says "
                     "where.\n"
                     "load: show the settings a load brings back (使用已存设置), as options of "
                     "tabulo tables.\n"
                     "show: print every row the scheme file holds: row, key, value, "
                     "description.\n"
                     "The scheme file is %1 unless --scheme names another (.xls or .xlsx).")
          .arg(schemes::SchemePath()));
  parser.addPositionalArgument(QStringLiteral("ACTION"), QStringLiteral("save, load or show."),
                               QStringLiteral("save|load|show"));
  AddSchemeOption(parser, QStringLiteral("The scheme file to use instead of the program's own."));
  AddTableOptions(parser, defaults);
  int status = 0;
  if (!Parse(parser, QStringLiteral("scheme"), args, io.out, io.err, status)) return status;
  const QStringList actions = parser.positionalArguments();
  const QString action = actions.size() == 1 ? actions.front() : QString();
  if (action != QLatin1String("save") && action != QLatin1String("load") &&
      action != QLatin1String("show")) {
    io.err << "tabulo scheme: give one action: save, load or show\n";
    return 2;
  }
  const QString path = SchemeFile(parser);
  panel::Panel settings;
  settings.Load();

  if (action == QLatin1String("save")) {
    if (const QString problem = ApplyTableOptions(parser, settings); !problem.isEmpty()) {
      io.err << "tabulo scheme: " << problem << "\n";
      return 2;
    }
    TerminalUi ui(io.err);
    const bool saved = schemes::SaveScheme(ui, settings, excel::EmbeddedExcel::create, path);
    for (const QString& message : ui.messages()) {
      (saved ? io.out : io.err) << (saved ? "" : "tabulo scheme: ") << message << "\n";
    }
    return saved ? 0 : 1;
  }
  if (action == QLatin1String("load")) {
    if (!LoadSchemeInto(settings, path, QStringLiteral("scheme"), io.err)) return 1;
    io.out << TableOptionsOf(settings).join(QLatin1Char('\n')) << "\n";
    return 0;
  }
  return Guarded(path, io.err, [&] {
    for (const schemes::SavedRow& row :
         schemes::ReadSchemeRows(excel::EmbeddedExcel::create, path)) {
      io.out << row.row << "\t" << row.key << "\t" << row.value << "\t" << row.description << "\n";
    }
    return 0;
  });
}

}  // namespace cli
