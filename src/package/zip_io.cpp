#include "package/zip_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <memory>

#include "office/rejected.h"
#include "package/package.h"
#include "package/part_names.h"

namespace package {

namespace {

const QByteArray kCompoundFileMagic = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

// A compressed entry may expand this many times (above 16 MiB) before we call it a bomb; real
// documents stay far below (XML deflates about 10:1, a sparse sheet perhaps 100:1).
constexpr qint64 kMaxRatio = 500;
constexpr qint64 kRatioFloor = 16LL * 1024 * 1024;

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// A zip that cannot be read, and one that cannot be written: the file is named in the error.
[[noreturn]] void failReading(const QString& file, const QString& problem) {
  office::rejectFile(office::RejectCode::FileNotOpened, file, problem);
}

[[noreturn]] void failWriting(const QString& file, const QString& problem) {
  office::rejectFile(office::RejectCode::FileNotSaved, file, problem);
}

QString describeNonZip(const QByteArray& data) {
  if (data.startsWith(kCompoundFileMagic)) {
    // Password-protected OOXML files are compound files holding these two streams.
    const QByteArray encrypted = QString(QStringLiteral("EncryptedPackage")).toUtf8();
    QByteArray utf16;
    for (char c : encrypted) {
      utf16.append(c);
      utf16.append('\0');
    }
    if (data.contains(utf16)) {
      return QStringLiteral(
          "the document is password-protected (encrypted); remove the password "
          "in Word or WPS and try again");
    }
    return QStringLiteral(
        "this is a legacy binary Office file (.doc/.xls), not an Office Open XML "
        "package");
  }
  if (data.isEmpty()) return QStringLiteral("the file is empty");
  return QStringLiteral("not an Office Open XML package (not a zip archive)");
}

QByteArray readEntry(zip_t* archive, zip_uint64_t index, qint64 declaredSize, const QString& name,
                     const QString& file) {
  std::unique_ptr<zip_file_t, FileCloser> entry(zip_fopen_index(archive, index, 0));
  if (!entry) {
    failReading(file, QStringLiteral("cannot read the entry \"%1\": %2")
                          .arg(name, QString::fromUtf8(zip_strerror(archive))));
  }
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(declaredSize));
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
    if (got < 0) {
      failReading(file, QStringLiteral("the entry \"%1\" is damaged: %2")
                            .arg(name, QString::fromUtf8(zip_file_strerror(entry.get()))));
    }
    if (got == 0) break;
    // The data may not be longer than the directory says; a lying header is a bomb.
    if (bytes.size() + got > declaredSize) {
      failReading(file,
                  QStringLiteral("the entry \"%1\" is larger than the archive declares").arg(name));
    }
    bytes.append(buffer, static_cast<qsizetype>(got));
  }
  if (bytes.size() != declaredSize) {
    failReading(file, QStringLiteral("the entry \"%1\" is truncated").arg(name));
  }
  return bytes;
}

}  // namespace

std::vector<ZipEntry> readZipFile(const QString& path) {
  const QString display = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    failReading(display, QStringLiteral("cannot open: ") + file.errorString());
  }
  if (file.size() > Package::kMaxTotalSize)
    failReading(display, QStringLiteral("the file is too large"));
  return readZipBytes(file.readAll(), display);
}

