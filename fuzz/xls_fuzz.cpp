// libFuzzer target for the legacy .xls reader: whatever the bytes, reading them must end in a
// workbook or a refusal of the file, within bounded time and memory. Seed it with the .xls files of
// the shared corpus.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "excel/xls/xls_workbook.h"
#include "office/rejected.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    excel::xls::ReadXlsBytes(bytes, QStringLiteral("fuzz.xls"));
  } catch (const office::Rejected&) {
    // A refusal is a correct answer to bad input.
  }
  return 0;
}
