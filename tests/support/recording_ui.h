// A user interface for tests: records the messages an operation shows and the windows it hides.
#pragma once

#include <QSet>
#include <QStringList>

#include "panel/ui.h"

namespace testing_support {

class RecordingUi : public panel::Ui {
 public:
  void ShowMessage(const QString& text, const QString& caption = {}) override {
    messages << text;
    captions << caption;
  }
  void SetProgress(int value, int maximum) override { progress << qMakePair(value, maximum); }
  void ProcessEvents() override { ++eventRuns; }
  void SetWindowVisible(const QString& form, bool visible) override {
    if (visible)
      visible_.insert(form);
    else
      visible_.remove(form);
  }
  bool IsWindowVisible(const QString& form) const override { return visible_.contains(form); }
  // Answers with the next of `files` (an empty text when none is left: cancelled).
  QString ChooseFileToOpen(const QString& caption, const QString&) override {
    fileQuestions << caption;
    return files.isEmpty() ? QString() : files.takeFirst();
  }

  QStringList messages;
  QStringList captions;       // parallel to messages; empty for the program's own caption
  QStringList files;          // the answers to file questions, first first
  QStringList fileQuestions;  // the captions of the file questions asked
  QList<QPair<int, int>> progress;
  int eventRuns = 0;

 private:
  QSet<QString> visible_;
};

}  // namespace testing_support
