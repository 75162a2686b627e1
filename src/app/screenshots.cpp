#include "app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

#include "app/navigator.h"
#include "app/panel_window.h"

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
  for (int tab = 0; tab < panel->tabs()->count(); ++tab) {
    panel->tabs()->setCurrentIndex(tab);
    if (!Write(panel, dir, QStringLiteral("Form4-tab%1").arg(tab + 1), written)) return {};
  }
  panel->tabs()->setCurrentIndex(0);
  return written;
}

}  // namespace app
