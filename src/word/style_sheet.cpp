/*
 * Looks up the styles of a styles part by id and by name, and resolves paragraph, run and table
 * properties by walking a fixed order of sources: direct formatting, character and paragraph style
 * chains, table style parts, then document defaults. The constructor reads every w:style once into
 * lookup maps and caches the three common default styles. chainOf follows w:basedOn and caches the
 * resulting chain per style node, and the property resolvers read from those chains.
 * tableStyleParts picks the conditional parts of a table style that apply to one cell, using the
 * table's w:tblLook and the cell's place.
 */
#include "word/style_sheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include "word/oxml/names.h"

namespace word {

namespace w = oxml::w;

namespace {

// The table is built once, on the first call: 14 fixed pairs, then heading and toc levels 1 to 9,
// giving 32 pairs in all.
const std::vector<std::pair<QString, QString>>& ChineseNames() {
  static const std::vector<std::pair<QString, QString>> names = [] {
    std::vector<std::pair<QString, QString>> n = {
        {QStringLiteral("Normal"), QStringLiteral("正文")},
        {QStringLiteral("Title"), QStringLiteral("标题")},
        {QStringLiteral("Subtitle"), QStringLiteral("副标题")},
        {QStringLiteral("header"), QStringLiteral("页眉")},
        {QStringLiteral("footer"), QStringLiteral("页脚")},
        {QStringLiteral("TOC Heading"), QStringLiteral("TOC 标题")},
        {QStringLiteral("Table Grid"), QStringLiteral("网格型")},
        {QStringLiteral("Normal Table"), QStringLiteral("普通表格")},
        {QStringLiteral("Default Paragraph Font"), QStringLiteral("默认段落字体")},
        {QStringLiteral("No List"), QStringLiteral("无列表")},
        {QStringLiteral("Hyperlink"), QStringLiteral("超链接")},
        {QStringLiteral("List Paragraph"), QStringLiteral("列表段落")},
        {QStringLiteral("caption"), QStringLiteral("题注")},
        {QStringLiteral("Body Text"), QStringLiteral("正文文本")},
    };
    for (int i = 1; i <= 9; ++i) {
      n.emplace_back(QStringLiteral("heading %1").arg(i), QStringLiteral("标题 %1").arg(i));
      n.emplace_back(QStringLiteral("toc %1").arg(i), QStringLiteral("目录 %1").arg(i));
    }
    return n;
  }();
  return names;
}

// The w:val attribute as text; pugixml gives an empty value when the node or attribute is missing,
// so the result is then an empty QString.
QString Val(pugi::xml_node n) {
  return QString::fromUtf8(n.attribute(w::val).value());
}

}  // namespace

// This is an exact match on the Chinese name. An empty QString means that no built-in name
// matches.
QString BuiltInNameForChinese(const QString& chinese) {
  for (const auto& [en, zh] : ChineseNames()) {
    if (zh == chinese) return en;
  }
  return {};
}

// The English side is matched case-insensitively, so "Heading 1" and "heading 1" both give 标题 1.
QString ChineseNameForBuiltIn(const QString& english) {
  for (const auto& [en, zh] : ChineseNames()) {
    if (en.compare(english, Qt::CaseInsensitive) == 0) return zh;
  }
  return {};
}

// When styles repeat, byId_ and byName_ keep the first one. Names are stored lowercased, and each
// comma-separated alias is trimmed and lowercased too. A later style's name never replaces an
// earlier style's alias.
StyleSheet::StyleSheet(pugi::xml_node styles) : root_(styles) {
  defaultParagraph_ = findDefault("paragraph");
  defaultTable_ = findDefault("table");
  defaultCharacter_ = findDefault("character");
  for (pugi::xml_node s = styles.child(w::style); s; s = s.next_sibling(w::style)) {
    byUtf8Id_.emplace(s.attribute(w::styleId).value(), s);
    const QString id = QString::fromUtf8(s.attribute(w::styleId).value());
    if (!byId_.contains(id)) byId_.insert(id, s);
    const QString name = Val(s.child(w::name));
    if (!name.isEmpty() && !byName_.contains(name.toLower())) byName_.insert(name.toLower(), s);
    for (const QString& alias :
         Val(s.child(w::aliases)).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      if (!byName_.contains(alias.trimmed().toLower()))
        byName_.insert(alias.trimmed().toLower(), s);
    }
  }
}

pugi::xml_node StyleSheet::byId(const QString& id) const {
  return byId_.value(id);
}

// A name that is not in the part can still be a Chinese built-in name. For example, 标题 1 maps to
// "heading 1", which is then looked up lowercased.
pugi::xml_node StyleSheet::byName(const QString& name) const {
  if (pugi::xml_node s = byName_.value(name.toLower())) return s;
  const QString builtIn = BuiltInNameForChinese(name);
  return builtIn.isEmpty() ? pugi::xml_node() : byName_.value(builtIn.toLower());
}

// The three common types come from the fields set by the constructor, while any other type is
// searched for on every call.
pugi::xml_node StyleSheet::defaultStyle(const char* type) const {
  if (std::strcmp(type, "paragraph") == 0) return defaultParagraph_;
  if (std::strcmp(type, "table") == 0) return defaultTable_;
  if (std::strcmp(type, "character") == 0) return defaultCharacter_;
  return findDefault(type);
}

// The first style of the given type whose w:default is exactly "1" or "true". The result is an
// empty node when there is none.
pugi::xml_node StyleSheet::findDefault(const char* type) const {
  for (pugi::xml_node s = root_.child(w::style); s; s = s.next_sibling(w::style)) {
    if (std::strcmp(s.attribute(w::type).value(), type) == 0 &&
        (std::strcmp(s.attribute(w::default_).value(), "1") == 0 ||
         std::strcmp(s.attribute(w::default_).value(), "true") == 0)) {
      return s;
    }
  }
  return {};
}

QString StyleSheet::nameOf(pugi::xml_node style) const {
  return Val(style.child(w::name));
}

QString StyleSheet::localNameOf(pugi::xml_node style) const {
  const QString name = nameOf(style);
  const QString zh = ChineseNameForBuiltIn(name);
  return zh.isEmpty() ? name : zh;
}

// The chain holds the style itself first, then each w:basedOn parent in turn. It is cached under
// the style's node, so later calls return the same stored vector.
const std::vector<pugi::xml_node>& StyleSheet::chainOf(pugi::xml_node style) const {
  auto it = chainsByNode_.find(style.internal_object());
  if (it != chainsByNode_.end()) return it->second;
  std::vector<pugi::xml_node> chain;
  pugi::xml_node s = style;
  // A basedOn loop in a damaged file must not hang us: stop at a repeat or a sane depth.
  while (s && chain.size() < 64) {
    bool seen = false;
    for (pugi::xml_node n : chain) seen = seen || n == s;
    if (seen) break;
    chain.push_back(s);
    // When the w:basedOn id matches no style, s becomes an empty node and the chain ends there.
    auto next = byUtf8Id_.find(s.child(w::basedOn).attribute(w::val).value());
    s = next == byUtf8Id_.end() ? pugi::xml_node() : next->second;
  }
  return chainsByNode_.emplace(style.internal_object(), std::move(chain)).first->second;
}

// The paragraph's w:pStyle when it names a known style. With no w:pStyle, or with an unknown id,
// the default paragraph style is used, which may itself be an empty node.
pugi::xml_node StyleSheet::styleOfParagraph(pugi::xml_node p) const {
  const char* id = p.child(w::pPr).child(w::pStyle).attribute(w::val).value();
  if (*id != '\0') {
    auto it = byUtf8Id_.find(id);
    if (it != byUtf8Id_.end()) return it->second;
  }
  return defaultParagraph_;
}

// The first match wins, in this order: direct w:pPr, the paragraph style chain, the table style
// parts in the order given, then w:docDefaults. The result is an empty node when nothing defines
// the property.
pugi::xml_node StyleSheet::paragraphProperty(pugi::xml_node p, const char* child,
                                             const std::vector<pugi::xml_node>& tableParts) const {
  if (pugi::xml_node direct = p.child(w::pPr).child(child)) return direct;
  if (pugi::xml_node style = styleOfParagraph(p)) {
    for (pugi::xml_node s : chainOf(style)) {
      if (pugi::xml_node v = s.child(w::pPr).child(child)) return v;
    }
  }
  for (pugi::xml_node part : tableParts) {
    if (pugi::xml_node v = part.child(w::pPr).child(child)) return v;
  }
  return root_.child(w::docDefaults).child(w::pPrDefault).child(w::pPr).child(child);
}

pugi::xml_node StyleSheet::styleParagraphProperty(pugi::xml_node style, const char* child) const {
  for (pugi::xml_node s : chainOf(style)) {
    if (pugi::xml_node v = s.child(w::pPr).child(child)) return v;
  }
  return root_.child(w::docDefaults).child(w::pPrDefault).child(w::pPr).child(child);
}

pugi::xml_node StyleSheet::styleRunProperty(pugi::xml_node style, const char* child) const {
  for (pugi::xml_node s : chainOf(style)) {
    if (pugi::xml_node v = s.child(w::rPr).child(child)) return v;
  }
  return root_.child(w::docDefaults).child(w::rPrDefault).child(w::rPr).child(child);
}

// When run is empty, the paragraph mark's w:rPr stands in for the run's. The order is: direct
// properties, the character style chain, the paragraph style chain, table parts, then defaults.
pugi::xml_node StyleSheet::runProperty(pugi::xml_node run, pugi::xml_node p, const char* child,
                                       const std::vector<pugi::xml_node>& tableParts) const {
  const pugi::xml_node rPr = run ? run.child(w::rPr) : p.child(w::pPr).child(w::rPr);
  if (pugi::xml_node direct = rPr.child(child)) return direct;
  if (pugi::xml_node rStyleRef = rPr.child(w::rStyle)) {
    auto it = byUtf8Id_.find(rStyleRef.attribute(w::val).value());
    if (it != byUtf8Id_.end()) {
      for (pugi::xml_node s : chainOf(it->second)) {
        if (pugi::xml_node v = s.child(w::rPr).child(child)) return v;
      }
    }
  }
  if (pugi::xml_node style = styleOfParagraph(p)) {
    for (pugi::xml_node s : chainOf(style)) {
      if (pugi::xml_node v = s.child(w::rPr).child(child)) return v;
    }
  }
  for (pugi::xml_node part : tableParts) {
    if (pugi::xml_node v = part.child(w::rPr).child(child)) return v;
  }
  return root_.child(w::docDefaults).child(w::rPrDefault).child(w::rPr).child(child);
}

pugi::xml_node StyleSheet::tableStyleOf(pugi::xml_node tbl) const {
  auto it = byUtf8Id_.find(tbl.child(w::tblPr).child(w::tblStyle).attribute(w::val).value());
  return it != byUtf8Id_.end() ? it->second : defaultTable_;
}

// The table's own w:tblPr comes first, then each style's w:tblPr from the nearest style to its
// bases.
std::vector<pugi::xml_node> StyleSheet::tablePropertiesChain(pugi::xml_node tbl) const {
  std::vector<pugi::xml_node> out;
  if (pugi::xml_node own = tbl.child(w::tblPr)) out.push_back(own);
  if (pugi::xml_node style = tableStyleOf(tbl)) {
    for (pugi::xml_node s : chainOf(style)) {
      if (pugi::xml_node tblPr = s.child(w::tblPr)) out.push_back(tblPr);
    }
  }
  return out;
}

// This is true when any style in the chain has a w:tcBorders element with at least one child,
// either at its top level or inside any conditional part.
bool StyleSheet::tableStyleDrawsCellEdges(pugi::xml_node tbl) const {
  const pugi::xml_node style = tableStyleOf(tbl);
  if (!style) return false;
  const auto hasEdges = [](pugi::xml_node tcBorders) {
    return static_cast<bool>(tcBorders.first_child());
  };
  for (pugi::xml_node s : chainOf(style)) {
    if (hasEdges(s.child(w::tcPr).child(w::tcBorders))) return true;
    for (pugi::xml_node part = s.child(w::tblStylePr); part;
         part = part.next_sibling(w::tblStylePr)) {
      if (hasEdges(part.child(w::tcPr).child(w::tcBorders))) return true;
    }
  }
  return false;
}

namespace {

// Which conditional formats a table turns on (w:tblLook): its attributes, or the older bit mask.
struct Look {
  bool firstRow = false, lastRow = false, firstColumn = false, lastColumn = false;
  bool rowBands = true, columnBands = true;
};

// An explicit attribute overrides the matching bit of the hex mask in w:val, and an unreadable
// mask counts as 0. For example, val "04A0" sets bits 0x0020, 0x0080 and 0x0400: first row and
// first column on, column bands off.
Look LookOf(pugi::xml_node look) {
  Look out;
  if (!look) return out;
  const unsigned mask = std::strtoul(look.attribute(w::val).value(), nullptr, 16);
  const auto flag = [&](const char* name, unsigned bit) {
    const pugi::xml_attribute a = look.attribute(name);
    if (!a) return (mask & bit) != 0;
    const char* v = a.value();
    return std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "on") == 0;
  };
  out.firstRow = flag(w::firstRow, 0x0020);
  out.lastRow = flag(w::lastRow, 0x0040);
  out.firstColumn = flag(w::firstColumn, 0x0080);
  out.lastColumn = flag(w::lastColumn, 0x0100);
  out.rowBands = !flag(w::noHBand, 0x0200);
  out.columnBands = !flag(w::noVBand, 0x0400);
  return out;
}

}  // namespace

