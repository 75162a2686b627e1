// The subcommands of the tabulo command line. Each takes the arguments after its name and the
// streams to write to, and returns the exit status.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

struct Streams {
  QTextStream& out;
  QTextStream& err;
};

int RunInspect(const QStringList& args, Streams io);
int RunReplace(const QStringList& args, Streams io);
int RunTables(const QStringList& args, Streams io);
int RunEmptyRows(const QStringList& args, Streams io);
int RunParagraphs(const QStringList& args, Streams io);
int RunHeadings(const QStringList& args, Streams io);
int RunContents(const QStringList& args, Streams io);
int RunClean(const QStringList& args, Streams io);
int RunSum(const QStringList& args, Streams io);
int RunPaper(const QStringList& args, Streams io);
int RunScheme(const QStringList& args, Streams io);
int RunEmbedded(const QStringList& args, Streams io);

}  // namespace cli
