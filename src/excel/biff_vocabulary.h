// The SpreadsheetML names of the codes an .xls file stores: fill patterns, alignments, border
// styles, underlines and cell errors. Reading an .xls turns codes into names and writing one turns
// names back into codes, both through the one table of each kind kept here.
#pragma once

#include <QString>

namespace excel {

// A name for each code, nullptr where a code is the default that SpreadsheetML leaves unwritten;
// a name that is none of them (or no name) gives the default code.
const char* FillPatternName(int code);  // 0 none, 1 solid, ... 18 gray0625
int FillPatternCode(const QString& name);
const char* HorizontalAlignmentName(int code);  // 0 general (unwritten), 1 left, ... 7 distributed
int HorizontalAlignmentCode(const QString& name);
const char* VerticalAlignmentName(int code);  // 0 top, 1 center, 2 bottom (unwritten), ...
int VerticalAlignmentCode(const QString& name);
const char* BorderStyleName(int code);  // 0 none (unwritten), 1 thin, ... 13 slantDashDot
int BorderStyleCode(const QString& name);

// A font underline between its BIFF code (1 single, 2 double, 0x21 and 0x22 the accounting ones)
// and its name: nullptr for none; a name that is none of them (or none given, which means a
// single line) gives 1, "none" 0.
const char* UnderlineName(int code);
int UnderlineCode(const QString& name);

// A cell error between its BIFF code and its text: "#N/A" (0x2A) for an unknown code or text.
const char* CellErrorText(int code);
int CellErrorCode(const QString& text);

}  // namespace excel
