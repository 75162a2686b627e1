#include "schemes/scheme_file.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace schemes {

namespace {

const QString kFileName = QStringLiteral("rozorazadaz.xls");
const QString kSetting = QStringLiteral("schemes/path");
// The program's settings, shared by the command line and the windows.
struct ProgramSettings : QSettings {
  ProgramSettings() : QSettings(UserScope, QStringLiteral("Tabulo"), QStringLiteral("Tabulo")) {}
};

}  // namespace

QString DefaultSchemePath() {
#ifdef Q_OS_WIN
  return QStringLiteral("d:\\") + kFileName;
#else
  // One folder for the command line and the windows, whatever the executable is called.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(data.isEmpty() ? QDir::homePath() : data)
      .filePath(QStringLiteral("Tabulo/") + kFileName);
#endif
}

QString SchemePath() {
  ProgramSettings settings;
  const QString path = settings.value(kSetting).toString();
  return path.isEmpty() ? DefaultSchemePath() : path;
}

void SetSchemePath(const QString& path) {
  ProgramSettings settings;
  if (path.isEmpty()) {
    settings.remove(kSetting);
  } else {
    settings.setValue(kSetting, path);
  }
}

}  // namespace schemes
