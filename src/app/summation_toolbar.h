// Form6, the summation toolbar: a small borderless window above all others. "汇总" adds up the
// chosen region over the workbooks of the folder 自动汇总, "记录" writes the working paper, the
// close mark returns to the launcher. Under the strip it shows which workbook, sheet and region
// the passes work on, and lets the user choose the workbook, save it and open it elsewhere.
#pragma once

#include <QLabel>
#include <QPoint>

#include "app/form.h"
#include "app/widgets.h"

namespace app {

class SummationToolbar : public Form {
  Q_OBJECT
 public:
  explicit SummationToolbar(Navigator& navigator);

  // Shows the summary workbook, its sheet and region.
  void UpdateWhere();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* where_;
  QPoint grab_;  // where the last button press on the background was, in window coordinates
};

}  // namespace app
