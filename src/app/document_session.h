// The document the panel works on, open in the program's own Word. The embedded Word has no
// window, so this class also keeps what Word's window gave the user: where the file is saved,
// whether it has unsaved changes, and an undo list of whole-document states, one before each
// operation that changed something.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include "office/word.h"
#include "word/embedded_word.h"

namespace app {

class DocumentSession {
 public:
  // `chooseFile` is how the program's Word asks for a file in its file-open dialog.
  explicit DocumentSession(word::FileChooser chooseFile);
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  // The program's Word, as the operations get it.
  office::word::Application& word() { return *word_; }
  // How many documents the Word holds (what the panel's timer polls).
  int DocumentCount();

  // Opens `path` as the document to typeset, in place of any open one. Throws office::Rejected
  // (FileNotOpened) naming the file and the problem; the open document then stays.
  void Open(const QString& path);
  // Takes the document that Word's file-open dialog has just opened as the document to
  // typeset, in place of any open one; false when the dialog opened nothing.
  bool AdoptOpened(int documentsBefore);
  bool HasDocument() const { return !path_.isEmpty(); }
  // Where Save writes: the file the user opened or last saved as.
  const QString& FilePath() const { return path_; }
  // The file name shown in the panel's title.
  QString DisplayName() const;
  // Whether the document differs from its file.
  bool Modified() const { return state_ != savedState_; }

  // Writes the document to its file, or to `path` which becomes its file. Throws Rejected.
  void Save();
  void SaveAs(const QString& path);
  // Writes the document as it is now into the session's own folder and returns that file (for
  // the preview and for opening in the system's viewer); its file stays where it was.
  QString WriteCopy(const QString& name);

  // Around an operation: the state before it is kept, and becomes an undo step when the
  // operation changed the document.
  void BeginOperation();
  void EndOperation();
  // Empties the undo list, as Word does after the passes that clear its own.
  void ClearUndo();
  bool CanUndo() const { return !undo_.empty(); }
  // Brings back the state before the last operation that changed the document.
  void Undo();

  // Closes the document without saving.
  void Close();

  // The first row's text of each table of the document, in order ("" for an empty row), for
  // choosing one table.
  QStringList TableCaptions();
  // Selects table `number` (1-based) whole, as the table pass selects a table.
  void SelectTable(int number);

 private:
  struct Step {
    QString file;  // the document before the operation
    int state;     // its state number
  };
  office::word::DocumentRef Document();
  QString TempFile(const QString& name) const;

  office::word::ApplicationRef word_;
  QTemporaryDir temp_;
  QString path_;
  int state_ = 0;       // changes with every operation that changed the document
  int savedState_ = 0;  // the state the file holds
  int nextState_ = 1;
  int files_ = 0;  // numbers the session's own files
  std::vector<Step> undo_;
  Step pending_;  // taken by BeginOperation
};

}  // namespace app
