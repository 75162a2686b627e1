#include "excel/numfmt/format_cache.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace excel::numfmt {

namespace {

// Workbooks hold a few hundred formats at most; past this the cache starts afresh rather than
// growing without bound on generated codes.
constexpr qsizetype kMaxEntries = 4096;

// Each thread keeps the last few codes it used in front of the shared cache: a column of cells
// repeats one code, and this spares the lock and the hashing for it.
constexpr int kRecent = 8;

struct Cache {
  QMutex mutex;
  QHash<QString, std::shared_ptr<const Format>> formats;
};

// The locale's name and the code, apart by a character that no code holds.
QString keyOf(const QString& code, const Locale& locale) {
  return locale.name + QChar(0x1F) + code;
}

struct Recent {
  QString codes[kRecent];
  QString locales[kRecent];  // Locale::name
  std::shared_ptr<const Format> formats[kRecent];
  int next = 0;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

std::shared_ptr<const Format> sharedFormat(const QString& key, const QString& code,
                                           const Locale& locale) {
  Cache& c = cache();
  {
    QMutexLocker lock(&c.mutex);
    const auto found = c.formats.constFind(key);
    if (found != c.formats.constEnd()) return found.value();
  }
  // Parse outside the lock; two threads parsing the same new code both get a correct result.
  auto parsed = std::make_shared<const Format>(parseFormat(code, locale));
  QMutexLocker lock(&c.mutex);
  if (c.formats.size() >= kMaxEntries) c.formats.clear();
  c.formats.insert(key, parsed);
  return parsed;
}

}  // namespace

std::shared_ptr<const Format> cachedFormat(const QString& code, const Locale& locale) {
  thread_local Recent recent;
  for (int i = 0; i < kRecent; ++i) {
    if (recent.formats[i] && recent.codes[i] == code && recent.locales[i] == locale.name)
      return recent.formats[i];
  }
  std::shared_ptr<const Format> format = sharedFormat(keyOf(code, locale), code, locale);
  recent.codes[recent.next] = code;
  recent.locales[recent.next] = locale.name;
  recent.formats[recent.next] = format;
  recent.next = (recent.next + 1) % kRecent;
  return format;
}

}  // namespace excel::numfmt
