// Small widgets the windows share: a label that reports clicks, double clicks and the mouse
// passing over it (the launcher's and the panel's clickable labels), and the binding of the
// panel's lists, check boxes and option buttons to the settings model.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <vector>

#include "panel/panel.h"

namespace app {

class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

 Q_SIGNALS:
  void clicked();
  void doubleClicked();
  void mouseMoved();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// Widgets made for the panel's controls, named after them, showing the model's state and writing
// every change back to it at once: the model is what the operations read.
class PanelBinding : public QObject {
  Q_OBJECT
 public:
  PanelBinding(panel::Panel& settings, QObject* parent = nullptr);

  // An editable list with the control's items, start text and tooltip.
  QComboBox* List(const char* name, QWidget* parent);
  // The label beside list `name`, named `labelName`, with the list's caption; the list's tooltip
  // shows on the label as well.
  QLabel* ListLabel(const char* name, const char* labelName, QWidget* parent);
  // A check box with the control's caption (`withCaption` false: none) and tooltip.
  QCheckBox* Check(const char* name, QWidget* parent, bool withCaption = true);
  // An option button with the control's caption; buttons of one option group exclude each other.
  QRadioButton* Option(const char* name, QWidget* parent);

  // Shows the model's state again in every widget (after a scheme was loaded into it).
  void Refresh();

 private:
  panel::Panel& settings_;
  bool refreshing_ = false;
  std::vector<QPointer<QComboBox>> lists_;
  std::vector<QPointer<QCheckBox>> checks_;
  std::vector<QPointer<QRadioButton>> options_;
};

}  // namespace app
