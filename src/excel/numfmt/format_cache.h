// Parsed format codes by their text. A summation formats thousands of cells that share a handful
// of formats, so each code is parsed once; the cache is bounded and shared between threads.
#pragma once

#include <QString>

#include <memory>

#include "excel/numfmt/format_model.h"

namespace excel::numfmt {

// The code parsed for `locale`: the same code may stand for other names and long dates under
// another locale, so the locale is part of the key.
std::shared_ptr<const Format> cachedFormat(const QString& code,
                                           const Locale& locale = Locale::englishUS());

}  // namespace excel::numfmt
