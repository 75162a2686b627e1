#include "word/oxml/section_properties.h"

#include <cstring>

#include "word/oxml/names.h"

namespace word::oxml {

namespace {

std::optional<Twips> TwipsOf(pugi::xml_node e, const char* name) {
  const pugi::xml_attribute a = e.attribute(name);
  if (!a) return std::nullopt;
  return Twips(a.as_double());
}

const char* NameOf(SectionProperties::Margin which) {
  using M = SectionProperties::Margin;
  switch (which) {
    case M::Top:
      return w::top;
    case M::Left:
      return w::left;
    case M::Bottom:
      return w::bottom;
    case M::Right:
      return w::right;
    case M::Gutter:
      return w::gutter;
    case M::Header:
      return w::header;
    case M::Footer:
      break;
  }
  return w::footer;
}

}  // namespace

std::optional<Twips> SectionProperties::pageWidth() const {
  return TwipsOf(child(w::pgSz), w::w);
}

std::optional<Twips> SectionProperties::pageHeight() const {
  return TwipsOf(child(w::pgSz), w::h);
}

bool SectionProperties::landscape() const {
  return std::strcmp(child(w::pgSz).attribute(w::orient).value(), "landscape") == 0;
}

std::optional<Twips> SectionProperties::margin(Margin which) const {
  return TwipsOf(child(w::pgMar), NameOf(which));
}

SectionProperties::GridType SectionProperties::gridType() const {
  const char* t = child(w::docGrid).attribute(w::type).value();
  if (std::strcmp(t, "lines") == 0) return GridType::Lines;
  if (std::strcmp(t, "linesAndChars") == 0) return GridType::LinesAndChars;
  if (std::strcmp(t, "snapToChars") == 0) return GridType::SnapToChars;
  return GridType::None;
}

std::optional<Twips> SectionProperties::gridLinePitch() const {
  return TwipsOf(child(w::docGrid), w::linePitch);
}

SectionProperties::Start SectionProperties::start() const {
  const char* t = ValueElement(child(w::type)).value();
  if (std::strcmp(t, "continuous") == 0) return Start::Continuous;
  if (std::strcmp(t, "nextColumn") == 0) return Start::NextColumn;
  if (std::strcmp(t, "evenPage") == 0) return Start::EvenPage;
  if (std::strcmp(t, "oddPage") == 0) return Start::OddPage;
  return Start::NextPage;
}

bool SectionProperties::restartsNumbering() const {
  return static_cast<bool>(child(w::pgNumType).attribute(w::start));
}

void SectionProperties::setRestartsNumbering(bool on) const {
  if (on) {
    const pugi::xml_node numbers = addChild(w::pgNumType);
    if (numbers && !numbers.attribute(w::start)) SetAttribute(numbers, w::start, 1L);
    return;
  }
  pugi::xml_node numbers = child(w::pgNumType);
  numbers.remove_attribute(w::start);
  if (numbers && !numbers.first_attribute() && !numbers.first_child()) {
    node_.remove_child(numbers);
  }
}

void SectionProperties::remove() const {
  if (node_) node_.parent().remove_child(node_);
  node_ = pugi::xml_node();
}

}  // namespace word::oxml
