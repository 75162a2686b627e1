// The table settings of the panel's first tab as options of the command line, shared by
// tabulo tables and tabulo scheme save: lists with the panel's own texts as values, the check
// boxes as flags, the three border groups as LINE values.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include "panel/panel.h"

namespace cli {

// Adds the options; `defaults` is a panel just loaded, whose start values the help shows.
void AddTableOptions(QCommandLineParser& parser, const panel::Panel& defaults);
// Puts the options given into `settings`; returns an error text naming the option, or an empty
// text.
QString ApplyTableOptions(const QCommandLineParser& parser, panel::Panel& settings);
// The options that give `settings` to tabulo tables: every list, the flags whose boxes are in
// the state the flag sets, and the border groups whose boxes show a palette picture.
QStringList TableOptionsOf(const panel::Panel& settings);

}  // namespace cli
