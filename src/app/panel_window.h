// Form4, the main panel: six tabs of typesetting settings bound to the panel's settings model,
// a start button per operation, and beside them what the program's Word lacks of a window of its
// own: the document's name, save, save as, undo, opening it in the desktop's program, and a
// preview of its pages.
#pragma once

#include <QTabWidget>
#include <QTimer>

#include "app/form.h"
#include "app/widgets.h"

namespace app {

class DocumentSide;

class PanelWindow : public Form {
  Q_OBJECT
 public:
  explicit PanelWindow(Navigator& navigator);

  QTabWidget* tabs() const { return tabs_; }
  PanelBinding& binding() { return *binding_; }
  // Shows the settings model again in every control and preview box.
  void RefreshSettings();
  // Shows the width fields exactly when the width mode is "指定宽度" (what Timer2 does).
  void UpdateWidthFields();
  // The document's name in the title, with a mark while it has unsaved changes.
  void UpdateTitle();

 private:
  QTabWidget* tabs_;
  PanelBinding* binding_;
  DocumentSide* side_;
  QTimer timer1_;
  QTimer timer2_;
};

// The tabs of the panel, each built by a function of its own.
QWidget* BuildTableTab(Navigator& navigator, PanelBinding& binding, QWidget* parent);
QWidget* BuildTextTab(Navigator& navigator, PanelBinding& binding, QWidget* parent);
QWidget* BuildOtherTab(Navigator& navigator, QWidget* parent);
QWidget* BuildPageTab(Navigator& navigator, QWidget* parent);
QWidget* BuildIndexTab(Navigator& navigator, PanelBinding& binding, QWidget* parent);
QWidget* BuildAboutTab(Navigator& navigator, QWidget* parent);
// Shows each group's choice in its preview box (Picture21 to Picture23) under `panelWidget`.
void ShowBorderPreviews(Navigator& navigator, QWidget* panelWidget);

}  // namespace app
