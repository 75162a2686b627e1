#include "corpus.h"

#include <QDir>
#include <QFileInfo>

namespace testing_support {

QString corpusRoot() {
  const QString set = qEnvironmentVariable("TABULO_CORPUS");
  const QString root = set.isEmpty() ? QStringLiteral(TABULO_SOURCE_DIR "/../shared/corpus") : set;
  return QDir::cleanPath(QDir(root).absolutePath());
}

QString corpus(const QString& relative) {
  return corpusRoot() + QLatin1Char('/') + relative;
}

bool corpusPresent() {
  static const bool present = QFileInfo::exists(corpus(QStringLiteral("MANIFEST.md")));
  return present;
}

bool corpusRequired() {
  const QString required = qEnvironmentVariable("TABULO_REQUIRE_CORPUS");
  return !required.isEmpty() && required != QLatin1String("0");
}

std::string corpusAbsentMessage() {
  return "no corpus at " + corpusRoot().toStdString() +
         ": set TABULO_CORPUS to the corpus folder (the one holding MANIFEST.md) to run this test";
}

QStringList corpusFilesOrAbsent(const QStringList& files) {
  return corpusPresent() ? files : QStringList{kCorpusAbsent};
}

}  // namespace testing_support
