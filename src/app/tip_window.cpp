#include "app/tip_window.h"

#include <QLabel>

#include "app/pictures.h"

namespace app {

TipWindow::TipWindow(Navigator& navigator)
    : Form(navigator, QStringLiteral("Form660"),
           Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("标题样式修改小提示"));
  const QSize size(440, 250);
  setFixedSize(size);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setPixmap(HeadingTipPicture(size));
  picture->setGeometry(QRect(QPoint(0, 0), size));
}

}  // namespace app
