// What every window of the program shares: its name (the object name "Form4", ...), and closing
// by the title bar, which asks the navigator first and then unloads the window.
#pragma once

#include <QWidget>

namespace app {

class Navigator;

class Form : public QWidget {
  Q_OBJECT
 public:
  Form(Navigator& navigator, const QString& name, Qt::WindowFlags flags = {});

 protected:
  void closeEvent(QCloseEvent* event) override;
  Navigator& navigator_;
};

// Twips, the unit the windows' sizes are given in, to pixels at 96 dots per inch.
constexpr int Twips(int twips) {
  return twips / 15;
}

}  // namespace app
