// A navigator whose dialogs are answered by the test: messages are recorded, file dialogs give
// the files the test queued, the question before closing gives the test's answer, and ending
// the program only records that it ended.
#pragma once

#include <QCheckBox>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "app/navigator.h"
#include "temp_dir.h"

namespace app_testing {

struct Answers {
  QStringList messages;
  std::deque<QString> openFiles;  // taken one per open dialog; empty: cancelled
  std::deque<QString> saveFiles;  // likewise for save dialogs
  app::CloseAnswer close = app::CloseAnswer::Cancel;
  int closeQuestions = 0;
  QList<QUrl> openedUrls;
  int quits = 0;
};

class GuiTest : public ::testing::Test {
 protected:
  GuiTest();
  ~GuiTest() override;

  app::Navigator& nav() { return *navigator_; }
  QWidget* window(const char* name) { return navigator_->Window(QLatin1String(name)); }
  bool shown(const char* name) { return navigator_->IsShown(QLatin1String(name)); }
  // The child `name` of window `form`; fails the test when there is none.
  template <class W>
  W* child(const char* form, const char* name) {
    QWidget* w = window(form);
    EXPECT_NE(w, nullptr) << form << " is not loaded";
    W* found = w != nullptr ? w->findChild<W*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << form << " has no " << name;
    return found;
  }
  // A left click on the child `name` of window `form`.
  void click(const char* form, const char* name);
  // The mouse moving over the child `name` of window `form`.
  void hover(const char* form, const char* name);
  // A copy of the example report in the test's folder.
  QString exampleReport();
  // From the launcher to the panel with `docx` open, as a user gets there.
  void openPanelWith(const QString& docx);

  testing_support::TempDir temp_;
  Answers answers_;
  std::unique_ptr<app::Navigator> navigator_;
};

}  // namespace app_testing
