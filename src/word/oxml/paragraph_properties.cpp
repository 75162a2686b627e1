#include "word/oxml/paragraph_properties.h"

#include "word/oxml/border_group.h"
#include "word/oxml/names.h"
#include "word/oxml/run_properties.h"
#include "word/oxml/schema_order.h"

namespace word::oxml {

namespace {

// The attribute names of one side of w:ind: the older and the newer spelling of each value.
struct SideNames {
  const char* length;
  const char* newerLength;
  const char* chars;
  const char* newerChars;
};

SideNames NamesOf(Side side) {
  return side == Side::Left ? SideNames{w::left, w::start, w::leftChars, w::startChars}
                            : SideNames{w::right, w::end, w::rightChars, w::endChars};
}

// The name under which a value stands in this element: the newer one when only it is there.
const char* Spelling(pugi::xml_node e, const char* older, const char* newer) {
  return e.attribute(newer) && !e.attribute(older) ? newer : older;
}

struct EdgeNames {
  const char* length;
  const char* lines;
  const char* autospacing;
};

EdgeNames NamesOf(Spacing::Edge edge) {
  return edge == Spacing::Edge::Before ? EdgeNames{w::before, w::beforeLines, w::beforeAutospacing}
                                       : EdgeNames{w::after, w::afterLines, w::afterAutospacing};
}

}  // namespace

// ---- w:ind ----------------------------------------------------------------------------------

std::optional<Twips> Indentation::side(Side s) const {
  const SideNames n = NamesOf(s);
  const auto v = number(Spelling(node_, n.length, n.newerLength));
  return v ? std::optional<Twips>(Twips(*v)) : std::nullopt;
}

void Indentation::setSide(Side s, Twips value) const {
  const SideNames n = NamesOf(s);
  set(Spelling(node_, n.length, n.newerLength), value.rounded());
}

std::optional<Hundredths> Indentation::sideChars(Side s) const {
  const SideNames n = NamesOf(s);
  const auto v = number(Spelling(node_, n.chars, n.newerChars));
  return v ? std::optional<Hundredths>(Hundredths(*v)) : std::nullopt;
}

void Indentation::setSideChars(Side s, Hundredths value) const {
  const SideNames n = NamesOf(s);
  set(Spelling(node_, n.chars, n.newerChars), value.rounded());
}

void Indentation::clearSideChars(Side s) const {
  const SideNames n = NamesOf(s);
  remove(n.chars);
  remove(n.newerChars);
}

std::optional<Twips> Indentation::firstLine() const {
  if (const auto hanging = number(w::hanging)) return Twips(-*hanging);
  const auto v = number(w::firstLine);
  return v ? std::optional<Twips>(Twips(*v)) : std::nullopt;
}

void Indentation::setFirstLine(Twips value) const {
  clearFirstLine();
  if (value.count() >= 0) {
    set(w::firstLine, value.rounded());
  } else {
    set(w::hanging, (-value).rounded());
  }
}

std::optional<Hundredths> Indentation::firstLineChars() const {
  if (const auto hanging = number(w::hangingChars)) return Hundredths(-*hanging);
  const auto v = number(w::firstLineChars);
  return v ? std::optional<Hundredths>(Hundredths(*v)) : std::nullopt;
}

void Indentation::setFirstLineChars(Hundredths value) const {
  clearFirstLineChars();
  if (value.count() >= 0) {
    set(w::firstLineChars, value.rounded());
  } else {
    set(w::hangingChars, Hundredths(-value.count()).rounded());
  }
}

void Indentation::clearFirstLine() const {
  remove(w::firstLine);
  remove(w::hanging);
}

void Indentation::clearFirstLineChars() const {
  remove(w::firstLineChars);
  remove(w::hangingChars);
}

// ---- w:spacing ------------------------------------------------------------------------------

std::optional<Twips> Spacing::space(Edge edge) const {
  const auto v = number(NamesOf(edge).length);
  return v ? std::optional<Twips>(Twips(*v)) : std::nullopt;
}

void Spacing::setSpace(Edge edge, Twips value) const {
  set(NamesOf(edge).length, value.rounded());
}

std::optional<Hundredths> Spacing::lines(Edge edge) const {
  const auto v = number(NamesOf(edge).lines);
  return v ? std::optional<Hundredths>(Hundredths(*v)) : std::nullopt;
}

void Spacing::setLines(Edge edge, Hundredths value) const {
  set(NamesOf(edge).lines, value.rounded());
}

void Spacing::clearLines(Edge edge) const {
  remove(NamesOf(edge).lines);
}

bool Spacing::autospacing(Edge edge) const {
  // Unlike on/off elements, an absent autospacing attribute means off.
  const pugi::xml_attribute a = node_.attribute(NamesOf(edge).autospacing);
  return a && OnOffAttribute(a);
}

void Spacing::setAutospacing(Edge edge, bool on) const {
  set(NamesOf(edge).autospacing, on ? "1" : "0");
}

void Spacing::clearAutospacing(Edge edge) const {
  remove(NamesOf(edge).autospacing);
}

LineRule Spacing::lineRule() const {
  return LineRuleFromToken(text(w::lineRule));
}

std::optional<double> Spacing::line() const {
  return number(w::line);
}

double Spacing::linePoints() const {
  const double value = line().value_or(240);
  return lineRule() == LineRule::Auto ? LineShare(value).lines() * 12 : Twips(value).points();
}

void Spacing::setLineMultiple(LineShare share) const {
  set(w::line, share.rounded());
  set(w::lineRule, LineRuleToken(LineRule::Auto));
}

void Spacing::setLineFixed(Twips height, LineRule rule) const {
  set(w::line, height.rounded());
  set(w::lineRule, LineRuleToken(rule));
}

// ---- w:pPr ----------------------------------------------------------------------------------

ParagraphProperties ParagraphProperties::Of(pugi::xml_node owner) {
  return ParagraphProperties(owner.child(w::pPr));
}

ParagraphProperties ParagraphProperties::AddTo(pugi::xml_node owner) {
  return ParagraphProperties(owner ? GetOrAddChild(owner, w::pPr) : pugi::xml_node());
}

std::optional<int> ParagraphProperties::alignment() const {
  const ValueElement jc(child(w::jc));
  if (!jc) return std::nullopt;
  return AlignmentFromToken(jc.value());
}

void ParagraphProperties::setAlignment(int alignment) const {
  if (const char* token = AlignmentToken(alignment)) ValueElement(addChild(w::jc)).setValue(token);
}

std::optional<int> ParagraphProperties::outlineLevel() const {
  const ValueElement level(child(w::outlineLvl));
  if (!level) return std::nullopt;
  const int v = static_cast<int>(level.number().value_or(9));
  return v >= 0 && v <= 8 ? v + 1 : 10;
}

const char* ParagraphProperties::styleId() const {
  return ValueElement(child(w::pStyle)).value();
}

void ParagraphProperties::setStyleId(const char* id) const {
  ValueElement(addChild(w::pStyle)).setValue(id);
}

std::optional<bool> ParagraphProperties::wordWrap() const {
  const ValueElement e(child(w::wordWrap));
  if (!e) return std::nullopt;
  return !e.on();
}

void ParagraphProperties::setWordWrap(bool on) const {
  if (on) {
    ValueElement(addChild(w::wordWrap)).setValue("0");
  } else {
    removeChildren(w::wordWrap);
  }
}

void ParagraphProperties::AddClearingTab(pugi::xml_node tabs, Twips position) {
  pugi::xml_node tab = tabs.append_child(w::tab);
  tab.append_attribute(w::val).set_value("clear");
  tab.append_attribute(w::pos).set_value(position.rounded());
}

void ParagraphProperties::AddTab(pugi::xml_node tabs, TabAlignment alignment, TabLeader leader,
                                 Twips position) {
  pugi::xml_node tab = tabs.append_child(w::tab);
  const char* const kAlignments[] = {"left", "center", "right"};
  tab.append_attribute(w::val).set_value(kAlignments[static_cast<int>(alignment)]);
  if (leader == TabLeader::Dot) tab.append_attribute(w::leader).set_value("dot");
  tab.append_attribute(w::pos).set_value(position.rounded());
}

std::vector<Twips> ParagraphProperties::SetStops(pugi::xml_node tabs) {
  std::vector<Twips> out;
  for (pugi::xml_node t = tabs.child(w::tab); t; t = t.next_sibling(w::tab)) {
    if (std::strcmp(t.attribute(w::val).value(), "clear") != 0) {
      out.emplace_back(t.attribute(w::pos).as_double());
    }
  }
  return out;
}

BorderGroup ParagraphProperties::borders() const {
  return BorderGroup(child(w::pBdr));
}

BorderGroup ParagraphProperties::addBorders() const {
  return BorderGroup(addChild(w::pBdr));
}

}  // namespace word::oxml
