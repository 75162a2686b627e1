#include "app/widgets.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace app {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setMouseTracking(true);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Q_EMIT doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT mouseMoved();
  QLabel::mouseMoveEvent(event);
}

PanelBinding::PanelBinding(panel::Panel& settings, QObject* parent)
    : QObject(parent), settings_(settings) {}

QComboBox* PanelBinding::List(const char* name, QWidget* parent) {
  const panel::ControlInfo* info = panel::FindControl(QLatin1String(name));
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(true);
  // A typed text is a setting like a picked one; it must not become an item of the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(settings_.Items(QLatin1String(name)));
  combo->setEditText(settings_.Text(QLatin1String(name)));
  if (info != nullptr) combo->setToolTip(info->tooltip);
  const QString key = QLatin1String(name);
  connect(combo, &QComboBox::currentTextChanged, this, [this, key](const QString& text) {
    if (!refreshing_) settings_.SetText(key, text);
  });
  lists_.emplace_back(combo);
  return combo;
}

QLabel* PanelBinding::ListLabel(const char* name, const char* labelName, QWidget* parent) {
  const panel::ControlInfo* info = panel::FindControl(QLatin1String(name));
  auto* label = new QLabel(info != nullptr ? info->caption : QString(), parent);
  label->setObjectName(QLatin1String(labelName));
  if (info != nullptr) label->setToolTip(info->tooltip);
  return label;
}

QCheckBox* PanelBinding::Check(const char* name, QWidget* parent, bool withCaption) {
  const panel::ControlInfo* info = panel::FindControl(QLatin1String(name));
  auto* box = new QCheckBox(withCaption && info != nullptr ? info->caption : QString(), parent);
  box->setObjectName(QLatin1String(name));
  if (info != nullptr) box->setToolTip(info->tooltip);
  box->setChecked(settings_.IsTicked(QLatin1String(name)));
  const QString key = QLatin1String(name);
  connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
    if (!refreshing_) settings_.SetValue(key, on ? 1 : 0);
  });
  checks_.emplace_back(box);
  return box;
}

QRadioButton* PanelBinding::Option(const char* name, QWidget* parent) {
  const panel::ControlInfo* info = panel::FindControl(QLatin1String(name));
  auto* button = new QRadioButton(info != nullptr ? info->caption : QString(), parent);
  button->setObjectName(QLatin1String(name));
  // Qt groups the radio buttons of one parent; the model decides, the widgets follow it.
  button->setAutoExclusive(false);
  button->setChecked(settings_.IsSelected(QLatin1String(name)));
  const QString key = QLatin1String(name);
  connect(button, &QRadioButton::clicked, this, [this, key] {
    settings_.SetSelected(key, true);
    Refresh();
  });
  options_.emplace_back(button);
  return button;
}

void PanelBinding::Refresh() {
  refreshing_ = true;
  for (const QPointer<QComboBox>& combo : lists_) {
    if (combo) combo->setEditText(settings_.Text(combo->objectName()));
  }
  for (const QPointer<QCheckBox>& box : checks_) {
    if (box) box->setChecked(settings_.IsTicked(box->objectName()));
  }
  for (const QPointer<QRadioButton>& button : options_) {
    if (button) button->setChecked(settings_.IsSelected(button->objectName()));
  }
  refreshing_ = false;
}

}  // namespace app
