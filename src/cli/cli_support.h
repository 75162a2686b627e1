// What every subcommand of the command line shares: parsing with Unix conventions, where the
// output goes (-o OUT or --in-place), and turning errors into one line on stderr.
#pragma once

#include <QCommandLineParser>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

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

// The locale a --locale value names (zh_CN, zh-CN, zh_Hant_TW, en_US.UTF-8, C), or nothing when
// Qt does not know it: QLocale itself falls back to the C locale for an unknown name and to the
// language's main territory for an unknown territory, which would show or read numbers otherwise
// than the user asked without a word. Every command's --locale goes through here.
std::optional<QLocale> LocaleNamed(const QString& name);
// The line that refuses an unknown --locale value, without the command's name.
QString UnknownLocale(const QString& name);
// The locale of the --locale option of `command` (the system's when it is not given), or nothing
// after the line that refuses an unknown name is written on `err`.
std::optional<QLocale> LocaleOption(const QCommandLineParser& parser, const QString& command,
                                    QTextStream& err);

// Runs `work`, turning the errors of files and of Word into one line on `err` naming the file.
// Returns the exit status: 0, or 1 on such an error.
int Guarded(const QString& file, QTextStream& err, const std::function<int()>& work);

}  // namespace cli
