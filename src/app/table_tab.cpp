// The "表格排版" tab: the table settings in three frames, the border preview boxes, the scheme
// buttons and the table pass's start button.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "app/panel_window.h"
#include "app/pictures.h"

namespace app {

namespace {

const QSize kPreviewSize(120, 22);

// The frames of this tab carry their captions in 华文行楷, dark blue; the controls inside keep
// the panel's font.
QGroupBox* Frame(const char* name, const QString& caption, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QLatin1String(name));
  frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-family: \"华文行楷\"; font-size: "
                                      "11.25pt; color: rgb(0, 0, 192); }")
                           .arg(QLatin1String(name)));
  return frame;
}

// One list with its label in `grid` at `row`, in the left (column 0) or right (column 2) half.
void AddList(QGridLayout* grid, PanelBinding& binding, const char* list, const char* label, int row,
             int column, QWidget* parent) {
  grid->addWidget(binding.ListLabel(list, label, parent), row, column);
  grid->addWidget(binding.List(list, parent), row, column + 1);
}

// A preview box of a border group, with its label; a click on the box or a double click on the
// label opens the picker.
void AddBorderGroup(Navigator& navigator, QGridLayout* grid, const char* label,
                    const QString& caption, const char* box, int row, QWidget* parent) {
  auto* text = new ClickLabel(caption, parent);
  text->setObjectName(QLatin1String(label));
  auto* picture = new ClickLabel(QString(), parent);
  picture->setObjectName(QLatin1String(box));
  picture->setFixedSize(kPreviewSize);
  picture->setFrameShape(QFrame::Panel);
  picture->setFrameShadow(QFrame::Sunken);
  picture->setCursor(Qt::PointingHandCursor);
  QObject::connect(text, &ClickLabel::doubleClicked, &navigator, &Navigator::ShowPicker);
  QObject::connect(picture, &ClickLabel::clicked, &navigator, &Navigator::ShowPicker);
  grid->addWidget(text, row, 0);
  grid->addWidget(picture, row, 1);
}

