// Paragraph properties (CT_PPr) and the attribute groups inside them that the engine reads and
// writes: indentation (w:ind) and spacing (w:spacing). Lengths come and go as units; the older
// left/right and newer start/end names are the same property.
#pragma once

#include <optional>
#include <vector>

#include "word/oxml/element.h"
#include "word/oxml/tokens.h"
#include "word/oxml/units.h"

namespace word::oxml {

class BorderGroup;
class RunProperties;

enum class Side { Left, Right };

// w:ind. A first-line value is positive for a first-line indent and negative for a hanging one.
// Character units (hundredths of a character) win over the lengths in Word.
class Indentation : public Element {
 public:
  using Element::Element;
  std::optional<Twips> side(Side side) const;
  // Writes under the name the file already uses for that side (w:start in newer files).
  void setSide(Side side, Twips value) const;
  std::optional<Hundredths> sideChars(Side side) const;
  void setSideChars(Side side, Hundredths value) const;
  void clearSideChars(Side side) const;
  std::optional<Twips> firstLine() const;
  void setFirstLine(Twips value) const;  // replaces either kind of first-line length
  std::optional<Hundredths> firstLineChars() const;
  void setFirstLineChars(Hundredths value) const;  // replaces either kind of character value
  void clearFirstLine() const;
  void clearFirstLineChars() const;
};

// w:spacing: space before and after a paragraph and the line spacing.
class Spacing : public Element {
 public:
  enum class Edge { Before, After };
  using Element::Element;
  std::optional<Twips> space(Edge edge) const;
  void setSpace(Edge edge, Twips value) const;
  // Spacing in line units (hundredths of a line), which wins over the length.
  std::optional<Hundredths> lines(Edge edge) const;
  void setLines(Edge edge, Hundredths value) const;
  void clearLines(Edge edge) const;
  // HTML-style automatic spacing.
  bool autospacing(Edge edge) const;
  void setAutospacing(Edge edge, bool on) const;
  void clearAutospacing(Edge edge) const;

  LineRule lineRule() const;
  // The w:line value as stored: 240ths of a line under rule auto, twips otherwise.
  std::optional<double> line() const;
  // The line spacing in points (12 points a line under rule auto); single when absent.
  double linePoints() const;
  // Under rule auto, the line spacing as a share of a line: single when w:line is absent.
  LineShare lineShare() const { return LineShare(line().value_or(240)); }
  // Under rule at least or exactly, the line height: 12 points when w:line is absent.
  Twips lineHeight() const { return Twips(line().value_or(240)); }
  void setLineMultiple(LineShare share) const;
  void setLineFixed(Twips height, LineRule rule) const;  // at least or exactly
};

// w:pPr of a paragraph, of a style, or of the document defaults.
class ParagraphProperties : public Element {
 public:
  using Element::Element;
  // The w:pPr of a paragraph (or a style, or w:pPrDefault); empty when it has none.
  static ParagraphProperties Of(pugi::xml_node owner);
  // The same, created when missing.
  static ParagraphProperties AddTo(pugi::xml_node owner);

  Indentation ind() const { return Indentation(child(w::ind)); }
  Indentation addInd() const { return Indentation(addChild(w::ind)); }
  Spacing spacing() const { return Spacing(child(w::spacing)); }
  Spacing addSpacing() const { return Spacing(addChild(w::spacing)); }

  // w:jc as WdParagraphAlignment; nothing when not set here.
  std::optional<int> alignment() const;
  void setAlignment(int alignment) const;  // 0..4; the caller has checked the range

  // w:outlineLvl 0..8 as Word's OutlineLevel 1..9, 10 for body text; nothing when not set here.
  std::optional<int> outlineLevel() const;

  // The style id of w:pStyle, or "" when none.
  const char* styleId() const;
  void setStyleId(const char* id) const;

  // Word's WordWrap (Latin words may break anywhere) is the inverted w:wordWrap: present with
  // w:val off. Nothing when w:wordWrap is not set here.
  std::optional<bool> wordWrap() const;
  void setWordWrap(bool on) const;

  pugi::xml_node tabs() const { return child(w::tabs); }
  pugi::xml_node addTabs() const { return addChild(w::tabs); }
  void removeTabs() const { removeChildren(w::tabs); }
  // Adds to a w:tabs element a stop that cancels an inherited one at `position`.
  static void AddClearingTab(pugi::xml_node tabs, Twips position);
  // Adds to a w:tabs element a stop of the given alignment and leader at `position`.
  enum class TabAlignment { Left, Center, Right };
  enum class TabLeader { None, Dot };
  static void AddTab(pugi::xml_node tabs, TabAlignment alignment, TabLeader leader, Twips position);
  // The positions of the stops a w:tabs element sets (not those it cancels).
  static std::vector<Twips> SetStops(pugi::xml_node tabs);

  BorderGroup borders() const;
  BorderGroup addBorders() const;
  // The section properties a section's last paragraph holds, or an empty node.
  pugi::xml_node sectionProperties() const { return child(w::sectPr); }

  // The property `name` (w:ind, w:spacing, ...) set here, or an empty node: what a style chain
  // walk asks of each level.
  pugi::xml_node property(const char* name) const { return child(name); }
};

}  // namespace word::oxml
