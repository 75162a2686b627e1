#include "word/oxml/section_properties.h"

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

std::optional<Twips> SectionProperties::margin(Margin which) const {
  return TwipsOf(child(w::pgMar), NameOf(which));
}

}  // namespace word::oxml
