// A user interface that passes everything on to another and, when it goes away, brings a progress
// bar that was started to its end, so that a terminal line drawn on stderr is closed before the
// next message (the paragraph passes report progress only after paragraphs they change).
#pragma once

#include "panel/ui.h"

namespace cli {

class FinishedProgress : public panel::Ui {
 public:
  explicit FinishedProgress(panel::Ui& inner) : inner_(inner) {}
  ~FinishedProgress() override {
    if (maximum_ > 0 && value_ < maximum_) inner_.SetProgress(maximum_, maximum_);
  }
  FinishedProgress(const FinishedProgress&) = delete;
  FinishedProgress& operator=(const FinishedProgress&) = delete;

  void ShowMessage(const QString& text, const QString& caption = {}) override {
    finish();
    inner_.ShowMessage(text, caption);
  }
  void SetProgress(int value, int maximum) override {
    value_ = value;
    maximum_ = maximum;
    inner_.SetProgress(value, maximum);
  }
  void ProcessEvents() override { inner_.ProcessEvents(); }
  void SetWindowVisible(const QString& form, bool visible) override {
    inner_.SetWindowVisible(form, visible);
  }
  bool IsWindowVisible(const QString& form) const override { return inner_.IsWindowVisible(form); }
  QString ChooseFileToOpen(const QString& caption, const QString& filter) override {
    return inner_.ChooseFileToOpen(caption, filter);
  }

 private:
  void finish() {
    if (maximum_ > 0 && value_ < maximum_) inner_.SetProgress(maximum_, maximum_);
    maximum_ = 0;
  }
  panel::Ui& inner_;
  int value_ = 0;
  int maximum_ = 0;
};

}  // namespace cli
