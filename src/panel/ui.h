// The small port through which an operation talks to its user: message boxes, progress, letting
// pending events run, hiding and showing windows. The Qt windows implement it with widgets, the
// command line on the terminal, tests with a recorder.
#pragma once

#include <QString>

namespace panel {

class Ui {
 public:
  virtual ~Ui() = default;
  // A message box with an OK button; `caption` empty means the program's title.
  virtual void ShowMessage(const QString& text, const QString& caption = {}) = 0;
  // Moves a progress bar to `value` of `maximum`.
  virtual void SetProgress(int value, int maximum) = 0;
  // Lets the user interface process pending events (repaint a progress bar).
  virtual void ProcessEvents() = 0;
  // Hides or shows a window by its name ("Form4" the main panel, "Form1" the one-table bar).
  virtual void SetWindowVisible(const QString& form, bool visible) = 0;
  virtual bool IsWindowVisible(const QString& form) const = 0;
  // Asks the user for a file to open, as a file-open dialog with `caption` and a file `filter`
  // ("Word 文档 (*.docx)") does; the chosen path, or an empty text when the user cancelled (or
  // there is nobody to ask).
  virtual QString ChooseFileToOpen(const QString& caption, const QString& filter) = 0;

  // Hides the main panel while an operation works on the document, or shows it again.
  void SetPanelVisible(bool visible) { SetWindowVisible(QStringLiteral("Form4"), visible); }
};

}  // namespace panel
