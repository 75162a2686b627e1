// An open .docx: the package, the main document part and the parts the engine reads, the story
// index, and the state of the document's window (selection, undo list). The XML is the only
// truth; everything else here is derived from it and rebuilt when it goes stale.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "package/package.h"
#include "word/story_index.h"
#include "word/style_sheet.h"

namespace word {

class DocxDocument {
 public:
  // Opens the file; throws office::Rejected (FileNotOpened) naming the file and the problem.
  static std::unique_ptr<DocxDocument> Open(const QString& path);
  // The same for a document in memory; `displayName` names it in errors.
  static std::unique_ptr<DocxDocument> OpenBytes(const QByteArray& bytes,
                                                 const QString& displayName);

  const QString& path() const { return path_; }
  package::Package& package() { return package_; }
  pugi::xml_node body() const { return body_; }

  // Positions of the main story; rebuilt after edits that moved text.
  const StoryIndex& index();
  // Text or structure changed: positions must be recomputed before the next use.
  void positionsChanged() {
    indexValid_ = false;
    modified_ = true;
  }
  // The text of one paragraph changed; later positions move by the difference.
  void paragraphChanged(pugi::xml_node p) { paragraphsChanged({p}); }
  // The texts of several paragraphs changed (a replace-all): one update of the positions.
  void paragraphsChanged(const std::vector<pugi::xml_node>& paragraphs);
  // Formatting changed (positions did not).
  void formattingChanged() { modified_ = true; }

  const StyleSheet& styles();
  // The parts of the table style that format the cell holding paragraph `p`, strongest first;
  // empty outside tables (StyleSheet::tableStyleParts).
  std::vector<pugi::xml_node> tableStylePartsOf(pugi::xml_node p);
  // The styles part, created when the file has none.
  pugi::xml_node stylesRoot();
  void stylesChanged() {
    stylesValid_ = false;
    modified_ = true;
  }
  // The w:settings element, created when the file has none and `create` is set.
  pugi::xml_node settings(bool create);

  bool modified() const { return modified_; }
  void save();
  void saveAs(const QString& path);

  // The window's selection, as positions of the main story.
  long selectionStart = 0;
  long selectionEnd = 0;

  // The document's state before each operation, newest last, so a front end can offer undo.
  void pushUndoState();
  void clearUndo() { undo_.clear(); }
  size_t undoDepth() const { return undo_.size(); }

 private:
  DocxDocument() = default;
  static std::unique_ptr<DocxDocument> FromPackage(package::Package pkg, const QString& path);
  QString partOfType(const char* type);
  // The root element `root` of the main document's part of relationship type `type` (its last
  // segment); a missing part is created empty when `create` is set, else a null node.
  pugi::xml_node partRoot(const char* type, const char* root, const char* contentType, bool create);

  QString path_;
  package::Package package_;
  QString mainPart_;
  pugi::xml_node body_;
  StoryIndex index_;
  bool indexValid_ = false;
  StyleSheet styles_;
  bool stylesValid_ = false;
  bool modified_ = false;
  std::vector<QByteArray> undo_;
};

}  // namespace word
