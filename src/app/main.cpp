// tabulo-gui: the program's windows, starting at the launcher. With --screenshots DIR it renders
// every window into DIR instead and ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include "app/navigator.h"
#include "app/screenshots.h"

int main(int argc, char* argv[]) {
  // Screenshots need no screen: without a platform chosen by the user they are drawn offscreen.
  for (int i = 1; i < argc; ++i) {
    if (QByteArrayView(argv[i]) == "--screenshots" &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tabulo-gui"));
  QApplication::setApplicationVersion(QStringLiteral(TABULO_VERSION));
  // Hidden windows keep the program alive (the panel waits hidden for its document); the
  // navigator decides when the program ends.
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Typesets the tables and paragraphs of Word documents and sums workbooks, "
                     "in windows."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("screenshots"),
                    QStringLiteral("Render every window to a PNG in DIR and exit."),
                    QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("document"),
                    QStringLiteral("With --screenshots: show FILE in the panel and its preview."),
                    QStringLiteral("FILE")});
  parser.process(application);

  if (parser.isSet(QStringLiteral("screenshots"))) {
    app::Hooks hooks = app::Hooks::Defaults();
    const QString document = parser.value(QStringLiteral("document"));
    hooks.preview = !document.isEmpty();
    hooks.openFile = [document](QWidget*, const QString&, const QString&) { return document; };
    // Nobody is there to close a message box: messages go to stderr.
    hooks.message = [](QWidget*, const QString& text, const QString&) {
      QTextStream(stderr) << "tabulo-gui: " << text << "\n";
    };
    app::Navigator navigator(hooks);
    if (!document.isEmpty()) {
      // The way a user opens it: the Word tool, the prompt, the file.
      navigator.StartWordTool();
      navigator.ChooseDocument();
      if (!navigator.session().HasDocument()) return 1;
    }
    const QStringList files =
        app::WriteScreenshots(navigator, parser.value(QStringLiteral("screenshots")));
    QTextStream err(stderr);
    if (files.isEmpty()) {
      err << "tabulo-gui: cannot write screenshots into "
          << parser.value(QStringLiteral("screenshots")) << "\n";
      return 1;
    }
    QTextStream out(stdout);
    for (const QString& file : files) out << file << "\n";
    return 0;
  }

  app::Navigator navigator;
  navigator.Start();
  return QApplication::exec();
}
