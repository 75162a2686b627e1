#include "excel/styles.h"

#include <sstream>

#include "excel/display.h"
#include "excel/ooxml_names.h"
#include "excel/xml_util.h"
#include "package/package.h"

namespace excel {

namespace {

constexpr int kFirstCustomFormat = 164;

const std::initializer_list<std::string_view> kStylesheetOrder = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
const std::initializer_list<std::string_view> kFontOrder = {
    "b",         "i",  "strike", "condense", "extend", "outline", "shadow", "u",
    "vertAlign", "sz", "color",  "name",     "family", "charset", "scheme"};
const std::initializer_list<std::string_view> kBorderOrder = {
    "start", "left", "end", "right", "top", "bottom", "diagonal", "vertical", "horizontal"};
const std::initializer_list<std::string_view> kXfOrder = {"alignment", "protection", "extLst"};

std::string serialize(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

std::vector<pugi::xml_node> childrenNamed(const pugi::xml_node& parent, const char* name) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = xml::child(parent, name); c; c = xml::next(c, name)) out.push_back(c);
  return out;
}

void updateCount(pugi::xml_node parent, size_t count) {
  xml::setAttr(parent, "count", static_cast<long long>(count));
}

// A minimal style sheet: Excel's defaults for a workbook that came without one.
QByteArray defaultStylesXml(bool strict) {
  return QByteArrayLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet "
             "xmlns=\"") +
         mainNamespace(strict) +
         QByteArrayLiteral(
             "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/>"
             "<family val=\"2\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
             "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
             "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"1\"><xf numFmtId=\"0\" "
             "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
             "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
             "</cellStyles></styleSheet>");
}

}  // namespace

const std::initializer_list<std::string_view>& Styles::fontOrder() {
  return kFontOrder;
}
const std::initializer_list<std::string_view>& Styles::borderOrder() {
  return kBorderOrder;
}
const std::initializer_list<std::string_view>& Styles::alignmentParentOrder() {
  return kXfOrder;
}

Styles::Styles(package::Package& package, const QString& workbookPart)
    : package_(package), workbookPart_(workbookPart) {
  if (const auto rel = package_.relationshipOfType(workbookPart, "styles")) {
    if (!rel->external && package_.hasPart(rel->targetPart)) part_ = rel->targetPart;
  }
  load();
}

void Styles::load() {
  xfs_.clear();
  dates_.clear();
  customFormats_.clear();
  if (part_.isEmpty()) return;
  const pugi::xml_node root = package_.xml(part_).document_element();
  for (pugi::xml_node f : childrenNamed(xml::child(root, "numFmts"), "numFmt")) {
    customFormats_[xml::intAttr(f, "numFmtId", -1)] =
        QString::fromUtf8(f.attribute("formatCode").value());
  }
  fonts_ = childrenNamed(xml::child(root, "fonts"), "font");
  fills_ = childrenNamed(xml::child(root, "fills"), "fill");
  borders_ = childrenNamed(xml::child(root, "borders"), "border");
  xfNodes_ = childrenNamed(xml::child(root, "cellXfs"), "xf");
  for (const pugi::xml_node& node : xfNodes_) {
    xfs_.push_back({node, xml::intAttr(node, "numFmtId", 0), xml::intAttr(node, "fontId", 0),
                    xml::intAttr(node, "fillId", 0), xml::intAttr(node, "borderId", 0)});
  }
}

pugi::xml_node Styles::at(const std::vector<pugi::xml_node>& records, int i) {
  return i >= 0 && i < static_cast<int>(records.size()) ? records[static_cast<size_t>(i)]
                                                        : pugi::xml_node();
}

int Styles::numFmtId(int xf) const {
  return xf >= 0 && xf < xfCount() ? xfs_[static_cast<size_t>(xf)].numFmtId : 0;
}

QString Styles::formatCode(int xf) const {
  const int id = numFmtId(xf);
  if (auto it = customFormats_.find(id); it != customFormats_.end()) return it->second;
  // The East Asian ids have no English code; a Chinese Excel gives its own.
  QString code = display::builtInCode(id);
  if (code.isEmpty()) code = display::builtInCodeZhCN(id);
  return code.isEmpty() ? QStringLiteral("General") : code;
}

