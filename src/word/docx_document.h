// An open .docx: the package, the main document part and the parts the engine reads, the story
// index, and the state of the document's window (selection, undo list). The XML is the only
// truth; everything else here is derived from it and rebuilt when it goes stale.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "package/package.h"
#include "word/story_index.h"
#include "word/style_sheet.h"

namespace word {

// The self-check of the story positions: when on, every edit that keeps the index up to date is
// followed by a fresh reading of the XML, and a kept position that differs from it stops the
// program with a description of the first difference (a stale position would otherwise format
// the wrong text without a trace). It is on when the environment sets TABULO_CHECK_INDEX to
// anything but 0 (every test run does), else in debug builds; release use and benchmarks leave
// it off, since it costs a reading of the whole document per edit.
bool IndexSelfCheck();
void SetIndexSelfCheck(bool on);

// One change of the story's text: `removed` characters from `at` gave way to `inserted` others.
// Positions are those before the change; the edits of one update never overlap.
struct TextEdit {
  long at = 0;
  long removed = 0;
  long inserted = 0;
};

// Where a position held across `edits` (sorted by `at`) stands after them, as Word moves its
// ranges and its selection: before an edit nothing moves; after it everything moves by the
// difference; inside the removed text a position keeps its offset into the new text, up to its
// end. A position at the very place of a pure insertion moves behind the new text, as the
// insertion point does when one types.
long MovedBy(long pos, const std::vector<TextEdit>& edits);

// The edits that turned the indexed texts of some paragraphs into `changes` (paragraph index, its
// text now), sorted: one per changed paragraph, from its first differing character to its last.
std::vector<TextEdit> EditsBetween(const StoryIndex& index,
                                   const std::vector<std::pair<int, QString>>& changes);

// Bounds that a Range object holds. The document moves them with every edit of text it is told
// of, so that a range keeps covering the text it covered, as Word's ranges do.
// An OLE object of the document that OLEFormat.Edit opened in its program (word/inline_shapes.h).
struct ActiveObject;

struct KeptSpan {
  long start = 0;
  long end = 0;
};

class DocxDocument {
 public:
  // Opens the file; throws office::Rejected (FileNotOpened) naming the file and the problem.
  static std::unique_ptr<DocxDocument> Open(const QString& path);
  // The same for a document in memory; `displayName` names it in errors.
  static std::unique_ptr<DocxDocument> OpenBytes(const QByteArray& bytes,
                                                 const QString& displayName);

  const QString& path() const { return path_; }
  package::Package& package() { return package_; }
  // The main document part ("/word/document.xml"), the source of the relationships to its
  // headers, footers, styles and settings.
  const QString& mainPart() const { return mainPart_; }
  pugi::xml_node body() const { return body_; }

  // Positions of the main story; rebuilt after edits that moved text.
  const StoryIndex& index();
  // Text or structure changed: positions must be recomputed before the next use.
  void positionsChanged() {
    indexValid_ = false;
    modified_ = true;
  }
  // The text of one paragraph changed; later positions move by the difference. `edits` say
  // where, for the selection and the ranges held across the change (see MovedBy); without them
  // they are worked out from the paragraph's text before and after (EditsBetween).
  void paragraphChanged(pugi::xml_node p, const std::vector<TextEdit>& edits = {}) {
    paragraphsChanged({p}, edits);
  }
  // The texts of several paragraphs changed (a replace-all): one update of the positions.
  void paragraphsChanged(const std::vector<pugi::xml_node>& paragraphs,
                         const std::vector<TextEdit>& edits = {});
  // Formatting changed (positions did not).
  void formattingChanged() {
    modified_ = true;
    checkIndex("a formatting edit");
  }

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

  // The object open for editing in its program, if any; the window has one at most.
  std::shared_ptr<ActiveObject> activeObject;

  // New bounds for a Range object, moved with the text from now on while the range lives.
  std::shared_ptr<KeptSpan> keepSpan(long start, long end);
  // Moves the selection and the held ranges over `edits` (sorted), for a change whose positions
  // are read afresh anyway (positionsChanged).
  void keptPositionsMoved(const std::vector<TextEdit>& edits) { moveKeptPositions(edits); }

  // The document's state before each operation, newest last, so a front end can offer undo.
  void pushUndoState();
  void clearUndo() { undo_.clear(); }
  size_t undoDepth() const { return undo_.size(); }

 private:
  DocxDocument() = default;
  static std::unique_ptr<DocxDocument> FromPackage(package::Package pkg, const QString& path);
  QString partOfType(const char* type);
  // The self-check after `edit` (see IndexSelfCheck); nothing when the index is to be rebuilt.
  void checkIndex(const char* edit);
  // Moves the selection and the live ranges over `edits`.
  void moveKeptPositions(const std::vector<TextEdit>& edits);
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
  std::vector<std::weak_ptr<KeptSpan>> keptSpans_;
  size_t keptSpansLive_ = 0;  // live ones when the list was last pruned
};

}  // namespace word
