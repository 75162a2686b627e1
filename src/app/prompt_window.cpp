#include "app/prompt_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/navigator.h"

namespace app {

PromptWindow::PromptWindow(Navigator& navigator)
    : Form(navigator, QStringLiteral("Form5"),
           Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("你好，欢迎使用本程序！"));
  setFixedSize(Twips(10680), Twips(4140));
  const QStringList lines = {
      QStringLiteral("程序使用方法："),
      QStringLiteral("     1、点击本窗体下方的“打开要排版的word文件”按钮，然后在出现的打开文件对"
                     "话框中找到你想对其"),
      QStringLiteral("进行排版设置的word文件，再点击对话框右下方的打开按钮，打开该文件，之后排"
                     "版工具界面会自动显示。"),
      QStringLiteral("    2、必须用1中的方法使用本工具打开word文件，直接在文件夹中双击打开或用其"
                     "他方法打开时，本程"),
      QStringLiteral("序无法对其设置。    "),
  };
  int top = 20;
  for (int i = 0; i < lines.size(); ++i) {
    auto* label = new QLabel(lines[i], this);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->setGeometry(24, top, width() - 40, 26);
    top += i == 0 ? 36 : 28;
  }
  auto* open = new QPushButton(QStringLiteral("打开要排版的word文件"), this);
  open->setObjectName(QStringLiteral("Command1"));
  open->setGeometry(120, 204, 220, 40);
  auto* quit = new QPushButton(QStringLiteral("退出程序"), this);
  quit->setObjectName(QStringLiteral("Command2"));
  quit->setGeometry(400, 204, 180, 40);
  connect(open, &QPushButton::clicked, &navigator_, &Navigator::ChooseDocument);
  connect(quit, &QPushButton::clicked, this, [this] {
    if (navigator_.MayCloseSummary()) navigator_.EndProgram();
  });
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

}  // namespace app
