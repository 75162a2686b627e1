// The preview of the document's pages beside the panel. LibreOffice, run headless with a
// profile of the program's own, turns the document into a PDF, which Qt's PDF module shows.
// Without LibreOffice, or in a build without the PDF module, the pane says how to get it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace app {

class PreviewPane : public QStackedWidget {
  Q_OBJECT
 public:
  // `enabled` false: the pane shows nothing and starts no renderer (tests, screenshots).
  PreviewPane(bool enabled, QWidget* parent);
  ~PreviewPane() override;

  bool enabled() const { return enabled_; }
  // Renders `docx` and shows its pages once done; a newer request replaces a running one.
  void Show(const QString& docx);
  // Shows no document.
  void Clear();

  // The program that renders pages: soffice on the PATH, else nothing.
  static QString Renderer();
  // Whether this build can show PDF pages.
  static bool CanShowPages();

 Q_SIGNALS:
  // The pages of the last request are shown (or the pane said why not).
  void rendered();

 private:
  void Say(const QString& text);
  void Rendered(int exitCode, const QString& pdf);

  bool enabled_;
  QLabel* message_;
  QWidget* pages_ = nullptr;
  QObject* document_ = nullptr;
  QPointer<QProcess> process_;
  QTemporaryDir work_;
  QString pending_;
};

}  // namespace app
