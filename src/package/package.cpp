#include "package/package.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <string_view>

#include "package/part_names.h"
#include "package/zip_io.h"

namespace package {

namespace {

const QString kContentTypesPart = QStringLiteral("/[Content_Types].xml");

// A fingerprint of pugixml's output, taken as it is written: a serialisation that only needs the
// fingerprint (an untouched part, or the state of a part just loaded) never holds its bytes.
// pugixml hands over the same pieces for the same output, so piece by piece is enough.
class Fingerprint {
 public:
  void add(const void* data, size_t size) {
    const size_t piece =
        std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
    value_ = (value_ ^ piece) * 0x100000001b3ULL + size;
  }
  size_t value() const { return value_; }

 private:
  size_t value_ = 0xcbf29ce484222325ULL;
};

class FingerprintWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { fingerprint.add(data, size); }
  Fingerprint fingerprint;
};

// Collects pugixml's output straight into a byte array.
class ByteWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  QByteArray bytes;
};

// The same in pieces of about a mebibyte, for saving: a long document's XML is never copied
// into one growing block (which holds the old and the new block at once as it grows).
class PieceWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    constexpr qsizetype kPiece = 1 << 20;
    const auto length = static_cast<qsizetype>(size);
    if (pieces.empty() || pieces.back().size() + length > kPiece) {
      pieces.emplace_back().reserve(std::max(kPiece, length));
    }
    pieces.back().append(static_cast<const char*>(data), length);
    fingerprint.add(data, size);
  }
  std::vector<QByteArray> pieces;
  Fingerprint fingerprint;
};

// Word writes no indentation; keep to that so that every reader takes our parts as Word's.
constexpr unsigned kSaveFlags = pugi::format_raw;

QByteArray serializeDom(const pugi::xml_document& dom) {
  ByteWriter writer;
  dom.save(writer, "", kSaveFlags, pugi::encoding_utf8);
  return std::move(writer.bytes);
}

constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration;

size_t fingerprintOfDom(const pugi::xml_document& dom) {
  FingerprintWriter writer;
  dom.save(writer, "", kSaveFlags, pugi::encoding_utf8);
  return writer.fingerprint.value();
}

// The fingerprint of what a part read as `bytes` serialises to when nothing changed it.
size_t fingerprintOfBytes(const QByteArray& bytes) {
  pugi::xml_document dom;
  dom.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseFlags,
                  pugi::encoding_auto);
  return fingerprintOfDom(dom);
}

QString fileName(const QString& path) {
  return QFileInfo(path).fileName();
}

[[noreturn]] void unreadable(const QString& path, const QString& problem,
                             const QString& part = {}) {
  office::rejectFile(office::RejectCode::FileNotOpened, fileName(path), problem, part);
}

[[noreturn]] void unwritable(const QString& path, const QString& problem) {
  office::rejectFile(office::RejectCode::FileNotSaved, fileName(path), problem);
}

}  // namespace

bool isRelationshipType(const QString& type, const char* lastSegment) {
  return type.section(QLatin1Char('/'), -1) == QLatin1String(lastSegment);
}

Package Package::open(const QString& path) {
  Package pkg = fromEntries(readZipFile(path), path);
  return pkg;
}

Package Package::openBytes(const QByteArray& bytes, const QString& displayName) {
  return fromEntries(readZipBytes(bytes, displayName), displayName);
}

Package Package::fromEntries(std::vector<ZipEntry> entries, const QString& path) {
  Package pkg;
  pkg.path_ = path;
  for (ZipEntry& entry : entries) {
    const QString name = partNameFromEntry(entry.name);
    if (pkg.index_.count(name.toLower()) != 0) {
      unreadable(path, QStringLiteral("the package holds two parts named ") + name);
    }
    pkg.addEntry(entry.name, std::move(entry.bytes));
  }
  if (!pkg.hasPart(kContentTypesPart)) {
    unreadable(path, QStringLiteral("not an Office document: it has no [Content_Types].xml"));
  }
  return pkg;
}

Package::Part& Package::addEntry(const QString& entryName, QByteArray bytes) {
  auto part = std::make_unique<Part>();
  part->entryName = entryName;
  part->bytes = std::move(bytes);
  index_[partNameFromEntry(entryName).toLower()] = parts_.size();
  parts_.push_back(std::move(part));
  return *parts_.back();
}

Package::Part* Package::find(const QString& partName) {
  auto it = index_.find(partName.toLower());
  return it == index_.end() ? nullptr : parts_[it->second].get();
}

const Package::Part* Package::find(const QString& partName) const {
  auto it = index_.find(partName.toLower());
  return it == index_.end() ? nullptr : parts_[it->second].get();
}

