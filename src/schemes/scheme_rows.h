// The layout of a scheme workbook: the table settings of the panel's first tab, one a row of the
// first sheet, with the key in column A, the value in column B and a Chinese description in
// column C. Saving writes it and loading reads it; other programs (and people) read the keys and
// descriptions, so they stay exactly as they are, spelling included.
#pragma once

#include <optional>
#include <span>

#include "panel/borders.h"

namespace schemes {

inline constexpr int kKeyColumn = 1;
inline constexpr int kValueColumn = 2;
inline constexpr int kDescriptionColumn = 3;

// What the value cell of a row holds.
enum class RowKind {
  Heading,    // row 1: the column headings
  Picture,    // the palette picture a border group's preview box shows (by its name)
  LineStyle,  // Word's name of that picture's line style, for people reading the file
  LineWidth,  // Word's name of its line width, likewise
  CheckBox,   // a check box's value as a 16-bit integer
  List,       // a list's current text, as text
};

struct SchemeRow {
  int row;
  const char* key;
  const char* description;
  RowKind kind;
  const char* control = nullptr;  // the check box or list of the panel
  std::optional<panel::BorderGroup> group = std::nullopt;
};

// Every row the program writes, in ascending order; rows 16 to 19 and 28 and 29 are not used.
std::span<const SchemeRow> SchemeRows();

// The picture name a picture row holds for palette picture `picture` ("Form4.Picture5.Picture"),
// and the palette picture a name stands for (exactly, case and every character), or nullptr.
QString PictureName(const panel::PalettePicture& picture);
const panel::PalettePicture* PictureNamed(const QString& name);

}  // namespace schemes
