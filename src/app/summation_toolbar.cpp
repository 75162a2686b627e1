#include "app/summation_toolbar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QScreen>

#include "app/navigator.h"
#include "app/pictures.h"

namespace app {

namespace {

constexpr int kStripHeight = 44;
constexpr int kInfoHeight = 52;

QPushButton* SmallButton(const char* name, const QString& caption, const QString& tooltip,
                         QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(tooltip);
  return button;
}

}  // namespace

SummationToolbar::SummationToolbar(Navigator& navigator)
    // No title bar, no frame, no taskbar button, above every other window.
    : Form(navigator, QStringLiteral("Form6"),
           Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  const int width = Twips(4335);
  setFixedSize(width, kStripHeight + kInfoHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
  setPalette(palette);

  auto* strip = new QLabel(this);
  strip->setObjectName(QStringLiteral("Strip"));
  strip->setPixmap(ToolbarStrip(QSize(width, 45)));
  strip->setGeometry(0, 0, width, kStripHeight);
  // Presses on the strip belong to the window: they start a drag.
  strip->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* sum = new ClickLabel(QString(), this);
  sum->setObjectName(QStringLiteral("Picture1"));
  sum->setGeometry(Twips(240), Twips(120), Twips(2000), Twips(400));
  sum->setPixmap(SumButtonFace(sum->size()));
  sum->setCursor(Qt::PointingHandCursor);

  auto* record = new QPushButton(QStringLiteral("记录"), this);
  record->setObjectName(QStringLiteral("Command1"));
  QFont font(QStringLiteral("微软雅黑"));
  font.setPointSizeF(10.5);
  font.setBold(false);
  record->setFont(font);
  record->setToolTip(
      QStringLiteral("记录选中区域汇总过程，放到一个新工作表中，生成汇总底稿以便于核对和存档。"));
  record->setGeometry(Twips(2400), Twips(120), Twips(700), Twips(388));

  auto* close = new ClickLabel(QString(), this);
  close->setObjectName(QStringLiteral("Image1"));
  close->setGeometry(width - 30, 0, 30, 26);
  close->setPixmap(CloseMark(QSize(30, 26)));

  where_ = new QLabel(this);
  where_->setObjectName(QStringLiteral("Where"));
  where_->setGeometry(6, kStripHeight + 2, width - 12, 20);
  QPalette white = where_->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  where_->setPalette(white);
  QPushButton* choose =
      SmallButton("ChooseWorkbook", QStringLiteral("选择..."),
                  QStringLiteral("选择汇总工作簿：其保存时的活动工作表和选中区域即汇总位置"), this);
  QPushButton* save = SmallButton("SaveWorkbook", QStringLiteral("保存..."),
                                  QStringLiteral("把汇总结果保存到指定位置"), this);
  QPushButton* open = SmallButton("OpenWorkbook", QStringLiteral("打开"),
                                  QStringLiteral("在系统的电子表格程序中打开汇总工作簿"), this);
  int left = 6;
  for (QPushButton* button : {choose, save, open}) {
    button->setGeometry(left, kStripHeight + 24, 88, 24);
    left += 94;
  }

  connect(sum, &ClickLabel::clicked, &navigator_, &Navigator::RunSummation);
  connect(record, &QPushButton::clicked, &navigator_, &Navigator::RunWorkingPaper);
  connect(close, &ClickLabel::clicked, &navigator_, &Navigator::ReturnToLauncher);
  connect(choose, &QPushButton::clicked, &navigator_, &Navigator::ChooseSummaryWorkbook);
  connect(save, &QPushButton::clicked, &navigator_, &Navigator::SaveSummaryAs);
  connect(open, &QPushButton::clicked, &navigator_, &Navigator::OpenSummaryInSpreadsheet);
  connect(&navigator_, &Navigator::summaryChanged, this, &SummationToolbar::UpdateWhere);
  UpdateWhere();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.right() - width - 40, area.top() + 40);
  }
}

void SummationToolbar::UpdateWhere() {
  SummarySession& summary = navigator_.summary();
  if (!summary.HasWorkbook()) {
    where_->setText(QStringLiteral("未选择汇总工作簿"));
    return;
  }
  where_->setText(summary.Modified() ? summary.Where() + QStringLiteral("（未保存）")
                                     : summary.Where());
  where_->setToolTip(summary.FilePath());
}

void SummationToolbar::mousePressEvent(QMouseEvent* event) {
  // Any button pressed on the background is where a drag would hold the window.
  grab_ = event->position().toPoint();
  Form::mousePressEvent(event);
}

void SummationToolbar::mouseMoveEvent(QMouseEvent* event) {
  // Only the left button alone drags; the grabbed point follows the pointer.
  if (event->buttons() == Qt::LeftButton) move(pos() + event->position().toPoint() - grab_);
  Form::mouseMoveEvent(event);
}

void SummationToolbar::resizeEvent(QResizeEvent* event) {
  // A rounded outline with corner ellipses 3 pixels across: at that size the rounding takes the
  // one outermost pixel of each corner, as Windows draws such a region.
  QRegion outline(rect());
  const QRect r = rect();
  for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
    outline -= QRegion(corner.x(), corner.y(), 1, 1);
  }
  setMask(outline);
  Form::resizeEvent(event);
}

}  // namespace app
