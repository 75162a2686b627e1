// An Open Packaging Conventions package (.docx, .xlsx, .xlsm): a zip of named parts with content
// types and relationships. Parts are read into memory once, bounded in size, and the zip is closed
// again, so the user's file is never held open. Saving writes a new zip in the original entry order
// in which every part is the exact bytes it was read as, unless its XML was changed through
// `xml()`, in which case it is serialised anew; the file is replaced only once it is complete.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "office/rejected.h"

namespace package {

struct ZipEntry;

// One relationship of a part (or of the package when the source is empty).
struct Relationship {
  QString id;
  QString type;
  QString target;  // as written in the .rels part
  bool external = false;
  QString targetPart;  // resolved part name ("/word/styles.xml"), empty for external targets
};

// Relationship type URIs end the same in the transitional and the strict vocabulary; this
// compares the last path segment so both are accepted.
bool isRelationshipType(const QString& type, const char* lastSegment);

class Package {
 public:
  // Reads the package at `path`. Throws office::Rejected (FileNotOpened) naming the file and the
  // problem when it is not a readable package (not a zip, encrypted, damaged, absurd sizes, bad
  // entry names).
  static Package open(const QString& path);
  // The same for a package already in memory; `displayName` names it in errors.
  static Package openBytes(const QByteArray& bytes, const QString& displayName);

  // An empty package, for building documents and workbooks from scratch.
  Package() = default;

  const QString& path() const { return path_; }

  // Part names are absolute and case-insensitive, as in OPC: "/word/document.xml".
  bool hasPart(const QString& partName) const;
  QByteArray partBytes(const QString& partName) const;
  std::vector<QString> partNames() const;

  // The part parsed as XML, loaded on first use. Edits to the returned document are written back
  // on save; an untouched document saves as its original bytes. Throws Rejected (FileNotOpened),
  // naming the file and the part, when the part is missing or not well-formed.
  pugi::xml_document& xml(const QString& partName);

  // How an untouched part is told from a changed one on save: by a fingerprint of each part taken
  // when it is parsed (the default: it costs a serialisation then, and no memory), or, after this
  // call, by parsing the part as read once more when the package is saved. The second suits
  // packages that are mostly read and seldom saved, as the workbooks a summation reads.
  void fingerprintWhenSaved() { fingerprintOnLoad_ = false; }

  // Adds or replaces a part with the given bytes and content type (an override in
  // [Content_Types].xml unless the extension's default already gives it).
  void setPart(const QString& partName, const QByteArray& bytes, const QString& contentType);
  // The same with the part's XML already built: it is kept as it is, never serialised and parsed
  // again (an imported .xls becomes a package this way), and written when the package is saved.
  void setPartXml(const QString& partName, std::unique_ptr<pugi::xml_document> dom,
                  const QString& contentType);

  QString contentType(const QString& partName) const;

  // Removes a part with its content-type override and its own relationships part. Relationships
  // that point at it are the caller's to remove. Nothing happens when there is no such part.
  void removePart(const QString& partName);

  // Relationships whose source is `partName` (the package itself for an empty name).
  std::vector<Relationship> relationships(const QString& partName);
  // The first relationship of the given type (last URI segment, e.g. "officeDocument").
  std::optional<Relationship> relationshipOfType(const QString& partName, const char* type);
  // The relationship `id` of `partName`, if it has one.
  std::optional<Relationship> relationship(const QString& partName, const QString& id);
  // Removes the relationship `id` of `source` (nothing when there is none).
  void removeRelationship(const QString& source, const QString& id);
  // Adds a relationship from `source` to `targetPart` and returns its new id.
  QString addRelationship(const QString& source, const QString& type, const QString& targetPart);

  // The bytes of the package as it would be saved now.
  QByteArray serialize();
  // Writes the package to `path` atomically: a temporary file in the same folder, renamed over
  // the target once complete. Throws Rejected (FileNotSaved) naming the file on failure; the
  // target is then unchanged.
  void saveAs(const QString& path);

  // Entries larger than this (uncompressed) are refused as absurd.
  static constexpr qint64 kMaxPartSize = 512LL * 1024 * 1024;
  static constexpr qint64 kMaxTotalSize = 1024LL * 1024 * 1024;
  static constexpr qint64 kMaxEntries = 20000;

 private:
  struct Part {
    QString entryName;  // as stored in the zip, without the leading slash
    QByteArray bytes;   // as read; empty for a part given as a document
    std::unique_ptr<pugi::xml_document> dom;
    std::optional<size_t> loadFingerprint;  // of the document as parsed, once known
  };

  static Package fromEntries(std::vector<ZipEntry> entries, const QString& path);
  Part* find(const QString& partName);
  const Part* find(const QString& partName) const;
  Part& addEntry(const QString& entryName, QByteArray bytes);
  void ensureContentTypes();
  void setContentType(const QString& partName, const QString& contentType);
  std::vector<QByteArray> currentBytes(Part& part);
  static QString relsPartFor(const QString& partName);

  QString path_;
  std::vector<std::unique_ptr<Part>> parts_;  // in zip entry order
  std::map<QString, size_t> index_;           // lower-cased part name -> position in parts_
  bool fingerprintOnLoad_ = true;
};

// Part names: "/word/document.xml". Resolves a relationship target against its source part.
QString resolvePartName(const QString& sourcePart, const QString& target);

}  // namespace package
