// Run properties (CT_RPr): the four font slots, bold and size, and the run style. The same element
// type serves a run's w:rPr, a paragraph mark's, a style's and the document defaults'.
#pragma once

#include <optional>

#include "word/oxml/element.h"
#include "word/oxml/units.h"

namespace word::oxml {

// w:rFonts. Word picks a font per character from four slots: ASCII and high ANSI (Latin text),
// East Asian, and complex script. A theme attribute (w:asciiTheme ...) wins over the name beside
// it.
class RunFonts : public Element {
 public:
  using Element::Element;
  const char* ascii() const;     // "" when not set here
  const char* eastAsia() const;  // "" when not set here
  // Sets the Latin slots (ASCII and high ANSI), dropping their theme fonts.
  void setLatin(const char* name) const;
  // Sets the East Asian slot, dropping its theme font.
  void setEastAsia(const char* name) const;
};

class RunProperties : public Element {
 public:
  using Element::Element;
  // The w:rPr of a run (or a style, or w:rPrDefault); empty when it has none.
  static RunProperties Of(pugi::xml_node owner);
  // The same, created when missing. For a paragraph it is its mark's, inside w:pPr.
  static RunProperties AddTo(pugi::xml_node owner);

  RunFonts fonts() const { return RunFonts(child(w::rFonts)); }
  RunFonts addFonts() const { return RunFonts(addChild(w::rFonts)); }

  // w:b as set here: nothing when not set.
  std::optional<bool> bold() const;
  // Sets w:b and its complex-script twin w:bCs.
  void setBold(bool on) const;

  // Sets w:i and its complex-script twin w:iCs.
  void setItalic(bool on) const;
  // w:color of `rrggbb` ("FF0000").
  void setColor(const char* rrggbb) const;
  // w:strike: a line through the text.
  void setStrike() const;
  // w:u of `token` ("single", "double", ...).
  void setUnderline(const char* token) const;
  // w:vertAlign: "superscript" or "subscript".
  void setVerticalAlignment(const char* token) const;

  // w:sz as set here.
  std::optional<HalfPoints> size() const;
  // Sets w:sz and its complex-script twin w:szCs.
  void setSize(HalfPoints size) const;

  // w:noProof: the spelling and grammar checkers skip the text.
  void setNoProof() const { addChild(w::noProof); }

  // The character style id of w:rStyle, or "".
  const char* styleId() const;

  // The property `name` (w:rFonts, w:sz, w:b, ...) set here, or an empty node: what a style
  // chain walk asks of each level.
  pugi::xml_node property(const char* name) const { return child(name); }
};

}  // namespace word::oxml