QString Styles::displayCode(int xf) const {
  const int id = numFmtId(xf);
  if (auto it = customFormats_.find(id); it != customFormats_.end()) return it->second;
  const QString code = display::shownBuiltInCode(id);
  return code.isEmpty() ? QStringLiteral("General") : code;
}

QString Styles::localCode(int xf) const {
  const QString code = displayCode(xf);
  return code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
             ? QStringLiteral("G/通用格式")
             : code;
}

bool Styles::isDateFormat(int xf) const {
  const int id = numFmtId(xf);
  // The short date of 14 and 22 follows the locale cells are shown under: asked each time.
  if (xf < 0 || xf >= xfCount() || id == 14 || id == 22) return display::isDate(displayCode(xf));
  if (dates_.size() < xfs_.size()) dates_.resize(xfs_.size(), -1);
  signed char& known = dates_[static_cast<size_t>(xf)];
  if (known < 0) known = display::isDate(displayCode(xf)) ? 1 : 0;
  return known == 1;
}

pugi::xml_node Styles::xf(int xf) const {
  return xf >= 0 && xf < xfCount() ? xfs_[static_cast<size_t>(xf)].node : pugi::xml_node();
}
pugi::xml_node Styles::font(int xf) const {
  return xf >= 0 && xf < xfCount() ? at(fonts_, xfs_[static_cast<size_t>(xf)].fontId)
                                   : at(fonts_, 0);
}
pugi::xml_node Styles::border(int xf) const {
  return xf >= 0 && xf < xfCount() ? at(borders_, xfs_[static_cast<size_t>(xf)].borderId)
                                   : pugi::xml_node();
}
pugi::xml_node Styles::fill(int xf) const {
  return xf >= 0 && xf < xfCount() ? at(fills_, xfs_[static_cast<size_t>(xf)].fillId)
                                   : pugi::xml_node();
}
pugi::xml_node Styles::alignment(int xf) const {
  return xml::child(this->xf(xf), "alignment");
}

void Styles::ensurePart() {
  if (!part_.isEmpty()) return;
  const bool strict = isStrict(package_, workbookPart_);
  part_ = QStringLiteral("/xl/styles.xml");
  package_.setPart(part_, defaultStylesXml(strict), QString::fromLatin1(kStylesContentType));
  package_.addRelationship(workbookPart_, relationshipType(strict, "styles"), part_);
  load();
}

pugi::xml_node Styles::collection(const char* name) {
  ensurePart();
  pugi::xml_node root = package_.xml(part_).document_element();
  return xml::getOrAdd(root, name, kStylesheetOrder);
}

int Styles::findOrAppend(pugi::xml_node parent, const pugi::xml_node& candidate,
                         std::map<std::string, int>& index, std::vector<pugi::xml_node>& records) {
  if (!indexed_) {
    for (size_t i = 0; i < fonts_.size(); ++i) fontIndex_.emplace(serialize(fonts_[i]), i);
    for (size_t i = 0; i < borders_.size(); ++i) borderIndex_.emplace(serialize(borders_[i]), i);
    for (size_t i = 0; i < xfNodes_.size(); ++i) xfIndex_.emplace(serialize(xfNodes_[i]), i);
    indexed_ = true;
  }
  const std::string key = serialize(candidate);
  if (auto it = index.find(key); it != index.end()) return it->second;
  pugi::xml_node added = records.empty() ? parent.append_copy(candidate)
                                         : parent.insert_copy_after(candidate, records.back());
  records.push_back(added);
  updateCount(parent, records.size());
  const int i = static_cast<int>(records.size()) - 1;
  index.emplace(key, i);
  return i;
}

