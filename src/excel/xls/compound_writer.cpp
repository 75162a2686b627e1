#include "excel/xls/compound_writer.h"

#include <QtEndian>

#include <algorithm>

#include "excel/xls/byte_cursor.h"

namespace excel::xls {

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kEntrySize = 128;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kIdsPerSector = kSectorSize / 4;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint8_t kRed = 0, kBlack = 1;

uint32_t sectorsFor(uint64_t size, uint32_t unit) {
  return uint32_t((size + unit - 1) / unit);
}

void put16(QByteArray& out, qsizetype at, uint16_t v) {
  qToLittleEndian(v, out.data() + at);
}
void put32(QByteArray& out, qsizetype at, uint32_t v) {
  qToLittleEndian(v, out.data() + at);
}

// One directory entry being written.
struct Entry {
  const CompoundNode* node = nullptr;
  uint8_t type = 0;  // 1 storage, 2 stream, 5 root
  uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  uint8_t color = kBlack;
  uint32_t start = kEndOfChain;
  uint64_t size = 0;
  bool mini = false;
};

// The order the directory keeps siblings in: shorter names first, then by the upper-case
// code units, as every reader searches the tree.
bool siblingLess(const CompoundNode* a, const CompoundNode* b) {
  if (a->name.size() != b->name.size()) return a->name.size() < b->name.size();
  return a->name.toUpper() < b->name.toUpper();
}

class Layout {
 public:
  explicit Layout(const CompoundNode& root) {
    entries_.push_back({&root, 5});
    addChildren(0, root);
  }

  QByteArray write();

 private:
  void addChildren(uint32_t parent, const CompoundNode& storage);
  uint32_t buildTree(const std::vector<uint32_t>& ids, size_t first, size_t last, int depth,
                     int fullDepth);
  QByteArray directory() const;

  std::vector<Entry> entries_;
};

// Siblings form a binary search tree, built balanced from the sorted list. Nodes below the
// last full level are red and all others black, which makes the tree a valid red-black tree
// (every path to a leaf passes the same number of black nodes).
void Layout::addChildren(uint32_t parent, const CompoundNode& storage) {
  std::vector<const CompoundNode*> sorted;
  for (const CompoundNode& c : storage.children) sorted.push_back(&c);
  std::sort(sorted.begin(), sorted.end(), siblingLess);
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (!siblingLess(sorted[i - 1], sorted[i])) {
      throw Malformed(
          QStringLiteral("two entries of one storage are named \"%1\"").arg(sorted[i]->name));
    }
  }
  std::vector<uint32_t> ids;
  for (const CompoundNode* c : sorted) {
    if (c->name.isEmpty() || c->name.size() > 31) {
      throw Malformed(QStringLiteral("the stream name \"%1\" is empty or longer than 31 "
                                     "characters")
                          .arg(c->name));
    }
    ids.push_back(uint32_t(entries_.size()));
    entries_.push_back({c, uint8_t(c->storage ? 1 : 2)});
  }
  int fullDepth = 0;  // levels that a balanced tree of this size fills completely
  while ((size_t(2) << fullDepth) - 1 <= ids.size()) ++fullDepth;
  if (!ids.empty()) {
    entries_[parent].child = buildTree(ids, 0, ids.size(), 0, fullDepth);
  }
  for (uint32_t id : ids) {
    if (entries_[id].node->storage) addChildren(id, *entries_[id].node);
  }
}

uint32_t Layout::buildTree(const std::vector<uint32_t>& ids, size_t first, size_t last, int depth,
                           int fullDepth) {
  if (first >= last) return kNoStream;
  const size_t middle = first + (last - first - 1) / 2;
  Entry& e = entries_[ids[middle]];
  e.color = depth >= fullDepth ? kRed : kBlack;
  const uint32_t left = buildTree(ids, first, middle, depth + 1, fullDepth);
  const uint32_t right = buildTree(ids, middle + 1, last, depth + 1, fullDepth);
  entries_[ids[middle]].left = left;
  entries_[ids[middle]].right = right;
  return ids[middle];
}

QByteArray Layout::directory() const {
  const uint32_t perSector = kSectorSize / kEntrySize;
  const uint32_t count = sectorsFor(entries_.size(), perSector) * perSector;
  QByteArray out(qsizetype(count) * kEntrySize, '\0');
  for (uint32_t i = 0; i < count; ++i) {
    const qsizetype at = qsizetype(i) * kEntrySize;
    put32(out, at + 68, kNoStream);
    put32(out, at + 72, kNoStream);
    put32(out, at + 76, kNoStream);
    if (i >= entries_.size()) continue;
    const Entry& e = entries_[i];
    const QString name = e.type == 5 ? QStringLiteral("Root Entry") : e.node->name;
    for (qsizetype c = 0; c < name.size(); ++c) put16(out, at + 2 * c, name[c].unicode());
    put16(out, at + 64, uint16_t(2 * (name.size() + 1)));
    out[at + 66] = char(e.type);
    out[at + 67] = char(e.color);
    put32(out, at + 68, e.left);
    put32(out, at + 72, e.right);
    put32(out, at + 76, e.child);
    if (e.node->clsid.size() == 16) out.replace(at + 80, 16, e.node->clsid);
    put32(out, at + 96, e.node->stateBits);
    // The root entry and streams carry no creation time in files Excel writes; keep what the
    // original had for storages.
    if (e.type == 1 && e.node->times.size() == 16) out.replace(at + 100, 16, e.node->times);
    put32(out, at + 116, e.type == 1 ? 0 : e.start);
    put32(out, at + 120, uint32_t(e.size));
  }
  return out;
}

