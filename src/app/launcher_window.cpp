#include "app/launcher_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/navigator.h"
#include "app/pictures.h"

namespace app {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QString kToolFont = QStringLiteral("幼圆");
const QString kHighlightFont = QStringLiteral("华文彩云");
const QString kHelp = QStringLiteral("使用帮助");

void SetLook(QLabel* label, const QString& family, const QColor& colour) {
  QFont font = label->font();
  font.setFamily(family);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

LauncherWindow::LauncherWindow(Navigator& navigator)
    : Form(navigator, QStringLiteral("Form650"),
           Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Tabulo工具/Excel多文件汇总工具"));
  const QSize size(480, 300);
  setFixedSize(size);
  background_ = new ClickLabel(QString(), this);
  background_->setObjectName(QStringLiteral("Image1"));
  background_->setPixmap(LauncherBackground(size));
  background_->setGeometry(QRect(QPoint(0, 0), size));

  Label("label1", QStringLiteral("欢迎使用本软件。"), QStringLiteral("宋体"), 10.5,
        QColor(64, 0, 0), QRect(32, 28, 300, 24));
  ClickLabel* about = Label("Label2", QStringLiteral("   软件详情"), kHighlightFont, 12, kBlue,
                            QRect(320, 250, 140, 28));
  label3_ = Label("Label3", QStringLiteral("Wrod文档排版"), kToolFont, 14.25, kBlue,
                  QRect(80, 100, 200, 34));
  label4_ = Label("Label4", QStringLiteral("Excel文件汇总"), kToolFont, 14.25, kBlue,
                  QRect(80, 160, 200, 34));
  label5_ = Label("Label5", QString(), kToolFont, 10.5, kBlue, QRect(290, 106, 100, 24));
  label6_ = Label("Label6", QString(), kToolFont, 10.5, kBlue, QRect(290, 166, 100, 24));
  for (QLabel* label : {label3_, label4_, about, label5_}) label->setCursor(Qt::PointingHandCursor);

  connect(label3_, &ClickLabel::clicked, &navigator_, &Navigator::StartWordTool);
  connect(label4_, &ClickLabel::clicked, &navigator_, &Navigator::StartExcelTool);
  connect(about, &ClickLabel::clicked, &navigator_, &Navigator::ShowAbout);
  connect(label5_, &ClickLabel::clicked, &navigator_, &Navigator::OpenHelpPage);
  connect(label3_, &ClickLabel::mouseMoved, this, [this] { Highlight(label3_); });
  connect(label4_, &ClickLabel::mouseMoved, this, [this] { Highlight(label4_); });
  connect(label5_, &ClickLabel::mouseMoved, this, [this] { label5_->setText(kHelp); });
  connect(label6_, &ClickLabel::mouseMoved, this, [this] { label6_->setText(kHelp); });
  connect(background_, &ClickLabel::mouseMoved, this, &LauncherWindow::ClearHighlights);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

ClickLabel* LauncherWindow::Label(const char* name, const QString& text, const QString& family,
                                  double points, const QColor& colour, QRect geometry) {
  auto* label = new ClickLabel(text, this);
  label->setObjectName(QLatin1String(name));
  QFont font(family);
  font.setPointSizeF(points);
  label->setFont(font);
  SetLook(label, family, colour);
  label->setGeometry(geometry);
  return label;
}

void LauncherWindow::Highlight(QLabel* label) {
  SetLook(label, kHighlightFont, kRed);
}

void LauncherWindow::ClearHighlights() {
  SetLook(label3_, kToolFont, kBlue);
  SetLook(label4_, kToolFont, kBlue);
  label5_->clear();
  label6_->clear();
}

}  // namespace app
