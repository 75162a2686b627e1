#include "cli/terminal_ui.h"

#include <unistd.h>

namespace cli {

bool ErrorsGoToTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

TerminalUi::TerminalUi(QTextStream& err) : err_(err), terminal_(ErrorsGoToTerminal()) {}

void TerminalUi::ShowMessage(const QString& text, const QString& caption) {
  (void)caption;
  QString line = text;
  line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  messages_ << line;
}

void TerminalUi::SetProgress(int value, int maximum) {
  if (!terminal_ || maximum <= 0) return;
  const int width = 40;
  const int done = static_cast<int>(static_cast<long long>(value) * width / maximum);
  err_ << "\r[" << QString(done, QLatin1Char('#')) << QString(width - done, QLatin1Char(' '))
       << "] " << value << "/" << maximum;
  if (value >= maximum) err_ << "\n";
  err_.flush();
}

void TerminalUi::SetWindowVisible(const QString& form, bool visible) {
  if (visible) {
    visible_.insert(form);
  } else {
    visible_.remove(form);
  }
}

}  // namespace cli
