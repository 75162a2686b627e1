#include "panel/settings_reading.h"

namespace panel {

std::optional<float> ReadNumericList(const Panel& panel, const char* control, QStringView label,
                                     QStringView untouched, QString& problem) {
  if (panel.IsUnchanged(control)) return std::nullopt;
  const std::optional<float> value = panel.Number(control);
  if (!value && problem.isEmpty()) {
    problem = QStringLiteral("%1“%2”不是数字，请重新选择或输入。%3")
                  .arg(label.toString(), panel.Text(control), untouched.toString());
  }
  return value;
}

}  // namespace panel