std::vector<ZipEntry> readZipBytes(const QByteArray& data, const QString& display) {
  if (!data.startsWith("PK")) failReading(display, describeNonZip(data));

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(data.constData(), static_cast<zip_uint64_t>(data.size()), 0, &error);
  if (source == nullptr) failReading(display, QString::fromUtf8(zip_error_strerror(&error)));
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    failReading(display, QStringLiteral("the zip archive is damaged or truncated (%1)").arg(why));
  }

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || count > Package::kMaxEntries) {
    failReading(display, QStringLiteral("the archive holds too many entries"));
  }
  std::vector<ZipEntry> entries;
  QSet<QString> seen;
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        (st.valid & ZIP_STAT_NAME) == 0 || (st.valid & ZIP_STAT_SIZE) == 0) {
      failReading(display, QStringLiteral("entry %1 of the archive is unreadable").arg(i));
    }
    const QString name = QString::fromUtf8(st.name);
    if (const QString problem = entryNameProblem(name); !problem.isEmpty())
      failReading(display, problem);
    if (name.endsWith(QLatin1Char('/'))) continue;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
      failReading(display, QStringLiteral("the entry \"%1\" is encrypted").arg(name));
    }
    const QString key = partNameFromEntry(name).toLower();
    if (seen.contains(key)) {
      failReading(display, QStringLiteral("the archive holds the entry \"%1\" twice").arg(name));
    }
    seen.insert(key);
    const qint64 size = static_cast<qint64>(st.size);
    const qint64 compressed =
        (st.valid & ZIP_STAT_COMP_SIZE) != 0 ? static_cast<qint64>(st.comp_size) : size;
    if (size > Package::kMaxPartSize || total + size > Package::kMaxTotalSize ||
        (size > kRatioFloor && size / std::max<qint64>(compressed, 1) > kMaxRatio)) {
      failReading(display, QStringLiteral("the entry \"%1\" declares an absurd size (%2 bytes)")
                               .arg(name)
                               .arg(size));
    }
    total += size;
    entries.push_back(
        {name, readEntry(archive.get(), static_cast<zip_uint64_t>(i), size, name, display)});
  }
  return entries;
}

QByteArray writeZip(const std::vector<ZipEntry>& entries, const QString& display) {
  std::vector<ZipPieces> pieces;
  pieces.reserve(entries.size());
  for (const ZipEntry& entry : entries) pieces.push_back({entry.name, {entry.bytes}});
  return writeZip(pieces, display);
}

QByteArray writeZip(const std::vector<ZipPieces>& entries, const QString& display) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* sink = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (sink == nullptr) failWriting(display, QString::fromUtf8(zip_error_strerror(&error)));
  zip_source_keep(sink);
  zip_t* archive = zip_open_from_source(sink, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_source_free(sink);
    failWriting(display, QString::fromUtf8(zip_error_strerror(&error)));
  }
  // libzip reads the pieces when the archive is closed: they stay alive in `entries` until then.
  std::vector<std::vector<zip_buffer_fragment_t>> fragments;
  fragments.reserve(entries.size());
  for (const ZipPieces& entry : entries) {
    std::vector<zip_buffer_fragment_t>& list = fragments.emplace_back();
    for (const QByteArray& piece : entry.pieces) {
      if (piece.isEmpty()) continue;
      list.push_back({reinterpret_cast<zip_uint8_t*>(const_cast<char*>(piece.constData())),
                      static_cast<zip_uint64_t>(piece.size())});
    }
    zip_source_t* data = zip_source_buffer_fragment(archive, list.data(), list.size(), 0);
    const QByteArray name = entry.name.toUtf8();
    zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      if (data != nullptr) zip_source_free(data);
      const QString why = QString::fromUtf8(zip_strerror(archive));
      zip_discard(archive);
      zip_source_free(sink);
      failWriting(display,
                  QStringLiteral("cannot write the entry \"%1\": %2").arg(entry.name, why));
    }
    // A fixed time keeps saving deterministic: the same document gives the same bytes.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
    // The fastest deflate level: XML still shrinks below what Word itself writes, and saving a
    // long report stays a fraction of a second.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  if (zip_close(archive) != 0) {
    const QString why = QString::fromUtf8(zip_strerror(archive));
    zip_discard(archive);
    zip_source_free(sink);
    failWriting(display, QStringLiteral("cannot write the archive: ") + why);
  }
  QByteArray out;
  zip_stat_t st;
  if (zip_source_stat(sink, &st) == 0 && zip_source_open(sink) == 0) {
    out.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t got = zip_source_read(sink, out.data(), st.size);
    zip_source_close(sink);
    if (got != static_cast<zip_int64_t>(st.size)) out.clear();
  }
  zip_source_free(sink);
  if (out.isEmpty()) failWriting(display, QStringLiteral("cannot write the archive"));
  return out;
}

}  // namespace package
