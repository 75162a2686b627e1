// Running one operation over several documents: each is opened in the embedded Word, changed, and
// saved where the options say (-o OUT for one input, --in-place, or --out-dir DIR). A file that
// fails is reported on stderr, naming it, and the others go on; with several inputs a terminal
// shows which file is being worked on, and a last line says how many succeeded and failed.
#pragma once

#include <QCommandLineParser>
#include <QString>

#include <functional>

#include "cli/commands.h"
#include "cli/terminal_ui.h"
#include "office/word.h"

namespace cli {

// Adds -o/--output, --in-place and --out-dir.
void AddDocumentOutputOptions(QCommandLineParser& parser);

// The operation on one open document. Its messages go to `ui`, which keeps them: they are printed
// on stdout once the result is saved, so that "完成" never stands above a failed save. It returns
// false when the document must not be saved (the operation refused to start); its messages are
// then the error, on stderr.
using DocumentWork =
    std::function<bool(office::word::Application&, office::word::Document&, TerminalUi&)>;

// Runs `work` for every input of `command`. Every output is checked before any document is read.
// Returns 0 when every document succeeded, 1 when any failed, 2 for bad options.
int ForEachDocument(const QString& command, const QCommandLineParser& parser, Streams io,
                    const DocumentWork& work);

}  // namespace cli
