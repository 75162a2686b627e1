// The "文字排版" tab: one set of paragraph formats for the paragraphs outside tables, the regions
// they apply to, and the paragraph pass's start button with its progress bar.
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "app/panel_window.h"

namespace app {

QWidget* BuildTextTab(Navigator& navigator, PanelBinding& binding, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(6, 4, 6, 4);
  auto* frame = new QGroupBox(QStringLiteral("表外文字排版"), tab);
  frame->setObjectName(QStringLiteral("Frame5"));
  outer->addWidget(frame);
  auto* layout = new QVBoxLayout(frame);
  auto* grid = new QGridLayout;
  const struct {
    const char* list;
    const char* label;
  } lists[] = {{"Combo15", "Label20"}, {"Combo20", "Label25"}, {"Combo19", "Label24"},
               {"Combo17", "Label22"}, {"Combo18", "Label23"}, {"Combo16", "Label21"},
               {"Combo14", "Label19"}, {"Combo21", "Label32"}};
  int index = 0;
  for (const auto& [list, label] : lists) {
    const int row = index / 2;
    const int column = (index % 2) * 2;
    grid->addWidget(binding.ListLabel(list, label, frame), row, column);
    grid->addWidget(binding.List(list, frame), row, column + 1);
    ++index;
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);
  layout->addSpacing(8);
  auto* regions = new QLabel(QStringLiteral("设置区域："), frame);
  regions->setObjectName(QStringLiteral("Label28"));
  layout->addWidget(regions);
  for (const char* check :
       {"Check7", "Check8", "Check9", "Check10", "Check11", "Check12", "Check13"}) {
    layout->addWidget(binding.Check(check, frame));
  }
  layout->addSpacing(8);
  auto* start = new QPushButton(QStringLiteral("开  始"), frame);
  start->setObjectName(QStringLiteral("Command10"));
  start->setToolTip(QStringLiteral("未指定的区域不会设置"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(start);
  layout->addLayout(buttons);
  auto* progress = new QProgressBar(frame);
  progress->setObjectName(QStringLiteral("ProgressBar1"));
  progress->setTextVisible(false);
  // Hidden until a pass starts moving it; the pass hides it again when it completes.
  progress->hide();
  layout->addWidget(progress);
  layout->addStretch();
  QObject::connect(start, &QPushButton::clicked, &navigator, &Navigator::RunParagraphPass);
  return tab;
}

}  // namespace app
