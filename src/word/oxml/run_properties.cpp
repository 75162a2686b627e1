#include "word/oxml/run_properties.h"

#include "word/oxml/names.h"
#include "word/oxml/schema_order.h"

namespace word::oxml {

const char* RunFonts::ascii() const {
  return node_.attribute(w::ascii).value();
}

const char* RunFonts::eastAsia() const {
  return node_.attribute(w::eastAsia).value();
}

void RunFonts::setLatin(const char* name) const {
  remove(w::asciiTheme);
  remove(w::hAnsiTheme);
  set(w::ascii, name);
  set(w::hAnsi, name);
}

void RunFonts::setEastAsia(const char* name) const {
  remove(w::eastAsiaTheme);
  set(w::eastAsia, name);
}

RunProperties RunProperties::Of(pugi::xml_node owner) {
  if (Is(owner, w::p)) return RunProperties(owner.child(w::pPr).child(w::rPr));
  return RunProperties(owner.child(w::rPr));
}

RunProperties RunProperties::AddTo(pugi::xml_node owner) {
  if (!owner) return RunProperties();
  if (Is(owner, w::p)) return RunProperties(GetOrAddChild(GetOrAddChild(owner, w::pPr), w::rPr));
  return RunProperties(GetOrAddChild(owner, w::rPr));
}

std::optional<bool> RunProperties::bold() const {
  const ValueElement b(child(w::b));
  if (!b) return std::nullopt;
  return b.on();
}

void RunProperties::setBold(bool on) const {
  for (const char* name : {w::b, w::bCs}) {
    pugi::xml_node b = addChild(name);
    b.remove_attribute(w::val);
    // Word writes a bare element for on and w:val="0" for off.
    if (!on) b.append_attribute(w::val).set_value("0");
  }
}

void RunProperties::setItalic(bool on) const {
  for (const char* name : {w::i, w::iCs}) {
    pugi::xml_node i = addChild(name);
    i.remove_attribute(w::val);
    if (!on) i.append_attribute(w::val).set_value("0");
  }
}

void RunProperties::setStrike() const {
  addChild(w::strike).remove_attribute(w::val);
}

void RunProperties::setUnderline(const char* token) const {
  SetAttribute(addChild(w::u), w::val, token);
}

void RunProperties::setVerticalAlignment(const char* token) const {
  SetAttribute(addChild(w::vertAlign), w::val, token);
}

void RunProperties::setColor(const char* rrggbb) const {
  ValueElement(addChild(w::color)).setValue(rrggbb);
}

std::optional<HalfPoints> RunProperties::size() const {
  const ValueElement sz(child(w::sz));
  const auto v = sz.number();
  return v ? std::optional<HalfPoints>(HalfPoints(*v)) : std::nullopt;
}

void RunProperties::setSize(HalfPoints size) const {
  ValueElement(addChild(w::sz)).setValue(size.rounded());
  ValueElement(addChild(w::szCs)).setValue(size.rounded());
}

const char* RunProperties::styleId() const {
  return ValueElement(child(w::rStyle)).value();
}

}  // namespace word::oxml
