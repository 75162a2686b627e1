#include "excel/xls/biff_writer.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "excel/xls/record_types.h"

namespace excel::xls {

Body& Body::u8(unsigned v) {
  bytes_.append(char(v & 0xFF));
  return *this;
}

Body& Body::u16(unsigned v) {
  return u8(v).u8(v >> 8);
}

Body& Body::u32(uint32_t v) {
  return u16(v & 0xFFFF).u16(v >> 16);
}

Body& Body::f64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return u32(uint32_t(bits)).u32(uint32_t(bits >> 32));
}

Body& Body::raw(const QByteArray& bytes) {
  bytes_.append(bytes);
  return *this;
}

Body& Body::string(const QString& text, int lengthBytes) {
  if (lengthBytes == 1) {
    u8(unsigned(text.size()));
  } else {
    u16(unsigned(text.size()));
  }
  const bool latin1 = fitsLatin1(text);
  u8(latin1 ? 0 : 1);
  for (QChar c : text) {
    if (latin1) {
      u8(c.unicode());
    } else {
      u16(c.unicode());
    }
  }
  return *this;
}

bool fitsLatin1(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

void RecordWriter::record(uint16_t id, const QByteArray& body) {
  qsizetype done = 0;
  do {
    const qsizetype n = std::min<qsizetype>(kMaxRecordBody, body.size() - done);
    Body header;
    header.u16(done == 0 ? id : rec::kContinue).u16(unsigned(n));
    bytes_.append(header.bytes());
    bytes_.append(body.constData() + done, n);
    done += n;
  } while (done < body.size());
}

void RecordWriter::patch32(uint32_t at, uint32_t value) {
  qToLittleEndian(value, bytes_.data() + at);
}

void RecordWriter::patch16(uint32_t at, uint16_t value) {
  qToLittleEndian(value, bytes_.data() + at);
}

SstWriter::SstWriter(RecordWriter& out, uint16_t firstId, const QByteArray& head)
    : out_(out), id_(firstId), body_(head) {}

void SstWriter::flush() {
  out_.record(id_, body_);
  id_ = rec::kContinue;
  body_.clear();
}

SstPosition SstWriter::add(const QString& text) {
  const bool latin1 = fitsLatin1(text);
  const int unit = latin1 ? 1 : 2;
  // The 3-byte header and the first character stay together.
  if (body_.size() + 3 + (text.isEmpty() ? 0 : unit) > kMaxRecordBody) flush();
  const SstPosition at{out_.pos() + 4 + uint32_t(body_.size()), uint16_t(4 + body_.size())};
  Body header;
  header.u16(unsigned(text.size())).u8(latin1 ? 0 : 1);
  body_.append(header.bytes());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (body_.size() + unit > kMaxRecordBody) {
      flush();
      body_.append(char(latin1 ? 0 : 1));
    }
    const char16_t c = text[i].unicode();
    body_.append(char(c & 0xFF));
    if (!latin1) body_.append(char(c >> 8));
  }
  return at;
}

void SstWriter::finish() {
  if (!body_.isEmpty() || id_ != rec::kContinue) flush();
}

QByteArray extSstBody(const std::vector<SstPosition>& positions) {
  // Excel indexes every eighth string, or more per bucket so that at most 128 buckets exist.
  const size_t perBucket = std::max<size_t>(8, (positions.size() + 127) / 128);
  Body body;
  body.u16(unsigned(perBucket));
  for (size_t i = 0; i < positions.size(); i += perBucket) {
    body.u32(positions[i].streamOffset).u16(positions[i].recordOffset).u16(0);
  }
  return body.bytes();
}

void writeSharedStrings(RecordWriter& out, const std::vector<QString>& strings,
                        uint32_t references) {
  Body head;
  head.u32(references).u32(uint32_t(strings.size()));
  SstWriter sst(out, rec::kSst, head.bytes());
  std::vector<SstPosition> positions;
  positions.reserve(strings.size());
  for (const QString& s : strings) positions.push_back(sst.add(s));
  sst.finish();
  out.record(rec::kExtSst, extSstBody(positions));
}

QByteArray recordBytes(uint16_t id, const QByteArray& body) {
  RecordWriter w;
  w.record(id, body);
  return w.bytes();
}

}  // namespace excel::xls
