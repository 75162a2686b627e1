#include "cli/cli_support.h"

#include <QFileInfo>

#include <exception>

#include "office/rejected.h"

namespace cli {

void PrepareParser(QCommandLineParser& parser, const QString& name, const QString& description) {
  parser.setApplicationDescription(description);
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  (void)name;
}

bool Parse(QCommandLineParser& parser, const QString& name, const QStringList& args,
           QTextStream& out, QTextStream& err, int& exitCode) {
  QStringList full = args;
  full.prepend(QStringLiteral("tabulo ") + name);
  if (!parser.parse(full)) {
    err << "tabulo " << name << ": " << parser.errorText() << "\n";
    exitCode = 2;
    return false;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    out << parser.helpText().replace(QStringLiteral("Usage: tabulo ") + name,
                                     QStringLiteral("Usage: tabulo ") + name);
    exitCode = 0;
    return false;
  }
  return true;
}

void AddOutputOptions(QCommandLineParser& parser) {
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write the result to FILE."),
                    QStringLiteral("FILE")});
  parser.addOption(
      {QStringLiteral("in-place"), QStringLiteral("Replace the input file with the result.")});
}

QString OutputPath(const QCommandLineParser& parser, const QString& input, QTextStream& err) {
  const bool inPlace = parser.isSet(QStringLiteral("in-place"));
  const bool output = parser.isSet(QStringLiteral("output"));
  if (inPlace == output) {
    err << "tabulo: " << QFileInfo(input).fileName() << ": give either -o OUT or --in-place\n";
    return {};
  }
  return inPlace ? input : parser.value(QStringLiteral("output"));
}

int Guarded(const QString& file, QTextStream& err, const std::function<int()>& work) {
  try {
    return work();
  } catch (const office::Rejected& e) {
    // A file that cannot be opened or saved is named by the error itself (it may be the output).
    if (e.namesFile()) {
      err << "tabulo: " << e.description() << "\n";
    } else {
      err << "tabulo: " << QFileInfo(file).fileName() << ": " << e.description() << "\n";
    }
  } catch (const std::bad_alloc&) {
    err << "tabulo: " << QFileInfo(file).fileName() << ": out of memory\n";
  }
  return 1;
}

}  // namespace cli
