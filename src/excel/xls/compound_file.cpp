#include "excel/xls/compound_file.h"

#include <algorithm>
#include <utility>

#include "excel/xls/byte_cursor.h"

namespace excel::xls {

namespace {

constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kEntrySize = 128;
constexpr uint32_t kHeaderDifatEntries = 109;

// Owners of sectors, so that a sector claimed by two structures is seen as damage.
constexpr uint32_t kOwnerFat = 1;
constexpr uint32_t kOwnerDifat = 2;
constexpr uint32_t kOwnerDirectory = 3;
constexpr uint32_t kOwnerMiniFat = 4;
constexpr uint32_t kOwnerMiniStream = 5;
constexpr uint32_t kOwnerFirstEntry = 16;

const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

const uint8_t* raw(const QByteArray& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// How many sectors of `unit` bytes hold `size` bytes.
uint64_t sectorsFor(uint64_t size, uint32_t unit) {
  return size / unit + (size % unit != 0);
}

Malformed damaged(const QString& detail) {
  return Malformed(QStringLiteral("the compound file is damaged: ") + detail);
}

}  // namespace

bool CompoundFile::hasSignature(const QByteArray& bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.constData(), kSignature, 8) == 0;
}

CompoundFile::CompoundFile(const QByteArray& bytes) : bytes_(bytes) {
  readHeader();
  readFat();
  readDirectory();
  collectRootChildren();
}

void CompoundFile::readHeader() {
  if (bytes_.size() < qsizetype(kHeaderSize)) {
    throw damaged(QStringLiteral("the file is shorter than a compound file header"));
  }
  const uint8_t* h = raw(bytes_);
  const uint16_t major = le16(h + 26);
  const uint16_t byteOrder = le16(h + 28);
  const uint16_t sectorShift = le16(h + 30);
  const uint16_t miniShift = le16(h + 32);
  if (byteOrder != 0xFFFE) throw damaged(QStringLiteral("the byte order mark is wrong"));
  // Version 3 files use 512-byte sectors and version 4 files 4096-byte ones; some writers
  // mislabel the version, so the sector size alone decides.
  if (sectorShift != 9 && sectorShift != 12) {
    throw damaged(QStringLiteral("unsupported sector size 2^%1").arg(sectorShift));
  }
  if (miniShift != 6) throw damaged(QStringLiteral("unsupported mini sector size"));
  version4_ = major == 4;
  sectorSize_ = 1u << sectorShift;
  const uint64_t fileSize = uint64_t(bytes_.size());
  const uint64_t sectors = (fileSize + sectorSize_ - 1) / sectorSize_;
  sectorCount_ = uint32_t(std::min<uint64_t>(sectors > 0 ? sectors - 1 : 0, kMaxRegularSector));
  fatSectorCount_ = le32(h + 44);
  firstDirectorySector_ = le32(h + 48);
  miniCutoff_ = le32(h + 56);
  firstMiniFatSector_ = le32(h + 60);
  miniFatSectorCount_ = le32(h + 64);
  firstDifatSector_ = le32(h + 68);
  difatSectorCount_ = le32(h + 72);
  if (fatSectorCount_ == 0 || fatSectorCount_ > sectorCount_) {
    throw damaged(QStringLiteral("the header counts %1 allocation table sectors, the file holds "
                                 "%2 sectors")
                      .arg(fatSectorCount_)
                      .arg(sectorCount_));
  }
  owners_.assign(sectorCount_, 0);
}

// The sectors of the allocation table, listed in the header and then in the DIFAT chain.
std::vector<uint32_t> CompoundFile::fatSectorList() {
  std::vector<uint32_t> list;
  const uint8_t* h = raw(bytes_);
  for (uint32_t i = 0; i < kHeaderDifatEntries && list.size() < fatSectorCount_; ++i) {
    const uint32_t sector = le32(h + 76 + 4 * i);
    if (sector > kMaxRegularSector) break;
    list.push_back(sector);
  }
  const uint32_t perSector = sectorSize_ / 4 - 1;
  uint32_t next = firstDifatSector_;
  std::vector<bool> seen(sectorCount_, false);
  while (list.size() < fatSectorCount_ && next <= kMaxRegularSector) {
    if (next >= sectorCount_) throw damaged(QStringLiteral("a DIFAT sector lies outside the file"));
    if (seen[next]) throw damaged(QStringLiteral("the DIFAT chain loops"));
    seen[next] = true;
    claim(owners_, next, kOwnerDifat, QStringLiteral("the DIFAT"));
    const QByteArray data = sectorData(next);
    const uint8_t* p = raw(data);
    for (uint32_t i = 0; i < perSector && list.size() < fatSectorCount_; ++i) {
      const uint32_t sector = le32(p + 4 * i);
      if (sector <= kMaxRegularSector) list.push_back(sector);
    }
    next = le32(p + 4 * perSector);
  }
  if (list.size() < fatSectorCount_) {
    throw damaged(QStringLiteral("the allocation table lists %1 of its %2 sectors")
                      .arg(list.size())
                      .arg(fatSectorCount_));
  }
  return list;
}

void CompoundFile::readFat() {
  const std::vector<uint32_t> sectors = fatSectorList();
  fat_.reserve(size_t(sectors.size()) * (sectorSize_ / 4));
  for (uint32_t sector : sectors) {
    if (sector >= sectorCount_) {
      throw damaged(QStringLiteral("an allocation table sector lies outside the file"));
    }
    claim(owners_, sector, kOwnerFat, QStringLiteral("the allocation table"));
    const std::vector<uint32_t> part = tableFrom(sectorData(sector));
    fat_.insert(fat_.end(), part.begin(), part.end());
  }
}

void CompoundFile::readDirectory() {
  const std::vector<uint32_t> sectors = chain(firstDirectorySector_, fat_, sectorCount_, owners_,
                                              kOwnerDirectory, QStringLiteral("the directory"));
  const QByteArray data = readChain(sectors, uint64_t(sectors.size()) * sectorSize_, false,
                                    QStringLiteral("directory"));
  const uint8_t* p = raw(data);
  const size_t count = size_t(data.size()) / kEntrySize;
  entries_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = p + i * kEntrySize;
    Entry& entry = entries_[i];
    const uint16_t nameBytes = std::min<uint16_t>(le16(e + 64), 64);
    for (int c = 0; c + 1 < nameBytes / 2; ++c) entry.name += QChar(le16(e + 2 * c));
    entry.type = e[66];
    entry.left = le32(e + 68);
    entry.right = le32(e + 72);
    entry.child = le32(e + 76);
    entry.clsid = QByteArray(reinterpret_cast<const char*>(e + 80), 16);
    entry.stateBits = le32(e + 96);
    entry.times = QByteArray(reinterpret_cast<const char*>(e + 100), 16);
    entry.start = le32(e + 116);
    // Version 3 files keep the size in 32 bits; some writers leave garbage in the high half.
    entry.size = version4_ ? le64(e + 120) : le32(e + 120);
  }
  if (entries_.empty() || entries_[0].type != 5) {
    throw damaged(QStringLiteral("the directory has no root entry"));
  }
}

