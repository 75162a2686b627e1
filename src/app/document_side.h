// The side of the panel that stands in for Word's window: the open document's name, opening
// another, save, save as, undo of the last operation, opening it in the desktop's program, and a
// preview of its pages.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace app {

class Navigator;
class PreviewPane;

class DocumentSide : public QWidget {
  Q_OBJECT
 public:
  DocumentSide(Navigator& navigator, QWidget* parent);

  // Shows the document's name and state, and renders the preview again.
  void Update();

 private:
  Navigator& navigator_;
  QLabel* name_;
  QPushButton* save_;
  QPushButton* undo_;
  PreviewPane* preview_;
};

}  // namespace app
