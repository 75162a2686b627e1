// Form650, the launcher: the first and only window at start. It offers the Word typesetting tool
// and the Excel summation tool; the labels light up under the mouse.
#pragma once

#include "app/form.h"
#include "app/widgets.h"

namespace app {

class LauncherWindow : public Form {
  Q_OBJECT
 public:
  explicit LauncherWindow(Navigator& navigator);

  // The mouse over a tool label: red, in 华文彩云, at its own size.
  void Highlight(QLabel* label);
  // The mouse over the background: every label back as it started.
  void ClearHighlights();

 private:
  ClickLabel* Label(const char* name, const QString& text, const QString& family, double points,
                    const QColor& colour, QRect geometry);

  ClickLabel* background_;
  ClickLabel* label3_;
  ClickLabel* label4_;
  ClickLabel* label5_;
  ClickLabel* label6_;
};

}  // namespace app
