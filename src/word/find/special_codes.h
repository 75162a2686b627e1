// Word's caret codes ("^p", "^t", "^13", "^0150", "^u8212", ...) as they may appear in the Find
// What text and in the Replace With text. Which codes Word accepts depends on where they are
// written: wildcard searches refuse the codes that stand for a class of characters or for a
// mark that the wildcard engine spells by number ("^p" must be written "^13" there).
#pragma once

#include <QString>

namespace word::find {

// Where a code is written; Word accepts a different set of codes in each place.
enum class CodeContext { PlainFind, WildcardFind, Replace };

// What one caret code stands for.
enum class CodeKind {
  Character,     // one character (`character`)
  AnyCharacter,  // ^?
  AnyDigit,      // ^#
  AnyLetter,     // ^$
  WhiteSpace,    // ^w: a run of spaces, no-break spaces and tabs
  SectionBreak,  // ^b: the mark that ends a section, never a page break within the text
  FoundText,     // ^& in a replacement: the text that was found
  Clipboard,     // ^c in a replacement: the clipboard, which we do not have
};

struct SpecialCode {
  CodeKind kind = CodeKind::Character;
  char32_t character = 0;  // for CodeKind::Character
  qsizetype length = 1;    // characters of the text the code takes, the caret included
  bool valid = false;      // false when Word refuses the code in this context
};

// Reads the code whose caret is at `pos` of `text`. An invalid code still reports how far its
// spelling reaches, so that the complaint can quote it.
SpecialCode ReadSpecialCode(const QString& text, qsizetype pos, CodeContext context);

}  // namespace word::find
