#include "cli/scheme_options.h"

#include "cli/terminal_ui.h"
#include "excel/embedded_excel.h"
#include "schemes/scheme_file.h"
#include "schemes/scheme_io.h"

namespace cli {

void AddSchemeOption(QCommandLineParser& parser, const QString& help) {
  parser.addOption({QStringLiteral("scheme"), help, QStringLiteral("FILE")});
}

QString SchemeFile(const QCommandLineParser& parser) {
  return parser.isSet(QStringLiteral("scheme")) ? parser.value(QStringLiteral("scheme"))
                                                : schemes::SchemePath();
}

bool LoadSchemeInto(panel::Panel& settings, const QString& path, const QString& command,
                    QTextStream& err) {
  TerminalUi ui(err);
  if (schemes::LoadScheme(ui, settings, excel::EmbeddedExcel::create, path)) return true;
  for (const QString& message : ui.messages())
    err << "tabulo " << command << ": " << message << "\n";
  return false;
}

}  // namespace cli
