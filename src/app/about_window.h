// Form630, "关于本软件": what the program is and where it comes from.
#pragma once

#include "app/form.h"

namespace app {

class AboutWindow : public Form {
  Q_OBJECT
 public:
  explicit AboutWindow(Navigator& navigator);
};

}  // namespace app
