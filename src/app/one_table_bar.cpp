#include "app/one_table_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "office/rejected.h"

namespace app {

OneTableBar::OneTableBar(Navigator& navigator)
    : Form(
          navigator, QStringLiteral("Form1"),
          // Topmost, keeping its place and size, so that it stays above the document's windows.
          Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("选中一个表设置"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  // Word's user selected the table in Word's window; the program's Word has none, so the
  // tables are listed here to choose from.
  tables_ = new QComboBox(this);
  tables_->setObjectName(QStringLiteral("TableList"));
  tables_->setToolTip(QStringLiteral("先选中一个表格"));
  tables_->setMinimumContentsLength(24);
  tables_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  layout->addWidget(tables_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("确 定"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setToolTip(QStringLiteral("先选中一个表格"));
  auto* back = new QPushButton(QStringLiteral("返 回"), this);
  back->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(ok);
  buttons->addWidget(back);
  layout->addLayout(buttons);
  setFixedWidth(std::max(Twips(3270), sizeHint().width()));
  connect(ok, &QPushButton::clicked, &navigator_, &Navigator::RunTablePass);
  connect(back, &QPushButton::clicked, &navigator_, &Navigator::LeaveOneTableMode);
  connect(&navigator_, &Navigator::documentChanged, this, &OneTableBar::ReloadTables);
  ReloadTables();
}

int OneTableBar::ChosenTable() const {
  return tables_->currentIndex() + 1;
}

void OneTableBar::ReloadTables() {
  const int chosen = tables_->currentIndex();
  tables_->clear();
  if (!navigator_.session().HasDocument()) return;
  QStringList captions;
  try {
    captions = navigator_.session().TableCaptions();
  } catch (const office::Rejected&) {
    return;
  }
  for (int i = 0; i < captions.size(); ++i) {
    QString text = captions[i];
    if (text.size() > 40) text = text.left(40) + QStringLiteral("…");
    tables_->addItem(QStringLiteral("表 %1：%2").arg(i + 1).arg(text));
  }
  if (chosen >= 0 && chosen < tables_->count()) tables_->setCurrentIndex(chosen);
}

void OneTableBar::showEvent(QShowEvent* event) {
  ReloadTables();
  Form::showEvent(event);
}

}  // namespace app
