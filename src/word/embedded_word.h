// The program's own Word: opens .docx files and implements Word's object model on them.
#pragma once

#include <QString>

#include <functional>

#include "office/word.h"

namespace word {

// How the program's Word asks its user for a file to open, as Word's own file-open dialog does:
// given the dialog's caption and a file filter, the chosen path, or an empty text when the user
// cancelled.
using FileChooser = std::function<QString(const QString& caption, const QString& filter)>;

// A new Word application without documents; Documents()->Open() opens a file, and
// Dialogs(wdDialogFileOpen).Show() asks `chooseFile` for one (without it the dialog is cancelled
// at once, as on a machine nobody sits at).
office::word::ApplicationRef CreateEmbeddedWord(FileChooser chooseFile = {});

}  // namespace word
