#include "app/document_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "office/rejected.h"
#include "word/embedded_word.h"

namespace app {

namespace ow = office::word;

DocumentSession::DocumentSession(word::FileChooser chooseFile)
    : word_(word::CreateEmbeddedWord(std::move(chooseFile))) {}

DocumentSession::~DocumentSession() {
  try {
    Close();
  } catch (const office::Rejected&) {
    // The temporary folder goes anyway; nothing of the user's is lost by a failed close.
  }
}

int DocumentSession::DocumentCount() {
  return word_->Documents()->Count();
}

ow::DocumentRef DocumentSession::Document() {
  return word_->ActiveDocument();
}

QString DocumentSession::TempFile(const QString& name) const {
  return temp_.filePath(name);
}

void DocumentSession::Open(const QString& path) {
  // Open first, so that a file that fails leaves the open document as it was.
  const int before = word_->Documents()->Count();
  word_->Documents()->Open(QFileInfo(path).absoluteFilePath());
  AdoptOpened(before);
}

bool DocumentSession::AdoptOpened(int documentsBefore) {
  if (word_->Documents()->Count() <= documentsBefore) return false;
  // The newly opened document is the active one; the one typeset before goes.
  const QString path = word_->ActiveDocument()->FullName();
  while (word_->Documents()->Count() > 1) word_->Documents()->Item(1)->Close();
  undo_.clear();
  path_ = QFileInfo(path).absoluteFilePath();
  state_ = savedState_ = nextState_++;
  return true;
}

QString DocumentSession::DisplayName() const {
  return QFileInfo(path_).fileName();
}

void DocumentSession::Save() {
  SaveAs(path_);
}

void DocumentSession::SaveAs(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  Document()->SaveAs(absolute);
  path_ = absolute;
  savedState_ = state_;
}

QString DocumentSession::WriteCopy(const QString& name) {
  // Word's SaveAs moves the document to the new file; the session keeps its own idea of the
  // user's file, so writing copies never changes where Save writes.
  // Each copy has a folder of its own, so that it keeps the name a viewer shows.
  const QString folder = QString::number(++files_);
  QDir(temp_.path()).mkpath(folder);
  const QString file = TempFile(folder + QLatin1Char('/') + name);
  Document()->SaveAs(file);
  return file;
}

void DocumentSession::BeginOperation() {
  pending_ = {WriteCopy(QStringLiteral("before.docx")), state_};
}

void DocumentSession::EndOperation() {
  if (pending_.file.isEmpty()) return;
  // The copy just written left the document saved; an edit since makes it unsaved again.
  bool changed = true;
  try {
    changed = !Document()->Saved();
  } catch (const office::Rejected&) {
  }
  if (changed) {
    undo_.push_back(pending_);
    state_ = nextState_++;
  } else {
    QFile::remove(pending_.file);
  }
  pending_ = {};
}

void DocumentSession::ClearUndo() {
  for (const Step& step : undo_) QFile::remove(step.file);
  undo_.clear();
}

void DocumentSession::Undo() {
  if (undo_.empty()) return;
  const Step step = undo_.back();
  word_->Documents()->Open(step.file);
  word_->Documents()->Item(1)->Close();
  undo_.pop_back();
  state_ = step.state;
}

void DocumentSession::Close() {
  while (word_->Documents()->Count() > 0) word_->Documents()->Item(1)->Close();
  ClearUndo();
  path_.clear();
}

QStringList DocumentSession::TableCaptions() {
  QStringList captions;
  const ow::TablesRef tables = Document()->Tables();
  const int count = tables->Count();
  for (int i = 1; i <= count; ++i) {
    QStringList cells;
    try {
      const ow::CellsRef all = tables->Item(i)->Range()->Cells();
      const int cellCount = all->Count();
      for (int c = 1; c <= cellCount; ++c) {
        const ow::CellRef cell = all->Item(c);
        if (cell->RowIndex() != 1) break;
        QString text = cell->Range()->Text();
        text.remove(QChar(0x07));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        cells << text.simplified();
      }
    } catch (const office::Rejected&) {
      // A table Word cannot list by cells is still offered, by its number alone.
    }
    captions << cells.join(QLatin1Char(' ')).simplified();
  }
  return captions;
}

void DocumentSession::SelectTable(int number) {
  Document()->Tables()->Item(number)->Select();
}

}  // namespace app