QGroupBox* TableFrame(Navigator& navigator, PanelBinding& binding, QWidget* parent) {
  QGroupBox* frame = Frame("Frame1", QStringLiteral("表格设置"), parent);
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(3);
  AddBorderGroup(navigator, grid, "Label1", QStringLiteral("上下边框"), "Picture21", 0, frame);
  AddBorderGroup(navigator, grid, "Label2", QStringLiteral("左右边框"), "Picture22", 1, frame);
  AddBorderGroup(navigator, grid, "Label3", QStringLiteral("内横竖线"), "Picture23", 2, frame);
  QLabel* height = binding.ListLabel("Combo8", "Label5", frame);
  height->setToolTip(QStringLiteral("厘米"));
  grid->addWidget(height, 0, 2);
  grid->addWidget(binding.List("Combo8", frame), 0, 3);
  AddList(grid, binding, "Combo7", "Label6", 1, 2, frame);
  // The width fields share a row; the panel's Timer2 shows them for "指定宽度" only.
  auto* fields = new QHBoxLayout;
  fields->addWidget(binding.List("Combo13", frame));
  fields->addWidget(binding.List("Combo6", frame));
  grid->addLayout(fields, 2, 2, 1, 2);
  grid->addWidget(binding.Check("Check3", frame), 3, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  return frame;
}

QGroupBox* TextFrame(PanelBinding& binding, QWidget* parent) {
  QGroupBox* frame = Frame("Frame2", QStringLiteral("表内文字"), parent);
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(3);
  AddList(grid, binding, "Combo1", "Label7", 0, 0, frame);
  AddList(grid, binding, "Combo2", "Label8", 0, 2, frame);
  AddList(grid, binding, "Combo3", "Label9", 1, 0, frame);
  AddList(grid, binding, "Combo12", "Label16", 1, 2, frame);
  AddList(grid, binding, "Combo4", "Label10", 2, 0, frame);
  AddList(grid, binding, "Combo5", "Label11", 2, 2, frame);
  // Check4 has no caption of its own: the label beside it says what it does.
  auto* thousands = new QHBoxLayout;
  thousands->addWidget(binding.Check("Check4", frame, false));
  QLabel* label4 = binding.ListLabel("Check4", "Label4", frame);
  thousands->addWidget(label4, 1);
  grid->addLayout(thousands, 3, 0, 1, 2);
  grid->addWidget(binding.Check("Check5", frame), 3, 2, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return frame;
}

QGroupBox* AlignmentFrame(Navigator& navigator, PanelBinding& binding, QWidget* parent) {
  QGroupBox* frame = Frame("Frame3", QStringLiteral("对齐方式"), parent);
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(3);
  AddList(grid, binding, "Combo9", "Label12", 0, 0, frame);
  AddList(grid, binding, "Combo10", "Label13", 0, 2, frame);
  AddList(grid, binding, "Combo11", "Label14", 1, 0, frame);
  auto* vertical = new QLabel(QStringLiteral("上下对齐"), frame);
  vertical->setObjectName(QStringLiteral("Label17"));
  grid->addWidget(vertical, 1, 2);
  auto* centred = new QLabel(frame);
  centred->setObjectName(QStringLiteral("Picture3"));
  centred->setPixmap(VerticalCentrePicture(QSize(40, 20)));
  grid->addWidget(centred, 1, 3, Qt::AlignLeft);
  grid->addWidget(binding.Check("Check2", frame), 2, 0, 1, 2);
  grid->addWidget(binding.Check("Check6", frame), 2, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  // "1" opens the one-table bar, which typesets the one table the user chooses.
  auto* one = new QPushButton(QStringLiteral("1"), frame);
  one->setObjectName(QStringLiteral("Command5"));
  one->setToolTip(QStringLiteral("点击进入按以上设置对一个表进行操作界面"));
  one->setFixedWidth(28);
  auto* start = new QPushButton(QStringLiteral("开   始"), frame);
  start->setObjectName(QStringLiteral("Command1"));
  start->setMinimumWidth(120);
  buttons->addStretch();
  buttons->addWidget(one);
  buttons->addWidget(start);
  grid->addLayout(buttons, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  QObject::connect(one, &QPushButton::clicked, &navigator, &Navigator::EnterOneTableMode);
  QObject::connect(start, &QPushButton::clicked, &navigator, &Navigator::RunTablePass);
  return frame;
}

QPushButton* SchemeButton(const char* name, const QString& tooltip, const QPixmap& icon,
                          QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(tooltip);
  button->setIcon(icon);
  button->setIconSize(icon.size());
  button->setFixedSize(30, 26);
  return button;
}

}  // namespace

QWidget* BuildTableTab(Navigator& navigator, PanelBinding& binding, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  layout->addWidget(TableFrame(navigator, binding, tab));
  layout->addWidget(TextFrame(binding, tab));
  layout->addWidget(AlignmentFrame(navigator, binding, tab));
  auto* separator = new QFrame(tab);
  separator->setObjectName(QStringLiteral("Frame7"));
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  layout->addWidget(separator);
  auto* schemes = new QHBoxLayout;
  QPushButton* save =
      SchemeButton("Command12", QStringLiteral("保存左页设置"), SaveSchemeIcon({20, 20}), tab);
  QPushButton* load =
      SchemeButton("Command13", QStringLiteral("使用已存设置"), LoadSchemeIcon({20, 20}), tab);
  schemes->addWidget(save);
  schemes->addWidget(load);
  schemes->addStretch();
  layout->addLayout(schemes);
  layout->addStretch();
  QObject::connect(save, &QPushButton::clicked, &navigator, &Navigator::SaveScheme);
  QObject::connect(load, &QPushButton::clicked, &navigator, &Navigator::LoadScheme);
  return tab;
}

void ShowBorderPreviews(Navigator& navigator, QWidget* panelWidget) {
  const panel::PreviewBoxes& previews = navigator.settings().previews();
  const struct {
    const char* box;
    panel::BorderGroup group;
  } boxes[] = {{"Picture21", panel::BorderGroup::TopBottom},
               {"Picture22", panel::BorderGroup::LeftRight},
               {"Picture23", panel::BorderGroup::Inner}};
  for (const auto& [box, group] : boxes) {
    auto* label = panelWidget->findChild<QLabel*>(QLatin1String(box));
    if (label == nullptr) continue;
    const QSize size = label->contentsRect().size() - QSize(2, 2);
    label->setPixmap(previews[group] ? PalettePicture(*previews[group], size)
                                     : PreviewDesignPicture(size));
  }
}

}  // namespace app
