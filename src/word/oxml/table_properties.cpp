#include "word/oxml/table_properties.h"

#include <algorithm>

#include "word/oxml/names.h"
#include "word/oxml/schema_order.h"

namespace word::oxml {

namespace {

pugi::xml_node AddProperties(pugi::xml_node owner, const char* name) {
  return owner ? GetOrAddChild(owner, name) : pugi::xml_node();
}

void SetWidth(pugi::xml_node e, long count, WidthType type) {
  if (!e) return;
  e.remove_attribute(w::w);
  e.remove_attribute(w::type);
  e.append_attribute(w::w).set_value(count);
  e.append_attribute(w::type).set_value(WidthTypeToken(type));
}

}  // namespace

// ---- widths ---------------------------------------------------------------------------------

WidthType Width::type() const {
  return WidthTypeFromToken(node_.attribute(w::type).value());
}

double Width::count() const {
  return node_.attribute(w::w).as_double(0);
}

std::optional<Twips> Width::twips() const {
  if (!node_ || type() != WidthType::Dxa) return std::nullopt;
  return Twips(count());
}

std::optional<FiftiethsOfPercent> Width::percent() const {
  if (!node_ || type() != WidthType::Percent) return std::nullopt;
  return FiftiethsOfPercent(count());
}

const char* Width::text() const {
  return node_.attribute(w::w).value();
}

void Width::setAuto() const {
  SetWidth(node_, 0, WidthType::Auto);
}

void Width::setTwips(Twips width) const {
  SetWidth(node_, width.rounded(), WidthType::Dxa);
}

void Width::setPercent(FiftiethsOfPercent width) const {
  SetWidth(node_, width.rounded(), WidthType::Percent);
}

// ---- w:tblPr --------------------------------------------------------------------------------

TableProperties TableProperties::Of(pugi::xml_node tbl) {
  return TableProperties(tbl.child(w::tblPr));
}

TableProperties TableProperties::AddTo(pugi::xml_node tbl) {
  return TableProperties(AddProperties(tbl, w::tblPr));
}

const char* TableProperties::styleId() const {
  return ValueElement(child(w::tblStyle)).value();
}

bool TableProperties::fixedLayout() const {
  return std::strcmp(child(w::tblLayout).attribute(w::type).value(), "fixed") == 0;
}

void TableProperties::setFixedLayout(bool fixed) const {
  if (!fixed) {
    removeChildren(w::tblLayout);
    return;
  }
  pugi::xml_node layout = addChild(w::tblLayout);
  pugi::xml_attribute type = layout.attribute(w::type);
  if (!type) type = layout.append_attribute(w::type);
  type.set_value("fixed");
}

TablePropertyExceptions TablePropertyExceptions::Of(pugi::xml_node tr) {
  return TablePropertyExceptions(tr.child(w::tblPrEx));
}

void TablePropertyExceptions::removeIfEmpty() const {
  if (!node_) return;
  const pugi::xml_node group = child(w::tblBorders);
  if (group && !group.first_child()) node_.remove_child(group);
  if (node_.first_child()) return;
  node_.parent().remove_child(node_);
  node_ = pugi::xml_node();
}

// ---- w:trPr ---------------------------------------------------------------------------------

RowProperties RowProperties::Of(pugi::xml_node tr) {
  return RowProperties(tr.child(w::trPr));
}

RowProperties RowProperties::AddTo(pugi::xml_node tr) {
  return RowProperties(AddProperties(tr, w::trPr));
}

int RowProperties::gridBefore() const {
  return std::clamp(ValueElement(child(w::gridBefore)).number().value_or(0), 0.0, 100000.0);
}

std::optional<Twips> RowProperties::height() const {
  const auto v = ValueElement(child(w::trHeight)).number();
  return v ? std::optional<Twips>(Twips(*v)) : std::nullopt;
}

int RowProperties::heightRule() const {
  return HeightRuleFromToken(child(w::trHeight).attribute(w::hRule).value());
}

void RowProperties::setHeight(Twips height) const {
  ValueElement(addChild(w::trHeight)).setValue(height.rounded());
}

void RowProperties::setHeightRule(int rule) const {
  pugi::xml_node h = addChild(w::trHeight);
  if (!h) return;
  if (!h.attribute(w::val)) h.append_attribute(w::val).set_value(0L);
  h.remove_attribute(w::hRule);
  // Word writes at-least heights without a rule.
  if (rule != office::word::wdRowHeightAtLeast) {
    if (const char* token = HeightRuleToken(rule)) h.append_attribute(w::hRule).set_value(token);
  }
}

bool RowProperties::isHeader() const {
  return ValueElement(child(w::tblHeader)).on();
}

void RowProperties::setHeader(bool on) const {
  if (on) {
    addChild(w::tblHeader).remove_attribute(w::val);
  } else {
    removeChildren(w::tblHeader);
  }
}

// ---- w:tcPr ---------------------------------------------------------------------------------

CellProperties CellProperties::Of(pugi::xml_node tc) {
  return CellProperties(tc.child(w::tcPr));
}

CellProperties CellProperties::AddTo(pugi::xml_node tc) {
  return CellProperties(AddProperties(tc, w::tcPr));
}

int CellProperties::gridSpan() const {
  const double span = ValueElement(child(w::gridSpan)).number().value_or(1);
  return static_cast<int>(std::clamp(span, 1.0, 1000.0));
}

CellProperties::Merge CellProperties::verticalMerge() const {
  const pugi::xml_node vm = child(w::vMerge);
  if (!vm) return Merge::None;
  return std::strcmp(vm.attribute(w::val).value(), "restart") == 0 ? Merge::Restart
                                                                   : Merge::Continue;
}

void CellProperties::setGridSpan(int span) const {
  if (span <= 1) {
    removeChildren(w::gridSpan);
    return;
  }
  ValueElement(addChild(w::gridSpan)).setValue(static_cast<long>(span));
}

void CellProperties::setVerticalMerge(Merge merge) const {
  removeChildren(w::vMerge);
  if (merge == Merge::None) return;
  // A continuing cell is written bare, as Word does; the first cell says "restart".
  pugi::xml_node vm = addChild(w::vMerge);
  if (merge == Merge::Restart) SetAttribute(vm, w::val, "restart");
}

void CellProperties::setFill(const char* rrggbb) const {
  pugi::xml_node shd = addChild(w::shd);
  SetAttribute(shd, w::val, "clear");
  SetAttribute(shd, w::color, "auto");
  SetAttribute(shd, w::fill, rrggbb);
}

int CellProperties::verticalAlignment() const {
  return VerticalAlignmentFromToken(ValueElement(child(w::vAlign)).value());
}

void CellProperties::setVerticalAlignment(int alignment) const {
  if (const char* token = VerticalAlignmentToken(alignment)) {
    ValueElement(addChild(w::vAlign)).setValue(token);
  }
}

// ---- w:tblGrid ------------------------------------------------------------------------------

TableGrid TableGrid::Of(pugi::xml_node tbl) {
  return TableGrid(tbl.child(w::tblGrid));
}

void TableGrid::addColumn(Twips width) const {
  if (!node_) return;
  SetColumnWidth(node_.append_child(w::gridCol), width);
}

std::vector<pugi::xml_node> TableGrid::columns() const {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node g = node_.child(w::gridCol); g; g = g.next_sibling(w::gridCol)) {
    out.push_back(g);
  }
  return out;
}

Twips TableGrid::ColumnWidth(pugi::xml_node gridCol) {
  return Twips(gridCol.attribute(w::w).as_double(0));
}

void TableGrid::SetColumnWidth(pugi::xml_node gridCol, Twips width) {
  pugi::xml_attribute a = gridCol.attribute(w::w);
  if (!a) a = gridCol.append_attribute(w::w);
  a.set_value(width.rounded());
}

}  // namespace word::oxml
