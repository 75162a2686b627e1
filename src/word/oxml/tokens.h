// The token tables of the enumerations the engine reads and writes, each in one place: the w:val
// words of the file format against Word's own constants. Reading is forgiving, as Word is (the
// newer "start"/"end" stand for "left"/"right"; unknown words fall back to what Word shows);
// writing always uses the words Word itself writes.
#pragma once

#include "office/word_constants.h"

namespace word::oxml {

// w:jc of a paragraph (ST_Jc) <-> WdParagraphAlignment.
int AlignmentFromToken(const char* token);  // "" (absent) is left
const char* AlignmentToken(int alignment);  // nullptr outside 0..4

// w:lineRule of w:spacing (ST_LineSpacingRule).
enum class LineRule { Auto, AtLeast, Exact };
LineRule LineRuleFromToken(const char* token);  // "" (absent) is auto
const char* LineRuleToken(LineRule rule);

// w:val of a border edge (ST_Border) <-> WdLineStyle. "nil" and "none" are no line; art borders
// and other words Word knows but we do not name show as a single line.
int LineStyleFromToken(const char* token);
// The word for a line style; no line is "nil" on cells (it hides what the table draws) and "none"
// elsewhere. nullptr for a style outside Word's range.
const char* LineStyleToken(int style, bool cellLevel);
// How many line styles WdLineStyle names (0 .. count-1).
int LineStyleCount();

// w:vAlign of a cell (ST_VerticalJc) <-> WdCellVerticalAlignment.
int VerticalAlignmentFromToken(const char* token);  // "" (absent) is top
const char* VerticalAlignmentToken(int alignment);  // nullptr for values Word does not have

// w:hRule of w:trHeight (ST_HeightRule) <-> WdRowHeightRule. An absent rule means "at least".
int HeightRuleFromToken(const char* token);
const char* HeightRuleToken(int rule);  // nullptr outside 0..2

// w:type of a table width (ST_TblWidth).
enum class WidthType { Auto, Percent, Dxa, Nil };  // Dxa: twips
WidthType WidthTypeFromToken(const char* token);   // "" (absent) is twips, as Word reads it
const char* WidthTypeToken(WidthType type);

}  // namespace word::oxml
