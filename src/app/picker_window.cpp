#include "app/picker_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/navigator.h"
#include "app/pictures.h"
#include "panel/borders.h"

namespace app {

namespace {

const QSize kLineSize(64, 14);

struct FrameInfo {
  const char* name;
  const char* caption;
  panel::BorderGroup group;
};

const FrameInfo kFrames[] = {
    {"Frame1", "上下边框", panel::BorderGroup::TopBottom},
    {"Frame2", "左右边框", panel::BorderGroup::LeftRight},
    {"Frame3", "内横竖线", panel::BorderGroup::Inner},
};

// The palette pictures of one column: single, dotted or double lines of growing width.
std::vector<int> ColumnPictures(const QString& style) {
  std::vector<int> pictures;
  for (const panel::PalettePicture& picture : panel::Palette()) {
    if (picture.lineStyle == style && !picture.isNoLine()) pictures.push_back(picture.number);
  }
  return pictures;
}

}  // namespace

PickerWindow::PickerWindow(Navigator& navigator)
    : Form(navigator, QStringLiteral("Form3"),
           Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("表格上下、左右和内部线型设置"));
  auto* layout = new QHBoxLayout(this);
  const QString columns[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7")};
  for (const FrameInfo& info : kFrames) {
    auto* frame = new QGroupBox(QString::fromUtf8(info.caption), this);
    frame->setObjectName(QLatin1String(info.name));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    // The option buttons of one frame exclude each other; none is selected at opening.
    auto* group = new QButtonGroup(frame);
    group->setExclusive(true);
    for (int column = 0; column < 3; ++column) {
      int row = 0;
      for (int picture : ColumnPictures(columns[column])) {
        const panel::PickerOption* option = panel::FindPickerOption(info.group, picture);
        if (option == nullptr) {
          // The inner lines offer no double line: its option buttons exist but stay hidden.
          for (const panel::PickerOption& hidden : panel::PickerOptions()) {
            if (hidden.group == info.group && hidden.picture == picture && hidden.hidden) {
              auto* button = new QRadioButton(frame);
              button->setObjectName(QStringLiteral("Option%1").arg(hidden.number));
              button->hide();
            }
          }
          continue;
        }
        auto* button = new QRadioButton(frame);
        button->setObjectName(QStringLiteral("Option%1").arg(option->number));
        group->addButton(button, option->number);
        auto* line = new QLabel(frame);
        line->setPixmap(PalettePicture(picture, kLineSize));
        grid->addWidget(button, row, column * 2);
        grid->addWidget(line, row, column * 2 + 1);
        ++row;
      }
    }
    const panel::PickerOption* none = panel::FindPickerOption(info.group, 24);
    if (none != nullptr) {
      auto* button = new QRadioButton(frame);
      button->setObjectName(QStringLiteral("Option%1").arg(none->number));
      group->addButton(button, none->number);
      auto* label = new QLabel(QStringLiteral("不显示"), frame);
      grid->addWidget(button, 8, 0);
      grid->addWidget(label, 8, 1, 1, 3);
    }
    grid->setRowStretch(9, 1);
    connect(group, &QButtonGroup::idClicked, this, &PickerWindow::Choose);
    layout->addWidget(frame);
  }
}

QRadioButton* PickerWindow::Option(int number) const {
  return findChild<QRadioButton*>(QStringLiteral("Option%1").arg(number));
}

void PickerWindow::Choose(int number) {
  panel::Panel& settings = navigator_.settings();
  panel::ChooseOption(settings.borders(), settings.previews(), number);
  navigator_.NotifySettingsChanged();
}

}  // namespace app
