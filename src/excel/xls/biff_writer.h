// Writing BIFF8 records: a growing stream of records, record bodies built field by field,
// BIFF8 strings, and the shared string table with its CONTINUE records and its index.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace excel::xls {

// The most bytes a record body holds; longer contents go on in CONTINUE records.
inline constexpr int kMaxRecordBody = 8224;

// A record body under construction, little-endian.
class Body {
 public:
  Body& u8(unsigned v);
  Body& u16(unsigned v);
  Body& u32(uint32_t v);
  Body& f64(double v);
  Body& raw(const QByteArray& bytes);
  // A string with an 8-bit (lengthBytes 1) or 16-bit character count, a flag byte and the
  // characters: one byte each when every character fits in Latin-1, else UTF-16LE.
  Body& string(const QString& text, int lengthBytes);
  const QByteArray& bytes() const { return bytes_; }
  int size() const { return int(bytes_.size()); }

 private:
  QByteArray bytes_;
};

// Whether every character of `text` fits in one byte (BIFF8's "compressed" strings).
bool fitsLatin1(const QString& text);

// A stream of records.
class RecordWriter {
 public:
  // Appends a record; a body longer than kMaxRecordBody goes on in CONTINUE records (only for
  // records whose continuation is plain bytes).
  void record(uint16_t id, const QByteArray& body);
  void record(uint16_t id, const Body& body) { record(id, body.bytes()); }
  // Appends bytes that already are whole records.
  void raw(const QByteArray& records) { bytes_.append(records); }
  uint32_t pos() const { return uint32_t(bytes_.size()); }
  void patch32(uint32_t at, uint32_t value);
  void patch16(uint32_t at, uint16_t value);
  QByteArray& bytes() { return bytes_; }

 private:
  QByteArray bytes_;
};

// One whole record (header and body, with its CONTINUE records), as bytes of its own.
QByteArray recordBytes(uint16_t id, const QByteArray& body);
inline QByteArray recordBytes(uint16_t id, const Body& body) {
  return recordBytes(id, body.bytes());
}

// Where one string of the shared string table begins, for the EXTSST index.
struct SstPosition {
  uint32_t streamOffset = 0;  // of the string's first byte in the stream
  uint16_t recordOffset = 0;  // from the start of its record, header included
};

// Writes strings into an SST record (or, to extend a table, into CONTINUE records) so that
// each record body stays within kMaxRecordBody: a string whose header does not fit starts in
// the next record; one whose characters do not fit is split between characters, and the next
// record begins with the flag byte that says how the rest is encoded.
class SstWriter {
 public:
  // `firstId` is the SST record's id (or CONTINUE's); `head` begins its body (the counts).
  SstWriter(RecordWriter& out, uint16_t firstId, const QByteArray& head);
  SstPosition add(const QString& text);
  // Writes the last record.
  void finish();

 private:
  void flush();

  RecordWriter& out_;
  uint16_t id_;
  QByteArray body_;
};

// Writes a whole shared string table and its EXTSST index.
void writeSharedStrings(RecordWriter& out, const std::vector<QString>& strings,
                        uint32_t references);
// The EXTSST record for strings at `positions`.
QByteArray extSstBody(const std::vector<SstPosition>& positions);

}  // namespace excel::xls
