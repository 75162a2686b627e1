// Form1, the one-table bar: floats above the other windows; the user picks one of the document's
// tables from a list (by the text of its first row) and "确 定" typesets that table alone.
#pragma once

#include <QComboBox>

#include "app/form.h"

namespace app {

class OneTableBar : public Form {
  Q_OBJECT
 public:
  explicit OneTableBar(Navigator& navigator);

  // The table chosen in the list, 1-based; 0 when the document has none.
  int ChosenTable() const;
  // Fills the list with the document's tables, keeping the choice where it can.
  void ReloadTables();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QComboBox* tables_;
};

}  // namespace app