// The children of a storage, kept as a binary tree of siblings below the storage's child.
std::vector<uint32_t> CompoundFile::childrenOf(uint32_t storage) const {
  std::vector<uint32_t> children;
  std::vector<bool> seen(entries_.size(), false);
  std::vector<uint32_t> pending{entries_[storage].child};
  while (!pending.empty()) {
    const uint32_t id = pending.back();
    pending.pop_back();
    if (id == kNoStream) continue;
    if (id >= entries_.size() || id == 0) {
      throw damaged(
          QStringLiteral("the directory refers to entry %1, which does not exist").arg(id));
    }
    if (seen[id]) throw damaged(QStringLiteral("the directory tree loops"));
    seen[id] = true;
    children.push_back(id);
    pending.push_back(entries_[id].right);
    pending.push_back(entries_[id].left);
  }
  std::sort(children.begin(), children.end());
  return children;
}

void CompoundFile::collectRootChildren() {
  rootChildren_ = childrenOf(0);
}

QStringList CompoundFile::rootStreamNames() const {
  QStringList names;
  for (uint32_t id : rootChildren_) {
    if (entries_[id].type == 2) names << entries_[id].name;
  }
  return names;
}

std::optional<QByteArray> CompoundFile::readRootStream(const QString& name) {
  for (uint32_t id : rootChildren_) {
    const Entry& entry = entries_[id];
    if (entry.type != 2 || entry.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    return readEntry(id);
  }
  return std::nullopt;
}

QByteArray CompoundFile::readEntry(uint32_t id) {
  const Entry& entry = entries_[id];
  const QString what = QStringLiteral("the stream \"%1\"").arg(entry.name);
  if (entry.size == 0) return QByteArray();
  if (entry.size < miniCutoff_) {
    loadMiniStream();
    const uint32_t miniCount =
        uint32_t((uint64_t(miniStream_.size()) + kMiniSectorSize - 1) / kMiniSectorSize);
    const std::vector<uint32_t> sectors =
        chain(entry.start, miniFat_, miniCount, miniOwners_, kOwnerFirstEntry + id, what,
              sectorsFor(entry.size, kMiniSectorSize));
    return readChain(sectors, entry.size, true, what);
  }
  const std::vector<uint32_t> sectors =
      chain(entry.start, fat_, sectorCount_, owners_, kOwnerFirstEntry + id, what,
            sectorsFor(entry.size, sectorSize_));
  return readChain(sectors, entry.size, false, what);
}

CompoundNode CompoundFile::readTree() {
  CompoundNode root;
  readNode(0, root, 0);
  return root;
}

// Storages nest only a few levels in real files; a deeper tree is a loop through the child
// links, which the sibling walk alone does not see.
void CompoundFile::readNode(uint32_t id, CompoundNode& node, int depth) {
  constexpr int kMaxDepth = 64;
  if (depth > kMaxDepth) throw damaged(QStringLiteral("the directory tree loops"));
  const Entry& entry = entries_[id];
  node.name = entry.name;
  node.storage = entry.type != 2;
  node.clsid = entry.clsid;
  node.stateBits = entry.stateBits;
  node.times = entry.times;
  if (!node.storage) {
    node.data = readEntry(id);
    return;
  }
  for (uint32_t child : childrenOf(id)) {
    if (entries_[child].type != 1 && entries_[child].type != 2) continue;
    node.children.emplace_back();
    readNode(child, node.children.back(), depth + 1);
  }
}

const CompoundNode* CompoundNode::child(const QString& childName) const {
  for (const CompoundNode& c : children) {
    if (c.name.compare(childName, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

CompoundNode* CompoundNode::child(const QString& childName) {
  return const_cast<CompoundNode*>(std::as_const(*this).child(childName));
}

void CompoundFile::loadMiniStream() {
  if (miniLoaded_) return;
  miniLoaded_ = true;
  const std::vector<uint32_t> fatSectors =
      chain(firstMiniFatSector_, fat_, sectorCount_, owners_, kOwnerMiniFat,
            QStringLiteral("the mini allocation table"));
  miniFat_ = tableFrom(readChain(fatSectors, uint64_t(fatSectors.size()) * sectorSize_, false,
                                 QStringLiteral("the mini allocation table")));
  const Entry& root = entries_[0];
  const std::vector<uint32_t> streamSectors =
      chain(root.start, fat_, sectorCount_, owners_, kOwnerMiniStream,
            QStringLiteral("the mini stream"), sectorsFor(root.size, sectorSize_));
  miniStream_ = readChain(streamSectors, root.size, false, QStringLiteral("the mini stream"));
  miniOwners_.assign(size_t((uint64_t(miniStream_.size()) + kMiniSectorSize - 1) / kMiniSectorSize),
                     0);
}

// The sectors of the chain that begins at `start` in `table`, at most `wanted` of them: a
// stream needs only the sectors that its size covers, and a chain that runs on past them
// (into another stream, as some writers leave it) does not damage the stream. Each index must
// be below `limit`, no sector may come twice (a loop) and no sector may belong to another
// structure that this reader has used.
std::vector<uint32_t> CompoundFile::chain(uint32_t start, const std::vector<uint32_t>& table,
                                          uint32_t limit, std::vector<uint32_t>& owners,
                                          uint32_t owner, const QString& what, uint64_t wanted) {
  std::vector<uint32_t> sectors;
  std::vector<bool> seen(limit, false);
  for (uint32_t sector = start; sector != kEndOfChain && sectors.size() < wanted;
       sector = table[sector]) {
    if (sector >= limit || sector >= table.size()) {
      throw damaged(QStringLiteral("%1 refers to sector %2, which does not exist")
                        .arg(what)
                        .arg(qint64(sector)));
    }
    if (seen[sector]) throw damaged(QStringLiteral("the sector chain of %1 loops").arg(what));
    seen[sector] = true;
    claim(owners, sector, owner, what);
    sectors.push_back(sector);
  }
  return sectors;
}

void CompoundFile::claim(std::vector<uint32_t>& owners, uint32_t sector, uint32_t owner,
                         const QString& what) {
  if (sector >= owners.size()) {
    throw damaged(
        QStringLiteral("%1 refers to sector %2, which does not exist").arg(what).arg(sector));
  }
  if (owners[sector] != 0 && owners[sector] != owner) {
    throw damaged(
        QStringLiteral("sector %1 of %2 also belongs to another structure").arg(sector).arg(what));
  }
  owners[sector] = owner;
}

// One sector's bytes; a last sector cut short by the end of the file is padded with zeros.
QByteArray CompoundFile::sectorData(uint32_t sector) const {
  const qsizetype offset = qsizetype(sector + 1) * sectorSize_;
  const qsizetype available = std::clamp<qsizetype>(bytes_.size() - offset, 0, sectorSize_);
  QByteArray data = bytes_.mid(offset, available);
  data.resize(sectorSize_, '\0');
  return data;
}

QByteArray CompoundFile::readChain(const std::vector<uint32_t>& sectors, uint64_t size, bool mini,
                                   const QString& what) const {
  const uint32_t unit = mini ? kMiniSectorSize : sectorSize_;
  if (size > uint64_t(sectors.size()) * unit) {
    throw damaged(QStringLiteral("%1 is shorter than its directory entry says").arg(what));
  }
  QByteArray out;
  out.reserve(qsizetype(size));
  for (uint32_t sector : sectors) {
    if (uint64_t(out.size()) >= size) break;
    const qsizetype want = qsizetype(std::min<uint64_t>(unit, size - uint64_t(out.size())));
    const QByteArray& source = mini ? miniStream_ : bytes_;
    const qsizetype offset =
        mini ? qsizetype(sector) * kMiniSectorSize : qsizetype(sector + 1) * sectorSize_;
    // A last sector cut short by the end of the file reads as zeros, as in sectorData().
    const qsizetype have = std::clamp<qsizetype>(source.size() - offset, 0, want);
    if (have > 0) out.append(source.constData() + offset, have);
    out.append(want - have, '\0');
  }
  return out;
}

std::vector<uint32_t> CompoundFile::tableFrom(const QByteArray& bytes) const {
  std::vector<uint32_t> table(size_t(bytes.size()) / 4);
  for (size_t i = 0; i < table.size(); ++i) table[i] = le32(raw(bytes) + 4 * i);
  return table;
}

}  // namespace excel::xls
