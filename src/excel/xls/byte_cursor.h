// Little-endian reads over a bounded byte range. Every read checks the bounds first, so a
// hostile length can only end in a Malformed error, never in a read outside the buffer.
#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace excel::xls {

// The internal failure of the readers: a damaged structure, described for the user. The public
// entry points turn it into an office::Rejected that also names the file.
class Malformed : public std::runtime_error {
 public:
  explicit Malformed(const QString& problem) : std::runtime_error(problem.toStdString()) {}
  QString problem() const { return QString::fromUtf8(what()); }
};

inline uint16_t le16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t le64(const uint8_t* p) {
  return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32);
}
inline double leDouble(const uint8_t* p) {
  const uint64_t bits = le64(p);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A read position in [data, data + size); `what` names the structure in error messages.
class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size, const char* what)
      : data_(data), size_(size), what_(what) {}

  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  size_t remaining() const { return size_ - pos_; }
  const uint8_t* here() const { return data_ + pos_; }

  uint8_t u8() { return *take(1); }
  uint16_t u16() { return le16(take(2)); }
  uint32_t u32() { return le32(take(4)); }
  double f64() { return leDouble(take(8)); }
  void skip(size_t n) { take(n); }
  // Returns a pointer to the next `n` bytes and moves past them.
  const uint8_t* take(size_t n) {
    if (n > remaining()) {
      throw Malformed(QStringLiteral("the workbook is damaged: a %1 record is shorter than its "
                                     "contents need")
                          .arg(QString::fromLatin1(what_)));
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  const char* what_;
};

}  // namespace excel::xls
