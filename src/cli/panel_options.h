// Options that set the panel's lists, shared by the subcommands that run a pass with the panel's
// settings: each list is an option whose values are the panel's own texts, and --locale chooses
// how numbers typed into numeric lists are read.
#pragma once

#include <QCommandLineParser>
#include <QString>

#include <span>

#include "panel/panel.h"

namespace cli {

// What a list of the panel takes. On the panel the user types a number into the numeric lists
// (their tooltips say "可以选择或直接输入") and any installed font name into the font lists; the
// other lists only make sense with one of their items, which the passes compare text for text, so
// anything else there is a typing mistake that would silently leave the format alone.
enum class ListValues {
  Items,   // one of the list's items, nothing else
  Number,  // 不变 or a number; the pass itself refuses a text that is no number
  Font,    // a font name, the list's items being suggestions
};

struct ListOption {
  const char* name;     // the option, without its dashes
  const char* control;  // the panel's list it sets
  ListValues values;
  const char* help;  // what the setting is, in the user's words, with the panel's label
  // What the pass does when the list keeps its start text and that text is a prompt (such as
  // 指定宽度 in the width field) rather than a value; null when the start text is a value.
  const char* promptDefault = nullptr;
};

// Adds one option per list, its help naming the list's items and the pass's default.
void AddListOptions(QCommandLineParser& parser, const panel::Panel& defaults,
                    std::span<const ListOption> lists);
// Adds --locale.
void AddLocaleOption(QCommandLineParser& parser);

// Puts the lists given on the command line, and the locale, into `settings`. Returns an error
// text naming the option for a value that the list does not take (or a locale that does not
// exist), and changes nothing then; returns an empty text on success.
QString ApplyListOptions(const QCommandLineParser& parser, std::span<const ListOption> lists,
                         panel::Panel& settings);

}  // namespace cli