int Styles::deriveXf(int xf, const std::function<void(pugi::xml_node)>& edit) {
  pugi::xml_node list = collection("cellXfs");
  scratch_.reset();
  pugi::xml_node copy;
  if (pugi::xml_node base = this->xf(xf)) {
    copy = scratch_.append_copy(base);
  } else {
    copy = scratch_.append_child(xml::qualified(list, "xf").c_str());
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"}) {
      copy.append_attribute(a).set_value(0);
    }
  }
  edit(copy);
  const int i = findOrAppend(list, copy, xfIndex_, xfNodes_);
  if (i == xfCount()) {
    const pugi::xml_node node = xfNodes_[static_cast<size_t>(i)];
    xfs_.push_back({node, xml::intAttr(node, "numFmtId", 0), xml::intAttr(node, "fontId", 0),
                    xml::intAttr(node, "fillId", 0), xml::intAttr(node, "borderId", 0)});
  }
  return i;
}

int Styles::numFmtIdFor(const QString& code, bool local) {
  if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
      (local && code == QStringLiteral("G/通用格式"))) {
    return 0;
  }
  for (const auto& [id, existing] : customFormats_) {
    if (existing == code) return id;
  }
  for (int id = 1; id < kFirstCustomFormat; ++id) {
    const QString builtIn = local ? display::builtInCodeZhCN(id) : display::builtInCode(id);
    if (!builtIn.isEmpty() && builtIn == code && customFormats_.count(id) == 0) return id;
  }
  int id = kFirstCustomFormat;
  if (!customFormats_.empty()) id = std::max(id, customFormats_.rbegin()->first + 1);
  pugi::xml_node list = collection("numFmts");
  pugi::xml_node f = list.append_child(xml::qualified(list, "numFmt").c_str());
  f.append_attribute("numFmtId").set_value(id);
  f.append_attribute("formatCode").set_value(code.toUtf8().constData());
  customFormats_[id] = code;
  dates_.clear();
  updateCount(list, childrenNamed(list, "numFmt").size());
  return id;
}

int Styles::withNumberFormat(int xf, const QString& code, bool local) {
  ensurePart();
  const int id = numFmtIdFor(code, local);
  return deriveXf(xf, [id](pugi::xml_node x) {
    xml::setAttr(x, "numFmtId", static_cast<long long>(id));
    xml::setAttr(x, "applyNumberFormat", "1");
  });
}

int Styles::withAlignment(int xf, const std::function<void(pugi::xml_node)>& edit) {
  ensurePart();
  return deriveXf(xf, [&edit](pugi::xml_node x) {
    pugi::xml_node a = xml::getOrAdd(x, "alignment", kXfOrder);
    edit(a);
    if (!a.first_attribute()) x.remove_child(a);
    xml::setAttr(x, "applyAlignment", "1");
  });
}

int Styles::withFont(int xf, const std::function<void(pugi::xml_node)>& edit) {
  pugi::xml_node list = collection("fonts");
  scratch_.reset();
  pugi::xml_node copy;
  if (pugi::xml_node base = font(xf)) {
    copy = scratch_.append_copy(base);
  } else {
    copy = scratch_.append_child(xml::qualified(list, "font").c_str());
  }
  edit(copy);
  pugi::xml_document keep;
  keep.append_copy(copy);  // deriveXf reuses the scratch document
  const int fontId = findOrAppend(list, keep.first_child(), fontIndex_, fonts_);
  return deriveXf(xf, [fontId](pugi::xml_node x) {
    xml::setAttr(x, "fontId", static_cast<long long>(fontId));
    xml::setAttr(x, "applyFont", "1");
  });
}

int Styles::withBorder(int xf, const std::function<void(pugi::xml_node)>& edit) {
  pugi::xml_node list = collection("borders");
  pugi::xml_document work;
  pugi::xml_node copy;
  if (pugi::xml_node base = border(xf)) {
    copy = work.append_copy(base);
  } else {
    copy = work.append_child(xml::qualified(list, "border").c_str());
  }
  edit(copy);
  const int borderId = findOrAppend(list, copy, borderIndex_, borders_);
  return deriveXf(xf, [borderId](pugi::xml_node x) {
    xml::setAttr(x, "borderId", static_cast<long long>(borderId));
    xml::setAttr(x, "applyBorder", "1");
  });
}

}  // namespace excel
