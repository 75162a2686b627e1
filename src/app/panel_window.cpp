#include "app/panel_window.h"

#include <QHBoxLayout>

#include "app/document_side.h"
#include "app/navigator.h"

namespace app {

namespace {

const QString kCaption = QStringLiteral("Tabulo工具 （一次性设置所有表格和段落格式）");

}  // namespace

PanelWindow::PanelWindow(Navigator& navigator)
    : Form(navigator, QStringLiteral("Form4"),
           Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint) {
  setWindowTitle(kCaption);
  binding_ = new PanelBinding(navigator.settings(), this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The panel keeps its fixed size; the document's side beside it may grow with the window.
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setFixedSize(Twips(7020), Twips(8400));
  tabs_->addTab(BuildTableTab(navigator, *binding_, tabs_), QStringLiteral("表格排版"));
  tabs_->addTab(BuildTextTab(navigator, *binding_, tabs_), QStringLiteral("文字排版"));
  tabs_->addTab(BuildOtherTab(navigator, tabs_), QStringLiteral("其他处理"));
  tabs_->addTab(BuildPageTab(navigator, tabs_), QStringLiteral("页面设置"));
  tabs_->addTab(BuildIndexTab(navigator, *binding_, tabs_), QStringLiteral("目录索引"));
  tabs_->addTab(BuildAboutTab(navigator, tabs_), QStringLiteral("软件说明"));
  tabs_->setCurrentIndex(0);
  layout->addWidget(tabs_, 0, Qt::AlignTop);
  side_ = new DocumentSide(navigator, this);
  layout->addWidget(side_, 1);
  setMinimumHeight(Twips(8400));
  resize(Twips(7020) + 420, Twips(8400));

  // Timer1 polls the program's Word until it holds a document and then shows the panel.
  timer1_.setInterval(7000);
  connect(&timer1_, &QTimer::timeout, &navigator_, &Navigator::PanelTimerTick);
  timer1_.start();
  // Timer2 keeps the width fields in step with the width mode, whether picked or typed.
  timer2_.setInterval(100);
  connect(&timer2_, &QTimer::timeout, this, &PanelWindow::UpdateWidthFields);
  timer2_.start();

  connect(&navigator_, &Navigator::settingsChanged, this, &PanelWindow::RefreshSettings);
  connect(&navigator_, &Navigator::documentChanged, this, &PanelWindow::UpdateTitle);
  UpdateWidthFields();
  RefreshSettings();
  UpdateTitle();
}

void PanelWindow::RefreshSettings() {
  binding_->Refresh();
  ShowBorderPreviews(navigator_, this);
}

void PanelWindow::UpdateWidthFields() {
  const bool visible = navigator_.settings().WidthFieldsVisible();
  for (const char* name : {"Combo13", "Combo6"}) {
    if (auto* field = findChild<QWidget*>(QLatin1String(name))) field->setVisible(visible);
  }
}

void PanelWindow::UpdateTitle() {
  DocumentSession& session = navigator_.session();
  if (!session.HasDocument()) {
    setWindowTitle(kCaption);
    setWindowModified(false);
    return;
  }
  setWindowTitle(kCaption + QStringLiteral(" - ") + session.DisplayName() + QStringLiteral("[*]"));
  setWindowModified(session.Modified());
}

}  // namespace app
