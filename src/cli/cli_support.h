// What every subcommand of the command line shares: parsing with Unix conventions, where the
// output goes (-o OUT or --in-place), and turning errors into one line on stderr.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace cli {

// A parser for one subcommand: `tabulo NAME` with its description and positional arguments.
void PrepareParser(QCommandLineParser& parser, const QString& name, const QString& description);

// Parses; on --help prints the help text and returns 0 through `exitCode`; on an error prints
// one line and returns 2. Returns true when the caller should go on.
bool Parse(QCommandLineParser& parser, const QString& name, const QStringList& args,
           QTextStream& out, QTextStream& err, int& exitCode);

// The -o/--output and --in-place options.
void AddOutputOptions(QCommandLineParser& parser);
// Where to write the result for `input`, or an empty string with a message on `err`.
QString OutputPath(const QCommandLineParser& parser, const QString& input, QTextStream& err);

// Whether the paths `a` and `b` name one existing file, however each is spelled.
bool SameFile(const QString& a, const QString& b);
// Why the result of `input` cannot be written to `output` as given through `option` (-o,
// --out-dir): it is the input itself, or its folder does not exist; empty when it can.
QString OutputProblem(const QString& input, const QString& output, const QString& option);

// Runs `work`, turning the errors of files and of Word into one line on `err` naming the file.
// Returns the exit status: 0, or 1 on such an error.
int Guarded(const QString& file, QTextStream& err, const std::function<int()>& work);

}  // namespace cli
