#include "cli/cli_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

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
    // Qt starts the usage line with the path of the executable; users type the command.
    QString help = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const QString program = QCoreApplication::arguments().value(0);
    if (help.startsWith(usage + program))
      help.replace(usage.size(), program.size(), QStringLiteral("tabulo ") + name);
    out << help;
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
  if (inPlace) return input;
  const QString path = parser.value(QStringLiteral("output"));
  if (const QString problem = OutputProblem(input, path, QStringLiteral("-o"));
      !problem.isEmpty()) {
    err << "tabulo: " << problem << "\n";
    return {};
  }
  return path;
}

bool SameFile(const QString& a, const QString& b) {
  const QFileInfo first(a);
  const QFileInfo second(b);
  if (!first.exists() || !second.exists()) return false;
  // Canonical paths see through symbolic links, "./" and "..".
  return first.canonicalFilePath() == second.canonicalFilePath();
}

QString OutputProblem(const QString& input, const QString& output, const QString& option) {
  if (SameFile(input, output)) {
    return QStringLiteral(
               "%1 would write the result over the input %2; use --in-place to replace it")
        .arg(option, QFileInfo(input).fileName());
  }
  const QFileInfo folder(QFileInfo(output).absolutePath());
  if (!folder.exists()) {
    return QStringLiteral("the folder %1 does not exist").arg(folder.absoluteFilePath());
  }
  return {};
}

std::optional<QLocale> LocaleNamed(const QString& name) {
  if (name == QLatin1String("C") || name == QLatin1String("POSIX")) return QLocale::c();
  static const QRegularExpression tail(QStringLiteral("[.@].*$"));
  static const QRegularExpression separators(QStringLiteral("[-_]"));
  const QString bare = QString(name).remove(tail);
  const QStringList parts = bare.split(separators);
  if (parts.front().isEmpty() || QLocale::codeToLanguage(parts.front()) == QLocale::AnyLanguage)
    return std::nullopt;
  for (const QString& part : parts.mid(1)) {
    if (QLocale::codeToScript(part) == QLocale::AnyScript &&
        QLocale::codeToTerritory(part) == QLocale::AnyTerritory)
      return std::nullopt;
  }
  return QLocale(QString(bare).replace(QLatin1Char('-'), QLatin1Char('_')));
}

QString UnknownLocale(const QString& name) {
  return QStringLiteral(
             "--locale: unknown locale '%1' (give a name such as zh_CN, zh_TW, en_US or de_DE)")
      .arg(name);
}

std::optional<QLocale> LocaleOption(const QCommandLineParser& parser, const QString& command,
                                    QTextStream& err) {
  if (!parser.isSet(QStringLiteral("locale"))) return QLocale::system();
  const QString name = parser.value(QStringLiteral("locale"));
  const std::optional<QLocale> named = LocaleNamed(name);
  if (!named) err << "tabulo " << command << ": " << UnknownLocale(name) << "\n";
  return named;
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
