// libFuzzer target for the package layer and the embedded Word: whatever the bytes, opening them
// as a document and describing what Word sees must end in a description or a refusal of the file,
// within bounded time and memory. Seed it with the .docx files of the shared corpus.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "office/rejected.h"
#include "word/docx_document.h"
#include "word/inspection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    auto doc = word::DocxDocument::OpenBytes(bytes, QStringLiteral("fuzz.docx"));
    word::DescribeDocument(*doc);
  } catch (const office::Rejected& e) {
    // A refusal of the file is a correct answer to bad input; any other rejection is a finding.
    if (!e.namesFile()) throw;
  }
  return 0;
}
