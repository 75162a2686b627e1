// The record layer of a BIFF stream: each record is a 16-bit type, a 16-bit length and that
// many bytes. Records longer than 8224 bytes go on in CONTINUE records that follow them.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

#include "excel/xls/byte_cursor.h"
#include "excel/xls/record_types.h"

namespace excel::xls {

// A byte range inside the stream.
struct Span {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

struct Record {
  uint16_t id = 0;
  size_t offset = 0;  // of the record header in the stream
  Span body;

  // A cursor over the body; `what` names the record in errors.
  ByteCursor cursor(const char* what) const { return ByteCursor(body.data, body.size, what); }
};

// Reads records one after the other; a record that runs past the end of the stream is damage.
class RecordStream {
 public:
  explicit RecordStream(const QByteArray& stream);

  size_t size() const { return size_; }
  size_t pos() const { return pos_; }
  void seek(size_t offset) { pos_ = offset < size_ ? offset : size_; }
  bool atEnd() const { return pos_ + 4 > size_; }
  // The next record; throws Malformed when it does not fit in the stream.
  Record next();
  // The type of the next record, or 0 at the end of the stream.
  uint16_t peekId() const;
  // The bodies of the CONTINUE records that follow, consumed.
  std::vector<Span> continuations();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A record body together with its CONTINUE bodies.
std::vector<Span> withContinuations(const Record& record, RecordStream& stream);

}  // namespace excel::xls
