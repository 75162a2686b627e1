// The saved scheme on the command line: --scheme FILE, and loading it into the panel's settings.
#pragma once

#include <QCommandLineParser>
#include <QTextStream>

#include "panel/panel.h"

namespace cli {

// Adds --scheme FILE with `help`.
void AddSchemeOption(QCommandLineParser& parser, const QString& help);
// The scheme file: --scheme when given, else the program's scheme (its setting or default).
QString SchemeFile(const QCommandLineParser& parser);
// Loads the scheme at `path` into `settings`; on failure writes the reason on `err` as
// "tabulo COMMAND: ..." and returns false.
bool LoadSchemeInto(panel::Panel& settings, const QString& path, const QString& command,
                    QTextStream& err);

}  // namespace cli