bool Package::hasPart(const QString& partName) const {
  return find(partName) != nullptr;
}

QByteArray Package::partBytes(const QString& partName) const {
  const Part* part = find(partName);
  if (part == nullptr) unreadable(path_, QStringLiteral("missing part"), partName);
  if (part->dom) return serializeDom(*part->dom);
  return part->bytes;
}

std::vector<QString> Package::partNames() const {
  std::vector<QString> names;
  names.reserve(parts_.size());
  for (const auto& part : parts_) names.push_back(partNameFromEntry(part->entryName));
  return names;
}

pugi::xml_document& Package::xml(const QString& partName) {
  Part* part = find(partName);
  if (part == nullptr) unreadable(path_, QStringLiteral("missing part"), partName);
  if (!part->dom) {
    auto dom = std::make_unique<pugi::xml_document>();
    // No DTD processing exists in pugixml: external entities are never fetched or expanded.
    const pugi::xml_parse_result result =
        dom->load_buffer(part->bytes.constData(), static_cast<size_t>(part->bytes.size()),
                         kParseFlags, pugi::encoding_auto);
    if (!result) {
      unreadable(path_,
                 QStringLiteral("the XML is not well-formed at byte %1 (%2)")
                     .arg(result.offset)
                     .arg(QString::fromUtf8(result.description())),
                 partName);
    }
    if (fingerprintOnLoad_) part->loadFingerprint = fingerprintOfDom(*dom);
    part->dom = std::move(dom);
  }
  return *part->dom;
}

std::vector<QByteArray> Package::currentBytes(Part& part) {
  if (!part.dom) return {part.bytes};
  // An untouched part keeps its original bytes; a changed one is written as serialised now.
  // Without a fingerprint taken when the part was parsed, the part as read is parsed again
  // before the current one is serialised, so that the two documents and the new bytes are never
  // held at once.
  // A document given as XML has no bytes to keep; one parsed from its bytes may still be them.
  const bool fromBytes = !part.bytes.isEmpty();
  if (fromBytes && !part.loadFingerprint) {
    part.loadFingerprint = fingerprintOfBytes(part.bytes);
  }
  PieceWriter writer;
  part.dom->save(writer, "", kSaveFlags, pugi::encoding_utf8);
  if (fromBytes && writer.fingerprint.value() == *part.loadFingerprint) {
    return {part.bytes};
  }
  return std::move(writer.pieces);
}

QString Package::contentType(const QString& partName) const {
  const Part* types = find(kContentTypesPart);
  if (types == nullptr) return {};
  pugi::xml_document parsed;
  if (!types->dom &&
      !parsed.load_buffer(types->bytes.constData(), static_cast<size_t>(types->bytes.size()))) {
    return {};
  }
  const pugi::xml_node root = (types->dom ? *types->dom : parsed).child("Types");
  for (pugi::xml_node o : root.children("Override")) {
    if (QString::fromUtf8(o.attribute("PartName").value()).compare(partName, Qt::CaseInsensitive) ==
        0) {
      return QString::fromUtf8(o.attribute("ContentType").value());
    }
  }
  const QString ext = partName.section(QLatin1Char('.'), -1);
  for (pugi::xml_node d : root.children("Default")) {
    if (QString::fromUtf8(d.attribute("Extension").value()).compare(ext, Qt::CaseInsensitive) ==
        0) {
      return QString::fromUtf8(d.attribute("ContentType").value());
    }
  }
  return {};
}

void Package::ensureContentTypes() {
  if (hasPart(kContentTypesPart)) return;
  addEntry(QStringLiteral("[Content_Types].xml"),
           QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                             "content-types\"/>"));
}

void Package::setPart(const QString& partName, const QByteArray& bytes,
                      const QString& contentType) {
  ensureContentTypes();
  if (Part* part = find(partName)) {
    part->bytes = bytes;
    part->dom.reset();
    part->loadFingerprint.reset();
  } else {
    addEntry(partName.mid(1), bytes);
  }
  setContentType(partName, contentType);
}

void Package::setPartXml(const QString& partName, std::unique_ptr<pugi::xml_document> dom,
                         const QString& contentType) {
  ensureContentTypes();
  Part* part = find(partName);
  if (part == nullptr) part = &addEntry(partName.mid(1), {});
  part->bytes.clear();
  part->dom = std::move(dom);
  part->loadFingerprint.reset();
  setContentType(partName, contentType);
}