// Returns the matching conditional parts, strongest type first, then the style elements of the
// chain. With no table style the result is empty.
std::vector<pugi::xml_node> StyleSheet::tableStyleParts(pugi::xml_node tbl,
                                                        const CellPlace& place) const {
  std::vector<pugi::xml_node> parts;
  const pugi::xml_node style = tableStyleOf(tbl);
  if (!style) return parts;
  const std::vector<pugi::xml_node>& chain = chainOf(style);
  // A w:tblPr child of the table, else of its style chain.
  const auto tablePr = [&](const char* name) {
    if (pugi::xml_node v = tbl.child(w::tblPr).child(name)) return v;
    for (pugi::xml_node s : chain) {
      if (pugi::xml_node v = s.child(w::tblPr).child(name)) return v;
    }
    return pugi::xml_node();
  };
  const Look look = LookOf(tablePr(w::tblLook));
  const bool firstRow = look.firstRow && place.row == 1;
  const bool lastRow = look.lastRow && place.row == place.rows;
  const bool firstColumn = look.firstColumn && place.gridFirst == 0;
  // The test uses >= on the last grid column, so a spanning cell that reaches the last column
  // counts as being in it.
  const bool lastColumn = look.lastColumn && place.gridLast >= place.gridColumns - 1;
  // Bands count the rows and columns between the header and total ones, in groups of the
  // style's band size.
  const auto bandSize = [&](const char* name) {
    return std::max(1, tablePr(name).attribute(w::val).as_int(1));
  };
  std::vector<const char*> types;  // strongest first
  if (lastRow && lastColumn) types.push_back("seCell");
  if (lastRow && firstColumn) types.push_back("swCell");
  if (firstRow && lastColumn) types.push_back("neCell");
  if (firstRow && firstColumn) types.push_back("nwCell");
  if (lastRow) types.push_back("lastRow");
  if (firstRow) types.push_back("firstRow");
  if (lastColumn) types.push_back("lastCol");
  if (firstColumn) types.push_back("firstCol");
  if (look.rowBands && !firstRow && !lastRow) {
    // Header rows are left out of the count. For example, with the first row on and a band size of
    // 1, row 3 gives (3-1-1)/1 = 1, so band2Horz, and row 4 gives 2, so band1Horz.
    const int band = (place.row - 1 - (look.firstRow ? 1 : 0)) / bandSize(w::tblStyleRowBandSize);
    types.push_back(band % 2 == 0 ? "band1Horz" : "band2Horz");
  }
  if (look.columnBands && !firstColumn && !lastColumn) {
    const int band =
        (place.gridFirst - (look.firstColumn ? 1 : 0)) / bandSize(w::tblStyleColBandSize);
    types.push_back(band % 2 == 0 ? "band1Vert" : "band2Vert");
  }
  types.push_back("wholeTable");
  // For each type, parts are taken from every style in the chain, nearest first. After all parts,
  // the style elements themselves follow, so a style's own properties are read last.
  for (const char* type : types) {
    for (pugi::xml_node s : chain) {
      if (pugi::xml_node part = s.find_child_by_attribute(w::tblStylePr, w::type, type))
        parts.push_back(part);
    }
  }
  for (pugi::xml_node s : chain) parts.push_back(s);
  return parts;
}

}  // namespace word
