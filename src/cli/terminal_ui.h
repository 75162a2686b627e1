// The command line's side of an operation's user interface: messages are kept until the front end
// knows whether the result was saved (then they go to stdout) or not (then they are the error on
// stderr), progress goes to stderr as a bar when stderr is a terminal, and windows are only
// remembered as shown or hidden.
#pragma once

#include <QSet>
#include <QStringList>
#include <QTextStream>

#include "panel/ui.h"

namespace cli {

// Whether stderr is a terminal, where progress is drawn.
bool ErrorsGoToTerminal();

class TerminalUi : public panel::Ui {
 public:
  explicit TerminalUi(QTextStream& err);
  void ShowMessage(const QString& text, const QString& caption = {}) override;
  void SetProgress(int value, int maximum) override;
  void ProcessEvents() override {}
  void SetWindowVisible(const QString& form, bool visible) override;
  bool IsWindowVisible(const QString& form) const override { return visible_.contains(form); }
  // The command line never asks: a file to open is given as an argument.
  QString ChooseFileToOpen(const QString&, const QString&) override { return {}; }
  // The messages shown so far, each with its line breaks as the user reads them.
  const QStringList& messages() const { return messages_; }

 private:
  QTextStream& err_;
  bool terminal_;
  QSet<QString> visible_;
  QStringList messages_;
};

}  // namespace cli
