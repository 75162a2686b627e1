// Where the scheme workbook lives. There is one scheme per user; every save overwrites it. On
// Windows it has always been d:\rozorazadaz.xls, which teams share by copying; elsewhere the same
// file name goes into the user's data folder. The setting "schemes/path" (QSettings of the
// program) moves it, and the command line's --scheme FILE names another file for one run.
#pragma once

#include <QString>

namespace schemes {

// The built-in place of the scheme workbook on this platform.
QString DefaultSchemePath();

// The place the program uses: the setting when it is set, else the default.
QString SchemePath();
void SetSchemePath(const QString& path);

}  // namespace schemes
