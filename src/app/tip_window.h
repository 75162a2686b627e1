// Form660, "标题样式修改小提示": a picture showing how to change Word's heading styles.
#pragma once

#include "app/form.h"

namespace app {

class TipWindow : public Form {
  Q_OBJECT
 public:
  explicit TipWindow(Navigator& navigator);
};

}  // namespace app
