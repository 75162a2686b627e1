#include "app/pending_tools.h"

namespace app {

void RemoveHeaderLines(panel::Ui& ui, office::word::Application&) {
  ui.ShowMessage(QString::fromUtf16(kNotYetMessage));
}

void RemoveFooterLines(panel::Ui& ui, office::word::Application&) {
  ui.ShowMessage(QString::fromUtf16(kNotYetMessage));
}

void ConvertEmbeddedWorksheets(panel::Ui& ui, office::word::Application&) {
  ui.ShowMessage(QString::fromUtf16(kNotYetMessage));
}

}  // namespace app
