#include "temp_dir.h"

#include <QDir>

#include <stdexcept>

namespace testing_support {

TempDir::TempDir() : dir_(QDir::tempPath() + QStringLiteral("/tabulo-test-XXXXXX")) {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::path(const QString& name) const {
  return dir_.filePath(name);
}

}  // namespace testing_support