// Lays the file out as: stream sectors, mini stream, mini FAT, directory, FAT, DIFAT.
QByteArray Layout::write() {
  QByteArray mini;
  std::vector<uint32_t> miniFat;
  std::vector<uint32_t> fat;
  QByteArray body;
  auto appendChain = [&](const QByteArray& data) {
    const uint32_t first = uint32_t(fat.size());
    const uint32_t count = sectorsFor(uint64_t(data.size()), kSectorSize);
    for (uint32_t i = 0; i < count; ++i) fat.push_back(i + 1 < count ? first + i + 1 : kEndOfChain);
    body.append(data);
    body.append(qsizetype(count) * kSectorSize - data.size(), '\0');
    return count == 0 ? kEndOfChain : first;
  };
  for (Entry& e : entries_) {
    if (e.type != 2) continue;
    const QByteArray& data = e.node->data;
    if (uint64_t(data.size()) > 0xFFFFFFFFull) {
      throw Malformed(QStringLiteral("the stream \"%1\" is larger than 4 GB").arg(e.node->name));
    }
    e.size = uint64_t(data.size());
    if (data.isEmpty()) continue;
    if (e.size < kMiniCutoff) {
      e.mini = true;
      const uint32_t first = uint32_t(miniFat.size());
      const uint32_t count = sectorsFor(e.size, kMiniSectorSize);
      for (uint32_t i = 0; i < count; ++i) {
        miniFat.push_back(i + 1 < count ? first + i + 1 : kEndOfChain);
      }
      mini.append(data);
      mini.append(qsizetype(count) * kMiniSectorSize - data.size(), '\0');
      e.start = first;
    } else {
      e.start = appendChain(data);
    }
  }
  entries_[0].size = uint64_t(mini.size());
  entries_[0].start = appendChain(mini);
  QByteArray miniFatBytes(qsizetype(miniFat.size()) * 4, '\0');
  for (size_t i = 0; i < miniFat.size(); ++i) put32(miniFatBytes, qsizetype(i) * 4, miniFat[i]);
  if (!miniFatBytes.isEmpty()) {
    miniFatBytes.append(
        qsizetype(sectorsFor(miniFatBytes.size(), kSectorSize)) * kSectorSize - miniFatBytes.size(),
        char(0xFF));
  }
  const uint32_t miniFatCount = sectorsFor(miniFatBytes.size(), kSectorSize);
  const uint32_t firstMiniFat = appendChain(miniFatBytes);
  const QByteArray dir = directory();
  const uint32_t firstDirectory = appendChain(dir);

  // The FAT must also map its own sectors and the DIFAT's: grow both until they fit.
  const uint32_t used = uint32_t(fat.size());
  uint32_t fatCount = 0, difatCount = 0;
  for (;;) {
    const uint32_t total = used + fatCount + difatCount;
    const uint32_t needFat = sectorsFor(total, kIdsPerSector);
    const uint32_t needDifat = needFat > kHeaderDifatEntries
                                   ? sectorsFor(needFat - kHeaderDifatEntries, kIdsPerSector - 1)
                                   : 0;
    if (needFat == fatCount && needDifat == difatCount) break;
    fatCount = needFat;
    difatCount = needDifat;
  }
  const uint32_t firstFat = used;
  const uint32_t firstDifat = used + fatCount;
  for (uint32_t i = 0; i < fatCount; ++i) fat.push_back(kFatSector);
  for (uint32_t i = 0; i < difatCount; ++i) fat.push_back(kDifatSector);
  fat.resize(size_t(fatCount) * kIdsPerSector, kFreeSector);

  QByteArray header(kSectorSize, '\0');
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  header.replace(0, 8, QByteArray(reinterpret_cast<const char*>(signature), 8));
  put16(header, 24, 0x003E);  // minor version
  put16(header, 26, 3);       // major version: 512-byte sectors
  put16(header, 28, 0xFFFE);  // little-endian
  put16(header, 30, 9);       // sector size 2^9
  put16(header, 32, 6);       // mini sector size 2^6
  put32(header, 44, fatCount);
  put32(header, 48, firstDirectory);
  put32(header, 56, kMiniCutoff);
  put32(header, 60, miniFatCount ? firstMiniFat : kEndOfChain);
  put32(header, 64, miniFatCount);
  put32(header, 68, difatCount ? firstDifat : kEndOfChain);
  put32(header, 72, difatCount);
  for (uint32_t i = 0; i < kHeaderDifatEntries; ++i) {
    put32(header, 76 + 4 * i, i < fatCount ? firstFat + i : kFreeSector);
  }

  QByteArray out = header;
  out.reserve(header.size() + body.size() + qsizetype(fatCount + difatCount) * kSectorSize);
  out.append(body);
  QByteArray fatBytes(qsizetype(fat.size()) * 4, '\0');
  for (size_t i = 0; i < fat.size(); ++i) put32(fatBytes, qsizetype(i) * 4, fat[i]);
  out.append(fatBytes);
  // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
  uint32_t listed = kHeaderDifatEntries;
  for (uint32_t d = 0; d < difatCount; ++d) {
    QByteArray sector(kSectorSize, char(0xFF));
    for (uint32_t i = 0; i < kIdsPerSector - 1 && listed < fatCount; ++i, ++listed) {
      put32(sector, 4 * i, firstFat + listed);
    }
    put32(sector, kSectorSize - 4, d + 1 < difatCount ? firstDifat + d + 1 : kEndOfChain);
    out.append(sector);
  }
  return out;
}

}  // namespace

QByteArray writeCompoundFile(const CompoundNode& root) {
  return Layout(root).write();
}

}  // namespace excel::xls
