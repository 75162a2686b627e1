#include "cli/document_batch.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "cli/cli_support.h"
#include "word/embedded_word.h"

namespace cli {

void AddDocumentOutputOptions(QCommandLineParser& parser) {
  AddOutputOptions(parser);
  parser.addOption(
      {QStringLiteral("out-dir"),
       QStringLiteral("Write each result under its own name into DIR (several inputs)."),
       QStringLiteral("DIR")});
}

namespace {

QString OutputFor(const QCommandLineParser& parser, const QString& input, int inputs,
                  QTextStream& err) {
  const int ways = (parser.isSet(QStringLiteral("output")) ? 1 : 0) +
                   (parser.isSet(QStringLiteral("in-place")) ? 1 : 0) +
                   (parser.isSet(QStringLiteral("out-dir")) ? 1 : 0);
  if (ways != 1) {
    err << "tabulo: give one of -o OUT, --in-place or --out-dir DIR\n";
    return {};
  }
  if (parser.isSet(QStringLiteral("in-place"))) return input;
  if (parser.isSet(QStringLiteral("output")) && inputs > 1) {
    err << "tabulo: -o takes one input; use --out-dir DIR for several\n";
    return {};
  }
  QString output = parser.value(QStringLiteral("output"));
  QString option = QStringLiteral("-o");
  if (parser.isSet(QStringLiteral("out-dir"))) {
    const QFileInfo dir(parser.value(QStringLiteral("out-dir")));
    if (!dir.isDir()) {
      err << "tabulo: the folder " << dir.absoluteFilePath() << " does not exist\n";
      return {};
    }
    output = QDir(dir.filePath()).filePath(QFileInfo(input).fileName());
    option = QStringLiteral("--out-dir");
  }
  if (const QString problem = OutputProblem(input, output, option); !problem.isEmpty()) {
    err << "tabulo: " << problem << "\n";
    return {};
  }
  return output;
}

// With --out-dir every result takes its input's name: two inputs of the same name (from different
// folders) would write one result over the other, so such a batch is refused before any work.
QString CollidingName(const QCommandLineParser& parser, const QStringList& inputs) {
  if (!parser.isSet(QStringLiteral("out-dir"))) return {};
  QSet<QString> seen;
  for (const QString& input : inputs) {
    QString name = QFileInfo(input).fileName();
    // Case folded, as the folder may be on a file system that ignores case.
    const QString key = name.toCaseFolded();
    if (seen.contains(key)) return name;
    seen.insert(key);
  }
  return {};
}

}  // namespace

int ForEachDocument(const QString& command, const QCommandLineParser& parser, Streams io,
                    const DocumentWork& work) {
  const QStringList inputs = parser.positionalArguments();
  if (inputs.isEmpty()) {
    io.err << "tabulo: no input document given\n";
    return 2;
  }
  if (const QString name = CollidingName(parser, inputs); !name.isEmpty()) {
    io.err << "tabulo: two inputs are named " << name
           << "; --out-dir would write one result over the other\n";
    return 2;
  }
  QStringList outputs;
  for (const QString& input : inputs) {
    outputs << OutputFor(parser, input, static_cast<int>(inputs.size()), io.err);
    if (outputs.back().isEmpty()) return 2;
  }
  const qsizetype count = inputs.size();
  const bool several = count > 1;
  const bool progress = several && ErrorsGoToTerminal();
  qsizetype failed = 0;
  for (qsizetype i = 0; i < count; ++i) {
    const QString& input = inputs[i];
    const QString name = QFileInfo(input).fileName();
    const QString prefix = several ? name + QStringLiteral(": ") : QString();
    if (progress) {
      io.err << "[" << i + 1 << "/" << count << "] " << name << "\n";
      io.err.flush();
    }
    const int one = Guarded(input, io.err, [&] {
      const office::word::ApplicationRef word = word::CreateEmbeddedWord();
      const office::word::DocumentRef doc = word->Documents()->Open(input);
      TerminalUi ui(io.err);
      if (!work(*word, *doc, ui)) {
        QString problem = ui.messages().join(QLatin1Char(' '));
        problem.replace(QLatin1Char('\n'), QLatin1Char(' '));
        io.err << "tabulo " << command << ": " << prefix << problem << "\n";
        return 1;
      }
      doc->SaveAs(outputs[i]);
      for (const QString& message : ui.messages()) io.out << prefix << message << "\n";
      io.out.flush();
      return 0;
    });
    if (one != 0) ++failed;
    io.err.flush();
  }
  if (several) {
    io.err << "tabulo " << command << ": " << count - failed << " of " << count
           << " documents done, " << failed << " failed\n";
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace cli
