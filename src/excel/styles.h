// The style sheet of a workbook (xl/styles.xml): number formats, fonts, fills, borders and the
// cell formats (cellXfs) that cells point to by index.
//
// Reading goes straight to the records. Writing never changes a record that cells may share:
// a cell gets a new format by deriving one from its current record with one change, reusing an
// identical record when the sheet already has it and adding one otherwise, as Excel does.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace package {
class Package;
}

namespace excel {

class Styles {
 public:
  // Reads the style sheet of the workbook part, if it has one. Throws office::Rejected when the
  // part is not well-formed.
  Styles(package::Package& package, const QString& workbookPart);

  int xfCount() const { return static_cast<int>(xfs_.size()); }

  // The number format id of a cell format (0, General, for an index outside the table).
  int numFmtId(int xf) const;
  // The format code as written or, for a built-in id, Excel's English code ("General").
  QString formatCode(int xf) const;
  // The code Excel displays the cell with: for built-in ids the form a Chinese Excel uses.
  QString displayCode(int xf) const;
  // The code as a Chinese Excel's NumberFormatLocal shows it ("G/通用格式" for General).
  QString localCode(int xf) const;
  bool isDateFormat(int xf) const;

  // The records behind a cell format, or empty nodes when the table lacks them; reads of an
  // empty node give the defaults (Calibri 11 and no borders).
  pugi::xml_node xf(int xf) const;
  pugi::xml_node font(int xf) const;
  pugi::xml_node border(int xf) const;
  pugi::xml_node fill(int xf) const;
  pugi::xml_node alignment(int xf) const;

  // Formats derived from `xf` with one change, found or added; each returns the new index.
  // The code is English, or the Chinese local form when `local`.
  int withNumberFormat(int xf, const QString& code, bool local);
  int withAlignment(int xf, const std::function<void(pugi::xml_node alignment)>& edit);
  int withFont(int xf, const std::function<void(pugi::xml_node font)>& edit);
  int withBorder(int xf, const std::function<void(pugi::xml_node border)>& edit);

  // The number format id for `code`: a built-in id when the code is one (in English, or in the
  // Chinese form when `local`), otherwise a custom id, added when new.
  int numFmtIdFor(const QString& code, bool local);

  // Where each child goes in its parent, as the schema orders them.
  static const std::initializer_list<std::string_view>& fontOrder();
  static const std::initializer_list<std::string_view>& borderOrder();
  static const std::initializer_list<std::string_view>& alignmentParentOrder();

 private:
  struct Xf {
    pugi::xml_node node;
    int numFmtId = 0;
    int fontId = 0;
    int fillId = 0;
    int borderId = 0;
  };

  void load();
  void ensurePart();
  pugi::xml_node collection(const char* name);
  // Finds a record equal to `candidate` among the children of `parent` or appends a copy.
  int findOrAppend(pugi::xml_node parent, const pugi::xml_node& candidate,
                   std::map<std::string, int>& index, std::vector<pugi::xml_node>& records);
  int deriveXf(int xf, const std::function<void(pugi::xml_node)>& edit);
  static pugi::xml_node at(const std::vector<pugi::xml_node>& records, int i);

  package::Package& package_;
  QString workbookPart_;
  QString part_;
  std::vector<Xf> xfs_;
  std::vector<pugi::xml_node> fonts_;
  std::vector<pugi::xml_node> fills_;
  std::vector<pugi::xml_node> borders_;
  std::vector<pugi::xml_node> xfNodes_;
  std::map<int, QString> customFormats_;  // numFmtId -> code, as the numFmts element lists them
  std::map<std::string, int> xfIndex_, fontIndex_, borderIndex_;
  bool indexed_ = false;
  // Whether each cell format shows dates (-1: not known yet). Reading a workbook's values asks
  // for every number; a format's code never changes once the format exists, except by a custom
  // code that takes a number the format named without the file listing it.
  mutable std::vector<signed char> dates_;
  pugi::xml_document scratch_;
};

}  // namespace excel
