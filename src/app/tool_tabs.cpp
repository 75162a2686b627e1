// The tabs "其他处理", "页面设置", "目录索引" and "软件说明": the document tools, the heading
// levels with the table of contents, and the notes on the program.
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "app/panel_window.h"

namespace app {

namespace {

using Action = void (Navigator::*)();

QPushButton* Button(Navigator& navigator, const char* name, const QString& caption, Action action,
                    QWidget* parent, const QString& tooltip = {}) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(tooltip);
  QObject::connect(button, &QPushButton::clicked, &navigator, action);
  return button;
}

QLabel* Text(const char* name, const QString& text, QWidget* parent, const QString& tooltip = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setToolTip(tooltip);
  return label;
}

// A row of a label and the button that does what it says.
void AddToolRow(QGridLayout* grid, int row, QLabel* label, QPushButton* button) {
  grid->addWidget(label, row, 0);
  grid->addWidget(button, row, 1);
}

}  // namespace

QWidget* BuildOtherTab(Navigator& navigator, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* layout = new QVBoxLayout(tab);
  auto* embedded = new QGroupBox(QStringLiteral("文档内嵌excel表格"), tab);
  embedded->setObjectName(QStringLiteral("Frame4"));
  auto* embeddedRow = new QHBoxLayout(embedded);
  auto* replace = new QRadioButton(QStringLiteral(" 处理成word表格，删除原表"), embedded);
  replace->setObjectName(QStringLiteral("Option2"));
  replace->setChecked(true);
  embeddedRow->addWidget(replace, 1);
  embeddedRow->addWidget(Button(navigator, "Command3", QStringLiteral("开   始"),
                                &Navigator::ConvertEmbeddedWorksheets, embedded,
                                QStringLiteral("此功能和前页的排版功能是独立的。")));
  layout->addWidget(embedded);
  auto* other = new QGroupBox(QStringLiteral("其他"), tab);
  other->setObjectName(QStringLiteral("Frame6"));
  auto* grid = new QGridLayout(other);
  AddToolRow(
      grid, 0,
      Text("Label18", QStringLiteral("删除所有表格中的空行"), other,
           QStringLiteral("表格前三行不删，有合并时不删。")),
      Button(navigator, "Command9", QStringLiteral("确  定"), &Navigator::RemoveEmptyRows, other));
  AddToolRow(
      grid, 1,
      Text("Label26", QStringLiteral("删除文档中的所有外部链接"), other,
           QStringLiteral("相当于[编辑]菜单中的[链接]操作功能,数据锁定为当前数据。")),
      Button(navigator, "Command11", QStringLiteral("确  定"), &Navigator::UnlinkFields, other));
  AddToolRow(grid, 2, Text("Label27", QStringLiteral("删除文档中的所有分节符"), other),
             Button(navigator, "Command14", QStringLiteral("确  定"),
                    &Navigator::DeleteSectionBreaks, other));
  grid->setColumnStretch(0, 1);
  layout->addWidget(other);
  layout->addStretch();
  return tab;
}

QWidget* BuildPageTab(Navigator& navigator, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* outer = new QVBoxLayout(tab);
  auto* grid = new QGridLayout;
  AddToolRow(grid, 0, Text("Label39", QStringLiteral("去掉页眉中的所有横线"), tab),
             Button(navigator, "Command19", QStringLiteral("Command19"),
                    &Navigator::RemoveHeaderLines, tab));
  AddToolRow(grid, 1, Text("Label40", QStringLiteral("删除页脚中的所有横线"), tab),
             Button(navigator, "Command20", QStringLiteral("Command20"),
                    &Navigator::RemoveFooterLines, tab));
  AddToolRow(grid, 2, Text("Label41", QStringLiteral("页码续前节"), tab),
             Button(navigator, "Command21", QStringLiteral("Command21"),
                    &Navigator::ContinuePageNumbers, tab));
  grid->setColumnStretch(0, 1);
  grid->setVerticalSpacing(16);
  outer->addLayout(grid);
  outer->addStretch();
  return tab;
}

QWidget* BuildIndexTab(Navigator& navigator, PanelBinding& binding, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* layout = new QVBoxLayout(tab);
  QLabel* title = Text("Label29", QStringLiteral("设置标题级别："), tab);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  auto* tip = new ClickLabel(QStringLiteral("第一步：如需修改默认标题样式请点击按提示操作。"), tab);
  tip->setObjectName(QStringLiteral("Label30"));
  tip->setCursor(Qt::PointingHandCursor);
  QObject::connect(tip, &ClickLabel::clicked, &navigator, &Navigator::ShowTip);
  layout->addWidget(tip);
  auto* second = new ClickLabel(QStringLiteral("第二步：清选择标题级别："), tab);
  second->setObjectName(QStringLiteral("Label31"));
  QObject::connect(second, &ClickLabel::clicked, &navigator, &Navigator::ShowAbout);
  layout->addWidget(second);
  auto* levels = new QGroupBox(tab);
  levels->setObjectName(QStringLiteral("Frame8"));
  auto* levelRow = new QHBoxLayout(levels);
  for (const char* option : {"Option4", "Option5", "Option6", "Option13"}) {
    levelRow->addWidget(binding.Option(option, levels));
  }
  layout->addWidget(levels);
  layout->addWidget(Text("Label36", QStringLiteral("第三步：指定要设置的标题："), tab));
  auto* classes = new QGroupBox(tab);
  classes->setObjectName(QStringLiteral("Frame9"));
  auto* classColumn = new QVBoxLayout(classes);
  for (const char* option : {"Option7", "Option8", "Option9", "Option10", "Option11", "Option12"}) {
    classColumn->addWidget(binding.Option(option, classes));
  }
  layout->addWidget(classes);
  auto* steps = new QGridLayout;
  AddToolRow(
      steps, 0, Text("Label37", QStringLiteral("第四步："), tab),
      Button(navigator, "Command17", QStringLiteral("开始设置标题"), &Navigator::RunHeadingPass,
             tab, QStringLiteral("要设置其他级别标题，重复执行第二至四步。")));
  AddToolRow(
      steps, 1, Text("Label38", QStringLiteral("第五步："), tab),
      Button(navigator, "Command18", QStringLiteral("自动生成目录"), &Navigator::InsertContents,
             tab, QStringLiteral("设置完标题级别后，可以在文档首页自动生成目录。")));
  steps->setColumnStretch(1, 1);
  layout->addLayout(steps);
  auto* progress = new QProgressBar(tab);
  progress->setObjectName(QStringLiteral("ProgressBar2"));
  progress->setTextVisible(false);
  progress->hide();
  layout->addWidget(progress);
  layout->addStretch();
  return tab;
}

QWidget* BuildAboutTab(Navigator& navigator, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(Text(
      "Label35", QStringLiteral("   本软件中的设置针对的是文档中的所有表格和表外段落，一次"), tab));
  layout->addWidget(Text("Label34", QStringLiteral("置，全部表格和表外段落有效。"), tab));
  layout->addSpacing(16);
  auto* about = new ClickLabel(QStringLiteral("  关于本软件。"), tab);
  about->setObjectName(QStringLiteral("Label33"));
  QPalette palette = about->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  about->setPalette(palette);
  about->setCursor(Qt::PointingHandCursor);
  QObject::connect(about, &ClickLabel::clicked, &navigator, &Navigator::ShowAbout);
  layout->addWidget(about);
  layout->addStretch();
  return tab;
}

}  // namespace app
