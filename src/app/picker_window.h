// Form3, the border line-style picker: for each border group a frame of line pictures with an
// option button beside each line and one for "不显示". A click takes effect at once; the window
// opens with no option selected.
#pragma once

#include <QRadioButton>

#include "app/form.h"

namespace app {

class PickerWindow : public Form {
  Q_OBJECT
 public:
  explicit PickerWindow(Navigator& navigator);

  // The option button "OptionN" of the picker.
  QRadioButton* Option(int number) const;

 private:
  void Choose(int number);
};

}  // namespace app
