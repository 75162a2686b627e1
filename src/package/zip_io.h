// Reading and writing zip archives in memory, with the bounds that keep a hostile file from
// exhausting memory: entry count, declared and actual sizes, compression ratio.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace package {

struct ZipEntry {
  QString name;  // as stored, checked by entryNameProblem()
  QByteArray bytes;
};

// Reads every file entry of the zip at `path`, in the archive's order. Throws office::Rejected
// (FileNotOpened) with a message naming the file when it is not a zip, is encrypted, damaged or
// absurd.
std::vector<ZipEntry> readZipFile(const QString& path);
std::vector<ZipEntry> readZipBytes(const QByteArray& data, const QString& displayName);

// An entry to write whose bytes come in pieces, one after the other: a serialised part is
// written in pieces so that it is never copied into one block.
struct ZipPieces {
  QString name;
  std::vector<QByteArray> pieces;
};

// A deflated zip of `entries` in the given order.
QByteArray writeZip(const std::vector<ZipEntry>& entries, const QString& displayName);
QByteArray writeZip(const std::vector<ZipPieces>& entries, const QString& displayName);

}  // namespace package
