#include "word/docx_document.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "office/rejected.h"
#include "word/oxml/element.h"
#include "word/paragraph_text.h"

namespace word {

namespace w = oxml::w;

namespace {

const char* const kStylesType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
const char* const kSettingsType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
const char* const kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::optional<bool>& SelfCheckSwitch() {
  static std::optional<bool> on;
  return on;
}

}  // namespace

bool IndexSelfCheck() {
  std::optional<bool>& on = SelfCheckSwitch();
  if (!on) {
    const char* value = std::getenv("TABULO_CHECK_INDEX");
#ifdef NDEBUG
    const bool byDefault = false;
#else
    const bool byDefault = true;
#endif
    on = value && *value ? std::strcmp(value, "0") != 0 : byDefault;
  }
  return *on;
}

void SetIndexSelfCheck(bool on) {
  SelfCheckSwitch() = on;
}

std::vector<TextEdit> EditsBetween(const StoryIndex& index,
                                   const std::vector<std::pair<int, QString>>& changes) {
  // One edit per paragraph, from its first changed character to its last: exact for what lies
  // outside that stretch, which is what the selection and the held ranges mostly are.
  std::vector<TextEdit> edits;
  for (const auto& [i, now] : changes) {
    const ParagraphInfo info = index.paragraphs()[static_cast<size_t>(i)];
    const QString was = index.text(info.start, info.markPos);
    const qsizetype shorter = std::min(was.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && was[head] == now[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) {
      ++tail;
    }
    if (head == was.size() && head == now.size()) continue;
    edits.push_back({info.start + head, static_cast<long>(was.size() - head - tail),
                     static_cast<long>(now.size() - head - tail)});
  }
  std::sort(edits.begin(), edits.end(),
            [](const TextEdit& a, const TextEdit& b) { return a.at < b.at; });
  // A paragraph named twice gave the same edit twice.
  edits.erase(std::unique(edits.begin(), edits.end(),
                          [](const TextEdit& a, const TextEdit& b) { return a.at == b.at; }),
              edits.end());
  return edits;
}

long MovedBy(long pos, const std::vector<TextEdit>& edits) {
  // Every edit wholly before the position moves it by its own difference; one that removed text
  // around it places it in the new text. One pass over the edits of an update, which a
  // replace-all makes in proportion to its matches, not to the document.
  long shift = 0;
  for (const TextEdit& edit : edits) {
    if (pos < edit.at) break;
    if (pos >= edit.at + edit.removed) {
      shift += edit.inserted - edit.removed;
      continue;
    }
    return shift + edit.at + std::min(pos - edit.at, edit.inserted);
  }
  return pos + shift;
}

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
  if (!oxml::Is(root, w::document)) {
    office::rejectFile(office::RejectCode::FileNotOpened, file,
                       QStringLiteral("not a Word document (the main part is <%1>)")
                           .arg(QString::fromUtf8(root.name())),
                       doc->mainPart_);
  }
  doc->body_ = root.child(w::body);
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

void DocxDocument::paragraphsChanged(const std::vector<pugi::xml_node>& paragraphs,
                                     const std::vector<TextEdit>& edits) {
  modified_ = true;
  if (!indexValid_ || paragraphs.empty()) {
    moveKeptPositions(edits);
    return;
  }
  std::vector<std::pair<int, QString>> changes;
  changes.reserve(paragraphs.size());
  for (pugi::xml_node p : paragraphs) {
    const int i = index_.paragraphOf(p);
    if (i < 0) {
      moveKeptPositions(edits);
      indexValid_ = false;
      return;
    }
    changes.emplace_back(i, ReadParagraph(p).text);
  }
  moveKeptPositions(edits.empty() ? EditsBetween(index_, changes) : edits);
  index_.paragraphTextsChanged(std::move(changes));
  checkIndex(paragraphs.size() == 1 ? "an edit of a paragraph's text"
                                    : "an edit of several paragraphs' texts");
}

void DocxDocument::moveKeptPositions(const std::vector<TextEdit>& edits) {
  if (edits.empty()) return;
  selectionStart = MovedBy(selectionStart, edits);
  selectionEnd = MovedBy(selectionEnd, edits);
  size_t live = 0;
  for (const std::weak_ptr<KeptSpan>& weak : keptSpans_) {
    if (const std::shared_ptr<KeptSpan> span = weak.lock()) {
      span->start = MovedBy(span->start, edits);
      span->end = MovedBy(span->end, edits);
      keptSpans_[live++] = span;
    }
  }
  keptSpans_.resize(live);
  keptSpansLive_ = live;
}

std::shared_ptr<KeptSpan> DocxDocument::keepSpan(long start, long end) {
  auto span = std::make_shared<KeptSpan>(KeptSpan{start, end});
  // Most ranges live for one call; the list drops the dead ones whenever it has doubled, so its
  // length stays in proportion to the ranges alive, whatever the number made.
  if (keptSpans_.size() >= 2 * keptSpansLive_ + 64) {
    std::erase_if(keptSpans_, [](const std::weak_ptr<KeptSpan>& w) { return w.expired(); });
    keptSpansLive_ = keptSpans_.size();
  }
  keptSpans_.push_back(span);
  return span;
}

void DocxDocument::checkIndex(const char* edit) {
  if (!indexValid_ || !IndexSelfCheck()) return;
  StoryIndex fresh;
  fresh.build(body_);
  const std::string difference = index_.differenceFrom(fresh);
  if (difference.empty()) return;
  // A stale position is a fault of the engine, not of the document: stop here, where the edit
  // that caused it is still on the stack, rather than format the wrong text later.
  std::fprintf(stderr, "tabulo: the story positions kept after %s differ from the document's: %s\n",
               edit, difference.c_str());
  std::abort();
}

QString DocxDocument::partOfType(const char* type) {
  const auto rel = package_.relationshipOfType(mainPart_, type);
  return rel && package_.hasPart(rel->targetPart) ? rel->targetPart : QString();
}

pugi::xml_node DocxDocument::stylesRoot() {
  return partRoot("styles", w::styles, kStylesType, true);
}

const StyleSheet& DocxDocument::styles() {
  if (!stylesValid_) {
    const QString part = partOfType("styles");
    styles_ = part.isEmpty() ? StyleSheet() : StyleSheet(package_.xml(part).child(w::styles));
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
  return partRoot("settings", w::settings, kSettingsType, create);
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
