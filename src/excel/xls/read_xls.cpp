// The entry points: find out what kind of file this is, refuse what is not a BIFF8 workbook
// with a message that says what it is, and read the rest.
#include <QFile>
#include <QFileInfo>

#include "excel/xls/biff_reader.h"
#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_file.h"
#include "excel/xls/xls_workbook.h"
#include "office/rejected.h"

namespace excel::xls {

namespace {

// Why a compound file without a workbook stream is not a workbook, as far as its streams tell.
QString notAWorkbook(const QStringList& streams) {
  const auto has = [&](const char* name) {
    return streams.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
  };
  if (has("EncryptedPackage")) {
    return QStringLiteral("the workbook is password-protected (encrypted)");
  }
  if (has("WordDocument")) return QStringLiteral("this is a Word document, not an Excel workbook");
  if (has("PowerPoint Document")) {
    return QStringLiteral("this is a PowerPoint presentation, not an Excel workbook");
  }
  return QStringLiteral("this compound file holds no workbook, so it is not an Excel workbook");
}

Workbook readCompoundFile(const QByteArray& bytes) {
  CompoundFile file(bytes);
  // Excel 97 and later name the stream "Workbook"; Excel 5.0/95 named it "Book".
  std::optional<QByteArray> stream = file.readRootStream(QStringLiteral("Workbook"));
  if (!stream) stream = file.readRootStream(QStringLiteral("Book"));
  if (!stream) throw Malformed(notAWorkbook(file.rootStreamNames()));
  return readBiffStream(*stream);
}

// What a file that is not a compound file is, when it is not a bare BIFF stream.
QString notCompoundFile(const QByteArray& bytes) {
  if (bytes.startsWith("PK\x03\x04")) {
    return QStringLiteral(
        "this is a zip package (such as an .xlsx workbook), not a legacy .xls "
        "workbook");
  }
  const QByteArray start = bytes.left(512).trimmed();
  if (start.startsWith('<') || start.startsWith("\xEF\xBB\xBF<")) {
    return QStringLiteral("this is an HTML or XML file with an .xls name, not an Excel workbook");
  }
  return QStringLiteral(
      "this is not an Excel workbook (it is neither a compound file nor a BIFF "
      "stream)");
}

}  // namespace

Workbook ReadXlsBytes(const QByteArray& bytes, const QString& displayName) {
  try {
    if (bytes.isEmpty()) throw Malformed(QStringLiteral("the file is empty"));
    if (CompoundFile::hasSignature(bytes)) return readCompoundFile(bytes);
    // Excel 2.x to 4.0 wrote a bare BIFF stream without a compound file around it.
    const QString older = olderBiffRefusal(bytes);
    if (!older.isEmpty()) throw Malformed(older);
    throw Malformed(notCompoundFile(bytes));
  } catch (const Malformed& e) {
    office::rejectFile(office::RejectCode::FileNotOpened, displayName, e.problem());
  } catch (const std::bad_alloc&) {
    office::rejectFile(office::RejectCode::FileNotOpened, displayName,
                       QStringLiteral("the workbook is too large to read into memory"));
  }
}

Workbook ReadXls(const QString& path) {
  QFile file(path);
  const QString name = QFileInfo(path).fileName();
  if (!file.open(QIODevice::ReadOnly)) {
    office::rejectFile(office::RejectCode::FileNotOpened, name,
                       QStringLiteral("cannot open the file: ") + file.errorString());
  }
  return ReadXlsBytes(file.readAll(), name);
}

}  // namespace excel::xls
