// Form5, the prompt: tells the user how to open the document to typeset, and opens it.
#pragma once

#include "app/form.h"

namespace app {

class PromptWindow : public Form {
  Q_OBJECT
 public:
  explicit PromptWindow(Navigator& navigator);
};

}  // namespace app
