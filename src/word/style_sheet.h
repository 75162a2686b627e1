// The styles part read as Word reads it: styles by id and by name (the file's name, its aliases,
// or the Chinese name a Chinese Word shows for a built-in style), the basedOn chains, and the
// effective value of a paragraph, run or table property through direct formatting, the style
// chain, the table style and the document defaults.
#pragma once

#include <QHash>
#include <QString>

#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace word {

class StyleSheet {
 public:
  StyleSheet() = default;
  explicit StyleSheet(pugi::xml_node styles);

  pugi::xml_node root() const { return root_; }
  pugi::xml_node byId(const QString& id) const;
  // By the file's name (case-insensitive for built-ins, as Word), an alias, or a Chinese name.
  pugi::xml_node byName(const QString& name) const;
  pugi::xml_node defaultStyle(const char* type) const;  // "paragraph", "table", "character"
  QString nameOf(pugi::xml_node style) const;
  // The name a Chinese Word shows: "标题 1" for "heading 1", the file's name otherwise.
  QString localNameOf(pugi::xml_node style) const;

  // The style and its ancestors through w:basedOn, nearest first; cached per style.
  const std::vector<pugi::xml_node>& chainOf(pugi::xml_node style) const;

  // The effective element `child` of w:pPr for a paragraph: direct, paragraph style chain,
  // the parts of the table style that format its cell (`tableParts`, see tableStyleParts; empty
  // outside tables), document defaults.
  pugi::xml_node paragraphProperty(pugi::xml_node p, const char* child,
                                   const std::vector<pugi::xml_node>& tableParts = {}) const;
  // The effective element `child` of w:pPr for a style: its chain, then the document defaults.
  pugi::xml_node styleParagraphProperty(pugi::xml_node style, const char* child) const;
  // The same for w:rPr of a run (or the paragraph mark when `run` is empty).
  pugi::xml_node runProperty(pugi::xml_node run, pugi::xml_node p, const char* child,
                             const std::vector<pugi::xml_node>& tableParts = {}) const;
  // The same for w:rPr of a style.
  pugi::xml_node styleRunProperty(pugi::xml_node style, const char* child) const;
  // The table style node of a table (direct w:tblStyle, else the default table style).
  pugi::xml_node tableStyleOf(pugi::xml_node tbl) const;
  // The w:tblPr elements that format a table, strongest first: its own, then its style chain's.
  std::vector<pugi::xml_node> tablePropertiesChain(pugi::xml_node tbl) const;
  // Whether the table's style chain draws cell edges of its own (w:tcBorders of the style or of
  // its conditional parts: header row, banding, ...), which win over the table's w:tblBorders.
  bool tableStyleDrawsCellEdges(pugi::xml_node tbl) const;

  // Where a cell stands in its table: rows 1-based, grid columns 0-based.
  struct CellPlace {
    int row = 1;
    int rows = 1;
    int gridFirst = 0;
    int gridLast = 0;
    int gridColumns = 1;
  };
  // The parts of the table's style that format a cell, strongest first: the conditional parts
  // (w:tblStylePr) that the table's w:tblLook turns on for the cell's place (corners, header and
  // total rows, first and last columns, bands), then the whole-table part and the style itself,
  // each through the style chain.
  std::vector<pugi::xml_node> tableStyleParts(pugi::xml_node tbl, const CellPlace& place) const;

 private:
  pugi::xml_node styleOfParagraph(pugi::xml_node p) const;
  pugi::xml_node findDefault(const char* type) const;

  pugi::xml_node root_;
  pugi::xml_node defaultParagraph_, defaultTable_, defaultCharacter_;
  std::unordered_map<std::string, pugi::xml_node> byUtf8Id_;
  mutable std::unordered_map<const void*, std::vector<pugi::xml_node>> chainsByNode_;
  QHash<QString, pugi::xml_node> byId_;
  QHash<QString, pugi::xml_node> byName_;  // lower-cased names and aliases
};

// The English built-in name for a Chinese one ("标题 1" -> "heading 1"), or empty.
QString BuiltInNameForChinese(const QString& chinese);
// The Chinese name of a built-in style ("heading 1" -> "标题 1"), or empty.
QString ChineseNameForBuiltIn(const QString& english);

}  // namespace word
