#include "summarize/source_folder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace summarize {

QString SourceFolder(const QString& summaryFolder) {
  return QDir(summaryFolder).filePath(QStringLiteral("自动汇总"));
}

bool ListsBefore(const QString& name, const QString& other) {
  const QString a = name.toUpper();
  const QString b = other.toUpper();
  // Code unit order, as the file system compares its upper-cased names.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
}

QStringList SourceFileNames(const QString& folder) {
  // QDir leaves hidden and system entries out unless asked for them.
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
  QStringList names;
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (name.contains(QLatin1String(".x"), Qt::CaseInsensitive)) names << name;
  }
  std::sort(names.begin(), names.end(), ListsBefore);
  return names;
}

}  // namespace summarize
