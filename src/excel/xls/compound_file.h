// An OLE2 compound file (the container of .xls, .doc and other legacy Office files): a small
// file system of sector chains. This reader finds the streams at the root of the container and
// reads the whole tree for a writer that keeps every stream and storage of a file it rewrites.
// Every sector index, chain and size read from the file is checked before it is used: a
// damaged or hostile file ends in a Malformed error, never in a read outside the buffer, an
// endless chain walk or an allocation larger than the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace excel::xls {

// A storage or stream of a compound file with everything its directory entry keeps, so that
// a file read whole can be written again with every stream and storage as it was.
struct CompoundNode {
  QString name;
  bool storage = false;
  QByteArray data;                     // a stream's contents
  std::vector<CompoundNode> children;  // a storage's streams and storages
  QByteArray clsid;                    // 16 bytes, or empty for none
  uint32_t stateBits = 0;
  QByteArray times;  // creation and modification time, 16 bytes, or empty

  // The direct child named `name` (compared without case), or null.
  const CompoundNode* child(const QString& name) const;
  CompoundNode* child(const QString& name);
};

class CompoundFile {
 public:
  // True when `bytes` begins with the compound file signature.
  static bool hasSignature(const QByteArray& bytes);

  // Reads the header, the sector allocation tables and the directory of `bytes`, which must
  // outlive this object. Throws Malformed when they are damaged.
  explicit CompoundFile(const QByteArray& bytes);

  // The names of the streams directly under the root storage, in directory order.
  QStringList rootStreamNames() const;
  // The contents of the root stream `name` (compared without case, as the container does),
  // or nothing when there is no such stream. Throws Malformed when its chain is damaged.
  std::optional<QByteArray> readRootStream(const QString& name);
  // The whole tree: the root storage with every storage and stream under it, read. Throws
  // Malformed when a chain or the directory tree is damaged.
  CompoundNode readTree();

 private:
  struct Entry {
    QString name;
    int type = 0;  // 0 unused, 1 storage, 2 stream, 5 root
    uint32_t left = 0, right = 0, child = 0;
    uint32_t start = 0;
    uint64_t size = 0;
    QByteArray clsid, times;
    uint32_t stateBits = 0;
  };

  QByteArray readEntry(uint32_t id);
  std::vector<uint32_t> childrenOf(uint32_t id) const;
  void readNode(uint32_t id, CompoundNode& node, int depth);

  void readHeader();
  void readFat();
  std::vector<uint32_t> fatSectorList();
  void readDirectory();
  void collectRootChildren();
  void loadMiniStream();
  std::vector<uint32_t> chain(uint32_t start, const std::vector<uint32_t>& table, uint32_t limit,
                              std::vector<uint32_t>& owners, uint32_t owner, const QString& what,
                              uint64_t wanted = UINT64_MAX);
  void claim(std::vector<uint32_t>& owners, uint32_t sector, uint32_t owner, const QString& what);
  QByteArray sectorData(uint32_t sector) const;
  QByteArray readChain(const std::vector<uint32_t>& sectors, uint64_t size, bool mini,
                       const QString& what) const;
  std::vector<uint32_t> tableFrom(const QByteArray& bytes) const;

  const QByteArray& bytes_;
  uint32_t sectorSize_ = 512;
  uint32_t sectorCount_ = 0;  // whole or partial sectors present after the header
  uint32_t miniCutoff_ = 4096;
  uint32_t fatSectorCount_ = 0, firstDirectorySector_ = 0;
  uint32_t firstMiniFatSector_ = 0, miniFatSectorCount_ = 0;
  uint32_t firstDifatSector_ = 0, difatSectorCount_ = 0;
  bool version4_ = false;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> miniFat_;
  QByteArray miniStream_;
  bool miniLoaded_ = false;
  std::vector<Entry> entries_;
  std::vector<uint32_t> rootChildren_;  // entry indices of the root's direct children
  std::vector<uint32_t> owners_;        // which structure each sector belongs to (0 free)
  std::vector<uint32_t> miniOwners_;    // the same for the mini sectors
};

}  // namespace excel::xls
