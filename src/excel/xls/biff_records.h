// The record layer of a BIFF stream: each record is a 16-bit type, a 16-bit length and that
// many bytes. Records longer than 8224 bytes go on in CONTINUE records that follow them.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

#include "excel/xls/byte_cursor.h"

namespace excel::xls {

// The record types this reader acts on.
namespace rec {
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kSelection = 0x001D;
constexpr uint16_t kDateMode = 0x0022;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kPrecision = 0x000E;
constexpr uint16_t kFont = 0x0031;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kPane = 0x0041;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kDefColWidth = 0x0055;
constexpr uint16_t kColInfo = 0x007D;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kStandardWidth = 0x0099;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kMulBlank = 0x00BE;
constexpr uint16_t kRString = 0x00D6;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kMergedCells = 0x00E5;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kLabelSst = 0x00FD;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kBlank = 0x0201;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kArray = 0x0221;
constexpr uint16_t kWindow2 = 0x023E;
constexpr uint16_t kRk = 0x027E;
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kSharedFormula = 0x04BC;
constexpr uint16_t kTable = 0x0236;
constexpr uint16_t kBof2 = 0x0009;
constexpr uint16_t kBof3 = 0x0209;
constexpr uint16_t kBof4 = 0x0409;
constexpr uint16_t kBof = 0x0809;
}  // namespace rec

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
