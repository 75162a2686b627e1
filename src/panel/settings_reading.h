// What the readers of typed settings share: the answer they give, and the reading of a numeric
// list with the message that stops an operation before it changes anything.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "panel/panel.h"

namespace panel {

// A reader's answer: the settings, or the message to show instead of running the operation.
template <class Settings>
struct SettingsRead {
  std::optional<Settings> settings;  // empty when a numeric list held no number
  QString problem;                   // the message for the user; empty when settings are there
};

// Reads numeric list `control` under the panel's locale: nothing for "不变", else its number. A
// text that is no number sets `problem` (when it is still empty) to the message naming `label`
// and the text, ending with `untouched` ("表格未作任何改动。"), and gives nothing.
std::optional<float> ReadNumericList(const Panel& panel, const char* control, QStringView label,
                                     QStringView untouched, QString& problem);

}  // namespace panel
