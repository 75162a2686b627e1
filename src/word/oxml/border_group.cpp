#include "word/oxml/border_group.h"

#include "word/oxml/names.h"
#include "word/oxml/schema_order.h"
#include "word/oxml/tokens.h"

namespace word::oxml {

namespace {

struct EdgeNames {
  const char* name;
  const char* newer;  // the same edge's newer spelling, or the name again
};

EdgeNames NamesOf(BorderEdge edge) {
  switch (edge) {
    case BorderEdge::Top:
      return {w::top, w::top};
    case BorderEdge::Left:
      return {w::left, w::start};
    case BorderEdge::Bottom:
      return {w::bottom, w::bottom};
    case BorderEdge::Right:
      return {w::right, w::end};
    case BorderEdge::InsideH:
      return {w::insideH, w::insideH};
    case BorderEdge::InsideV:
      return {w::insideV, w::insideV};
    case BorderEdge::Between:
      break;
  }
  return {w::between, w::between};
}

pugi::xml_node Find(pugi::xml_node group, BorderEdge edge) {
  const EdgeNames n = NamesOf(edge);
  if (pugi::xml_node e = group.child(n.name)) return e;
  return group.child(n.newer);
}

pugi::xml_node FindOrAdd(pugi::xml_node group, BorderEdge edge) {
  if (!group) return {};
  if (pugi::xml_node e = Find(group, edge)) return e;
  return GetOrAddChild(group, NamesOf(edge).name);
}

}  // namespace

std::optional<BorderEdge> EdgeOfBorderType(int t) {
  switch (t) {
    case -1:
      return BorderEdge::Top;
    case -2:
      return BorderEdge::Left;
    case -3:
      return BorderEdge::Bottom;
    case -4:
      return BorderEdge::Right;
    case -5:
      return BorderEdge::InsideH;
    case -6:
      return BorderEdge::InsideV;
    default:
      return std::nullopt;
  }
}

int Border::lineStyle() const {
  if (!node_) return office::word::wdLineStyleNone;
  return LineStyleFromToken(node_.attribute(w::val).value());
}

void Border::setLineStyle(int style, bool cellLevel) const {
  const char* token = LineStyleToken(style, cellLevel);
  if (token == nullptr) return;
  set(w::val, token);
  if (style == office::word::wdLineStyleNone) return;
  if (!has(w::sz) || node_.attribute(w::sz).as_int() == 0) set(w::sz, 4L);
  if (!has(w::space)) set(w::space, 0L);
  if (!has(w::color)) set(w::color, "auto");
}

EighthPoints Border::width() const {
  if (!hasLine()) return EighthPoints(0);
  return EighthPoints(number(w::sz).value_or(4));
}

void Border::setWidth(EighthPoints width) const {
  set(w::sz, width.rounded());
}

void Border::setColor(const char* rgb) const {
  set(w::color, rgb);
}

Border BorderGroup::edge(BorderEdge e) const {
  return Border(Find(node_, e));
}

Border BorderGroup::addEdge(BorderEdge e) const {
  return Border(FindOrAdd(node_, e));
}

void BorderGroup::removeEdge(BorderEdge e) const {
  const EdgeNames n = NamesOf(e);
  removeChildren(n.name);
  removeChildren(n.newer);
}

bool BorderGroup::anyEdge() const {
  return static_cast<bool>(node_.first_child());
}

std::optional<Twips> MarginGroup::side(BorderEdge e) const {
  const pugi::xml_node width = Find(node_, e);
  if (!width) return std::nullopt;
  return Twips(width.attribute(w::w).as_double());
}

void MarginGroup::setSide(BorderEdge e, Twips value) const {
  pugi::xml_node width = FindOrAdd(node_, e);
  if (!width) return;
  width.remove_attribute(w::w);
  width.remove_attribute(w::type);
  width.append_attribute(w::w).set_value(value.rounded());
  width.append_attribute(w::type).set_value(WidthTypeToken(WidthType::Dxa));
}

}  // namespace word::oxml
