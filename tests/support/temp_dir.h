// A temporary folder for one test, removed when the test ends; tests write nowhere else.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "corpus.h"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  QString path(const QString& name) const;
  QString root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// The path of the tabulo program built with the tests.
#ifdef TABULO_BINARY
inline QString tabuloBinary() {
  return QStringLiteral(TABULO_BINARY);
}
#endif

}  // namespace testing_support
