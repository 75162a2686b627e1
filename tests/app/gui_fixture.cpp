#include "gui_fixture.h"

#include <QFile>
#include <QMouseEvent>

namespace app_testing {

GuiTest::GuiTest() {
  app::Hooks hooks;
  hooks.message = [this](QWidget*, const QString& text, const QString&) {
    answers_.messages << text;
  };
  hooks.openFile = [this](QWidget*, const QString&, const QString&) {
    if (answers_.openFiles.empty()) return QString();
    const QString file = answers_.openFiles.front();
    answers_.openFiles.pop_front();
    return file;
  };
  hooks.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
    if (answers_.saveFiles.empty()) return QString();
    const QString file = answers_.saveFiles.front();
    answers_.saveFiles.pop_front();
    return file;
  };
  hooks.askClose = [this](QWidget*, const QString&) {
    ++answers_.closeQuestions;
    return answers_.close;
  };
  hooks.openUrl = [this](const QUrl& url) {
    answers_.openedUrls << url;
    return true;
  };
  hooks.quit = [this] { ++answers_.quits; };
  hooks.preview = false;
  navigator_ = std::make_unique<app::Navigator>(hooks);
}

GuiTest::~GuiTest() {
  navigator_.reset();
  // Windows closed during the test go with deleteLater.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void GuiTest::click(const char* form, const char* name) {
  auto* target = child<QWidget>(form, name);
  if (target == nullptr) return;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

void GuiTest::hover(const char* form, const char* name) {
  auto* target = child<QWidget>(form, name);
  if (target == nullptr) return;
  const QPointF at = target->rect().center();
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
}

QString GuiTest::exampleReport() {
  const QString copy = temp_.path(QStringLiteral("report.docx"));
  QFile::remove(copy);
  EXPECT_TRUE(QFile::copy(QStringLiteral(TABULO_SOURCE_DIR "/examples/report.docx"), copy));
  return copy;
}

void GuiTest::openPanelWith(const QString& docx) {
  nav().Start();
  click("Form650", "Label3");
  answers_.openFiles.push_back(docx);
  click("Form5", "Command1");
  ASSERT_TRUE(shown("Form4"));
}

}  // namespace app_testing
