#include "word/docx_document.h"

#include <QFileInfo>

#include <cstring>

#include "office/rejected.h"
#include "word/paragraph_text.h"

namespace word {

namespace {

const char* const kStylesType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
const char* const kSettingsType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
const char* const kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

}  // namespace

std::unique_ptr<DocxDocument> DocxDocument::Open(const QString& path) {
  return FromPackage(package::Package::open(path), path);
}

std::unique_ptr<DocxDocument> DocxDocument::OpenBytes(const QByteArray& bytes,
                                                      const QString& displayName) {
  return FromPackage(package::Package::openBytes(bytes, displayName), displayName);
}

std::unique_ptr<DocxDocument> DocxDocument::FromPackage(package::Package pkg, const QString& path) {
  std::unique_ptr<DocxDocument> doc(new DocxDocument());
  doc->path_ = path;
  doc->package_ = std::move(pkg);
  const QString file = QFileInfo(path).fileName();
  const auto main = doc->package_.relationshipOfType(QString(), "officeDocument");
  if (!main || !doc->package_.hasPart(main->targetPart)) {
    office::rejectFile(office::RejectCode::FileNotOpened, file,
                       QStringLiteral("not a Word document: no main document part"));
  }
  doc->mainPart_ = main->targetPart;
  pugi::xml_node root = doc->package_.xml(doc->mainPart_).document_element();
  if (std::strcmp(root.name(), "w:document") != 0) {
    office::rejectFile(office::RejectCode::FileNotOpened, file,
                       QStringLiteral("not a Word document (the main part is <%1>)")
                           .arg(QString::fromUtf8(root.name())),
                       doc->mainPart_);
  }
  doc->body_ = root.child("w:body");
  if (!doc->body_) {
    office::rejectFile(office::RejectCode::FileNotOpened, file,
                       QStringLiteral("the document has no body"), doc->mainPart_);
  }
  return doc;
}

const StoryIndex& DocxDocument::index() {
  if (!indexValid_) {
    index_.build(body_);
    indexValid_ = true;
  }
  return index_;
}

void DocxDocument::paragraphsChanged(const std::vector<pugi::xml_node>& paragraphs) {
  modified_ = true;
  if (!indexValid_ || paragraphs.empty()) return;
  std::vector<std::pair<int, QString>> changes;
  changes.reserve(paragraphs.size());
  for (pugi::xml_node p : paragraphs) {
    const int i = index_.paragraphOf(p);
    if (i < 0) {
      indexValid_ = false;
      return;
    }
    changes.emplace_back(i, ReadParagraph(p).text);
  }
  index_.paragraphTextsChanged(std::move(changes));
}

QString DocxDocument::partOfType(const char* type) {
  const auto rel = package_.relationshipOfType(mainPart_, type);
  return rel && package_.hasPart(rel->targetPart) ? rel->targetPart : QString();
}

pugi::xml_node DocxDocument::stylesRoot() {
  return partRoot("styles", "w:styles", kStylesType, true);
}

const StyleSheet& DocxDocument::styles() {
  if (!stylesValid_) {
    const QString part = partOfType("styles");
    styles_ = part.isEmpty() ? StyleSheet() : StyleSheet(package_.xml(part).child("w:styles"));
    stylesValid_ = true;
  }
  return styles_;
}

std::vector<pugi::xml_node> DocxDocument::tableStylePartsOf(pugi::xml_node p) {
  const StoryIndex& idx = index();
  const int paragraph = idx.paragraphOf(p);
  if (paragraph < 0 || idx.paragraphs()[static_cast<size_t>(paragraph)].cell < 0) return {};
  const CellInfo& cell =
      idx.cells()[static_cast<size_t>(idx.paragraphs()[static_cast<size_t>(paragraph)].cell)];
  const TableInfo& table = idx.tables()[static_cast<size_t>(cell.table)];
  StyleSheet::CellPlace place;
  place.row = cell.rowNumber;
  place.rows = static_cast<int>(table.rows.size());
  place.gridFirst = cell.gridStart;
  place.gridLast = cell.gridStart + cell.gridSpan - 1;
  place.gridColumns = table.gridColumns;
  return styles().tableStyleParts(table.tbl, place);
}

pugi::xml_node DocxDocument::settings(bool create) {
  return partRoot("settings", "w:settings", kSettingsType, create);
}

pugi::xml_node DocxDocument::partRoot(const char* type, const char* root, const char* contentType,
                                      bool create) {
  QString part = partOfType(type);
  if (part.isEmpty()) {
    if (!create) return {};
    // A part of the main document that the file lacks, empty, where Word would put it.
    part = QStringLiteral("/word/%1.xml").arg(QLatin1String(type));
    const QString xml = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<%1 xmlns:w=\"%2\"/>")
                            .arg(QLatin1String(root), QLatin1String(kWordNs));
    package_.setPart(part, xml.toUtf8(), QLatin1String(contentType));
    package_.addRelationship(mainPart_, QLatin1String(kRelBase) + QLatin1String(type), part);
  }
  return package_.xml(part).child(root);
}

void DocxDocument::save() {
  saveAs(path_);
}

void DocxDocument::saveAs(const QString& path) {
  package_.saveAs(path);
  path_ = path;
  modified_ = false;
}

void DocxDocument::pushUndoState() {
  undo_.push_back(package_.serialize());
}

}  // namespace word