void Package::setContentType(const QString& partName, const QString& contentType) {
  if (contentType.isEmpty() || this->contentType(partName) == contentType) return;
  pugi::xml_node root = xml(kContentTypesPart).child("Types");
  pugi::xml_node over;
  for (pugi::xml_node o : root.children("Override")) {
    if (QString::fromUtf8(o.attribute("PartName").value()).compare(partName, Qt::CaseInsensitive) ==
        0) {
      over = o;
    }
  }
  if (!over) {
    over = root.append_child("Override");
    over.append_attribute("PartName").set_value(partName.toUtf8().constData());
    over.append_attribute("ContentType");
  }
  over.attribute("ContentType").set_value(contentType.toUtf8().constData());
}

void Package::removePart(const QString& partName) {
  const auto it = index_.find(partName.toLower());
  if (it == index_.end()) return;
  if (hasPart(kContentTypesPart)) {
    pugi::xml_node root = xml(kContentTypesPart).child("Types");
    for (pugi::xml_node o = root.child("Override"); o;) {
      const pugi::xml_node next = o.next_sibling("Override");
      if (QString::fromUtf8(o.attribute("PartName").value())
              .compare(partName, Qt::CaseInsensitive) == 0) {
        root.remove_child(o);
      }
      o = next;
    }
  }
  parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(it->second));
  index_.clear();
  for (size_t i = 0; i < parts_.size(); ++i) {
    index_[partNameFromEntry(parts_[i]->entryName).toLower()] = i;
  }
  const QString rels = relsPartFor(partName);
  if (hasPart(rels)) removePart(rels);
}

void Package::removeRelationship(const QString& source, const QString& id) {
  const QString rels = relsPartFor(source);
  if (!hasPart(rels)) return;
  pugi::xml_node root = xml(rels).child("Relationships");
  const QByteArray key = id.toUtf8();
  if (pugi::xml_node r = root.find_child_by_attribute("Relationship", "Id", key.constData())) {
    root.remove_child(r);
  }
}

QString Package::relsPartFor(const QString& partName) {
  if (partName.isEmpty() || partName == QLatin1String("/")) return QStringLiteral("/_rels/.rels");
  const int slash = static_cast<int>(partName.lastIndexOf(QLatin1Char('/')));
  return partName.left(slash) + QStringLiteral("/_rels/") + partName.mid(slash + 1) +
         QStringLiteral(".rels");
}

std::vector<Relationship> Package::relationships(const QString& partName) {
  std::vector<Relationship> result;
  const QString rels = relsPartFor(partName);
  if (!hasPart(rels)) return result;
  for (pugi::xml_node r : xml(rels).child("Relationships").children("Relationship")) {
    Relationship rel;
    rel.id = QString::fromUtf8(r.attribute("Id").value());
    rel.type = QString::fromUtf8(r.attribute("Type").value());
    rel.target = QString::fromUtf8(r.attribute("Target").value());
    rel.external =
        QString::fromUtf8(r.attribute("TargetMode").value()) == QLatin1String("External");
    if (!rel.external) rel.targetPart = resolvePartName(partName, rel.target);
    result.push_back(rel);
  }
  return result;
}

std::optional<Relationship> Package::relationshipOfType(const QString& partName, const char* type) {
  for (const Relationship& rel : relationships(partName)) {
    if (isRelationshipType(rel.type, type)) return rel;
  }
  return std::nullopt;
}

std::optional<Relationship> Package::relationship(const QString& partName, const QString& id) {
  for (const Relationship& rel : relationships(partName)) {
    if (rel.id == id) return rel;
  }
  return std::nullopt;
}

QString Package::addRelationship(const QString& source, const QString& type,
                                 const QString& targetPart) {
  const QString rels = relsPartFor(source);
  if (!hasPart(rels)) {
    setPart(rels,
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                              "2006/relationships\"/>"),
            QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
  }
  pugi::xml_node root = xml(rels).child("Relationships");
  int n = 1;
  QString id;
  do {
    id = QStringLiteral("rId%1").arg(n++);
  } while (root.find_child_by_attribute("Relationship", "Id", id.toUtf8().constData()));
  pugi::xml_node r = root.append_child("Relationship");
  r.append_attribute("Id").set_value(id.toUtf8().constData());
  r.append_attribute("Type").set_value(type.toUtf8().constData());
  r.append_attribute("Target").set_value(relativeTarget(source, targetPart).toUtf8().constData());
  return id;
}

QByteArray Package::serialize() {
  std::vector<ZipPieces> entries;
  entries.reserve(parts_.size());
  for (const auto& part : parts_) entries.push_back({part->entryName, currentBytes(*part)});
  return writeZip(entries, fileName(path_));
}

void Package::saveAs(const QString& path) {
  const QByteArray bytes = serialize();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    unwritable(path, QStringLiteral("cannot write: ") + file.errorString());
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    unwritable(path, QStringLiteral("cannot write: ") + file.errorString());
  }
  path_ = path;
}

}  // namespace package
