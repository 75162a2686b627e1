// Tables of formatted values for the number-format tests: a code, a value, and the text Excel
// shows for them.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <vector>

#include "excel/numfmt/numfmt.h"

namespace numfmt_test {

struct Case {
  const char* code;
  double value;
  const char* shown;
};

// Expects every case to show as Excel shows it, under `options`.
inline void expectAll(const std::vector<Case>& cases, const excel::numfmt::Options& options = {}) {
  for (const Case& c : cases) {
    EXPECT_EQ(excel::numfmt::FormatValue(QString::fromUtf8(c.code), c.value, options),
              QString::fromUtf8(c.shown))
        << "code [" << c.code << "] value " << c.value << " locale "
        << options.locale.name.toStdString();
  }
}

}  // namespace numfmt_test
