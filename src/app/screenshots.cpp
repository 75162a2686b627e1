#include "app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "app/navigator.h"
#include "app/panel_window.h"
#include "app/preview_pane.h"

namespace app {

namespace {

bool Write(QWidget* window, const QString& dir, const QString& name, QStringList& written) {
  window->show();
  QApplication::processEvents();
  const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
  if (!window->grab().save(file)) return false;
  written << file;
  window->hide();
  return true;
}

}  // namespace

QStringList WriteScreenshots(Navigator& navigator, const QString& dir) {
  if (!QDir().mkpath(dir)) return {};
  QStringList written;
  for (const char* name : {"Form650", "Form5", "Form3", "Form1", "Form6", "Form630", "Form660"}) {
    const QString form = QLatin1String(name);
    if (!Write(navigator.Load(form), dir, form, written)) return {};
  }
  auto* panel = qobject_cast<PanelWindow*>(navigator.Load(QStringLiteral("Form4")));
  auto* preview = panel->findChild<PreviewPane*>();
  if (navigator.session().HasDocument() && preview != nullptr && preview->enabled() &&
      preview->currentWidget()->objectName() != QLatin1String("PreviewPages")) {
    // The pages are rendered by another program; the picture waits for them (or for the pane
    // to say why there are none).
    QEventLoop loop;
    QObject::connect(preview, &PreviewPane::rendered, &loop, &QEventLoop::quit);
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    loop.exec();
    // The view draws the pages in the background once the file is loaded.
    panel->show();
    QEventLoop draw;
    QTimer::singleShot(2000, &draw, &QEventLoop::quit);
    draw.exec();
  }
  for (int tab = 0; tab < panel->tabs()->count(); ++tab) {
    panel->tabs()->setCurrentIndex(tab);
    if (!Write(panel, dir, QStringLiteral("Form4-tab%1").arg(tab + 1), written)) return {};
  }
  panel->tabs()->setCurrentIndex(0);
  return written;
}

}  // namespace app
