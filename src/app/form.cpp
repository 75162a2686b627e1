#include "app/form.h"

#include <QCloseEvent>

#include "app/navigator.h"

namespace app {

Form::Form(Navigator& navigator, const QString& name, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), navigator_(navigator) {
  setObjectName(name);
  // Closing by the title bar unloads the window: it is created afresh when next shown.
  setAttribute(Qt::WA_DeleteOnClose);
}

void Form::closeEvent(QCloseEvent* event) {
  // Once the program ends every window goes without asking.
  if (navigator_.Ended()) {
    event->accept();
    return;
  }
  if (!navigator_.WindowClosing(objectName())) {
    event->ignore();
    return;
  }
  event->accept();
  navigator_.WindowClosed(objectName());
}

}  // namespace app
