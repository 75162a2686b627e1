// ParagraphFormat of a range, a selection or a style: reads give the effective value (or
// wdUndefined when the paragraphs differ); writes set direct properties on every paragraph.
#include <QString>

#include <cmath>
#include <functional>

#include "office/rejected.h"
#include "office/units.h"
#include "word/engine.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/run_properties.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;
using oxml::Hundredths;
using oxml::Indentation;
using oxml::LineRule;
using oxml::LineShare;
using oxml::ParagraphProperties;
using oxml::Side;
using oxml::Spacing;
using oxml::Twips;
using Edge = oxml::Spacing::Edge;
namespace w = oxml::w;

void RequireRange(bool ok, const char* member) {
  if (!ok) reject(RejectCode::ValueOutOfRange, member, QStringLiteral("Value out of range"));
}

double PointsOr0(std::optional<Twips> v) {
  return v ? v->points() : 0;
}
double UnitsOr0(std::optional<Hundredths> v) {
  return v ? v->units() : 0;
}

// WdLineSpacing of a w:spacing: at least and exactly by their rule; single, 1.5 lines and double
// by their share of a line; any other share is "multiple".
int RuleOf(const Spacing& s) {
  switch (s.lineRule()) {
    case LineRule::AtLeast:
      return ow::wdLineSpaceAtLeast;
    case LineRule::Exact:
      return ow::wdLineSpaceExactly;
    case LineRule::Auto:
      break;
  }
  const long line = static_cast<long>(s.line().value_or(240));
  if (line == 240) return ow::wdLineSpaceSingle;
  if (line == 360) return ow::wdLineSpace1pt5;
  if (line == 480) return ow::wdLineSpaceDouble;
  return ow::wdLineSpaceMultiple;
}

class ParagraphFormatObject : public ow::ParagraphFormat {
 public:
  // Either paragraphs, or one style.
  ParagraphFormatObject(DocxDocument& doc, std::vector<pugi::xml_node> paragraphs,
                        pugi::xml_node style)
      : doc_(&doc), paragraphs_(std::move(paragraphs)), style_(style) {}

  double LeftIndent() override {
    return read(w::ind,
                [](const ParagraphProperties& p) { return PointsOr0(p.ind().side(Side::Left)); });
  }
  void SetLeftIndent(double pt) override { setIndent(Side::Left, pt); }
  double RightIndent() override {
    return read(w::ind,
                [](const ParagraphProperties& p) { return PointsOr0(p.ind().side(Side::Right)); });
  }
  void SetRightIndent(double pt) override { setIndent(Side::Right, pt); }
  double FirstLineIndent() override {
    return read(w::ind,
                [](const ParagraphProperties& p) { return PointsOr0(p.ind().firstLine()); });
  }
  void SetFirstLineIndent(double pt) override {
    RequireRange(std::fabs(pt) <= 1584, "ParagraphFormat.FirstLineIndent");
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) {
      const Indentation ind = pPr.addInd();
      ind.clearFirstLineChars();
      ind.setFirstLine(Twips::FromPoints(pt));
    });
  }
  double CharacterUnitLeftIndent() override { return chars(Side::Left); }
  void SetCharacterUnitLeftIndent(double c) override { setChars(Side::Left, c); }
  double CharacterUnitRightIndent() override { return chars(Side::Right); }
  void SetCharacterUnitRightIndent(double c) override { setChars(Side::Right, c); }
  double CharacterUnitFirstLineIndent() override {
    return read(w::ind,
                [](const ParagraphProperties& p) { return UnitsOr0(p.ind().firstLineChars()); });
  }
  void SetCharacterUnitFirstLineIndent(double c) override {
    RequireRange(std::fabs(c) <= 1000, "ParagraphFormat.CharacterUnitFirstLineIndent");
    forEach([&](pugi::xml_node owner, const ParagraphProperties& pPr) {
      const Indentation ind = pPr.addInd();
      if (c == 0) {
        ind.setFirstLineChars(Hundredths(0));
        return;
      }
      // Character units win over twips in Word; the twips are written too, for readers that know
      // only those: c characters of the paragraph's font size.
      ind.setFirstLineChars(Hundredths::FromUnits(c));
      ind.setFirstLine(Twips::FromPoints(c * fontSizeOf(owner)));
    });
  }
  double SpaceBefore() override { return spacingPoints(Edge::Before); }
  void SetSpaceBefore(double pt) override { setSpace(Edge::Before, pt); }
  double SpaceAfter() override { return spacingPoints(Edge::After); }
  void SetSpaceAfter(double pt) override { setSpace(Edge::After, pt); }
  bool SpaceBeforeAuto() override { return autospacing(Edge::Before); }
  void SetSpaceBeforeAuto(bool on) override { setAuto(Edge::Before, on); }
  bool SpaceAfterAuto() override { return autospacing(Edge::After); }
  void SetSpaceAfterAuto(bool on) override { setAuto(Edge::After, on); }
  double LineUnitBefore() override { return lineUnits(Edge::Before); }
  void SetLineUnitBefore(double lines) override { setLines(Edge::Before, lines); }
  double LineUnitAfter() override { return lineUnits(Edge::After); }
  void SetLineUnitAfter(double lines) override { setLines(Edge::After, lines); }

  int LineSpacingRule() override {
    return static_cast<int>(read(w::spacing, [](const ParagraphProperties& p) {
      return static_cast<double>(RuleOf(p.spacing()));
    }));
  }
  void SetLineSpacingRule(int rule) override {
    RequireRange(rule >= 0 && rule <= 5, "ParagraphFormat.LineSpacingRule");
    forEach([&](pugi::xml_node owner, const ParagraphProperties& pPr) {
      const Spacing e = pPr.addSpacing();
      // Only the rules that keep a size in points need the spacing the paragraph has now; the
      // table pass sets "single" on every paragraph of every table.
      const auto current = [&] { return effective(owner, w::spacing).spacing().linePoints(); };
      switch (rule) {
        case ow::wdLineSpaceSingle:
          e.setLineMultiple(LineShare::FromLines(1));
          break;
        case ow::wdLineSpace1pt5:
          e.setLineMultiple(LineShare::FromLines(1.5));
          break;
        case ow::wdLineSpaceDouble:
          e.setLineMultiple(LineShare::FromLines(2));
          break;
        case ow::wdLineSpaceAtLeast:
          e.setLineFixed(Twips::FromPoints(std::max(current(), 12.0)), LineRule::AtLeast);
          break;
        case ow::wdLineSpaceExactly:
          e.setLineFixed(Twips::FromPoints(current()), LineRule::Exact);
          break;
        default:
          e.setLineMultiple(LineShare::FromPoints(current()));
      }
    });
  }
  double LineSpacing() override {
    return read(w::spacing, [](const ParagraphProperties& p) { return p.spacing().linePoints(); });
  }
  void SetLineSpacing(double pt) override {
    RequireRange(pt > 0 && pt <= 1584, "ParagraphFormat.LineSpacing");
    forEach([&](pugi::xml_node owner, const ParagraphProperties& pPr) {
      // Single, 1.5 lines, double and multiple become "multiple" (points / 12 lines); at least and
      // exactly keep their rule.
      const int rule = RuleOf(effective(owner, w::spacing).spacing());
      if (rule == ow::wdLineSpaceAtLeast || rule == ow::wdLineSpaceExactly) {
        pPr.addSpacing().setLineFixed(Twips::FromPoints(pt), rule == ow::wdLineSpaceAtLeast
                                                                 ? LineRule::AtLeast
                                                                 : LineRule::Exact);
      } else {
        pPr.addSpacing().setLineMultiple(LineShare::FromPoints(pt));
      }
    });
  }
  bool WordWrap() override {
    return read(w::wordWrap, [](const ParagraphProperties& p) {
             return p.wordWrap().value_or(false) ? 1.0 : 0.0;
           }) != 0;
  }
  void SetWordWrap(bool on) override {
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) { pPr.setWordWrap(on); });
  }
  int Alignment() override {
    return static_cast<int>(read(w::jc, [](const ParagraphProperties& p) {
      return static_cast<double>(p.alignment().value_or(ow::wdAlignParagraphLeft));
    }));
  }
  void SetAlignment(int alignment) override {
    RequireRange(alignment >= 0 && alignment <= 4, "ParagraphFormat.Alignment");
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) { pPr.setAlignment(alignment); });
  }
  int OutlineLevel() override {
    return static_cast<int>(read(w::outlineLvl, [](const ParagraphProperties& p) {
      return static_cast<double>(p.outlineLevel().value_or(10));
    }));
  }
  ow::TabStopsRef TabStops() override;
  ow::BordersRef Borders() override { return MakeParagraphBorders(*doc_, paragraphs_); }

  // Every paragraph (or the style) with its w:pPr, created when missing.
  void forEach(const std::function<void(pugi::xml_node, const ParagraphProperties&)>& edit) {
    if (style_) {
      edit(style_, ParagraphProperties::AddTo(style_));
      doc_->stylesChanged();
      return;
    }
    for (pugi::xml_node p : paragraphs_) edit(p, ParagraphProperties::AddTo(p));
    doc_->formattingChanged();
  }
  // The properties that give one paragraph (or the style) its effective `property`: the w:pPr
  // nearest to it in the style hierarchy that sets it, or an empty one.
  ParagraphProperties effective(pugi::xml_node owner, const char* property) {
    if (style_)
      return ParagraphProperties(doc_->styles().styleParagraphProperty(style_, property).parent());
    // Direct formatting wins over everything: the table style's parts are looked up only when
    // the paragraph does not set the property itself.
    const ParagraphProperties own = ParagraphProperties::Of(owner);
    if (own.property(property)) return own;
    const pugi::xml_node found =
        doc_->styles().paragraphProperty(owner, property, doc_->tableStylePartsOf(owner));
    return ParagraphProperties(found.parent());
  }

 private:
  double fontSizeOf(pugi::xml_node owner) {
    if (style_) return 10.5;
    const pugi::xml_node sz = doc_->styles().runProperty(owner.child(w::r), owner, w::sz);
    const auto size = oxml::RunProperties(sz.parent()).size();
    return size ? size->points() : 10.5;
  }

  double read(const char* property,
              const std::function<double(const ParagraphProperties&)>& value) {
    std::vector<pugi::xml_node> owners = style_ ? std::vector<pugi::xml_node>{style_} : paragraphs_;
    double result = 0;
    bool any = false;
    for (pugi::xml_node owner : owners) {
      const double v = value(effective(owner, property));
      if (any && v != result) return ow::wdUndefined;
      result = v;
      any = true;
    }
    return result;
  }
  void setIndent(Side side, double pt) {
    RequireRange(std::fabs(pt) <= 1584, "ParagraphFormat indent");
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) {
      // An indent in points replaces one in character units (which would win over it).
      const Indentation ind = pPr.addInd();
      ind.clearSideChars(side);
      ind.setSide(side, Twips::FromPoints(pt));
    });
  }
  double chars(Side side) {
    return read(w::ind,
                [side](const ParagraphProperties& p) { return UnitsOr0(p.ind().sideChars(side)); });
  }
  void setChars(Side side, double c) {
    RequireRange(std::fabs(c) <= 1000, "ParagraphFormat character indent");
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) {
      pPr.addInd().setSideChars(side, Hundredths::FromUnits(c));
    });
  }
  double spacingPoints(Edge edge) {
    return read(w::spacing, [edge](const ParagraphProperties& p) {
      return PointsOr0(p.spacing().space(edge));
    });
  }
  void setSpace(Edge edge, double pt) {
    RequireRange(pt >= 0 && pt <= 1584, "ParagraphFormat spacing");
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) {
      const Spacing e = pPr.addSpacing();
      e.clearLines(edge);
      e.clearAutospacing(edge);
      e.setSpace(edge, Twips::FromPoints(pt));
    });
  }
  bool autospacing(Edge edge) {
    return read(w::spacing, [edge](const ParagraphProperties& p) {
             return p.spacing().autospacing(edge) ? 1.0 : 0.0;
           }) != 0;
  }
  void setAuto(Edge edge, bool on) {
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) {
      pPr.addSpacing().setAutospacing(edge, on);
    });
  }
  double lineUnits(Edge edge) {
    return read(w::spacing,
                [edge](const ParagraphProperties& p) { return UnitsOr0(p.spacing().lines(edge)); });
  }
  void setLines(Edge edge, double lines) {
    RequireRange(lines >= 0 && lines <= 100, "ParagraphFormat line units");
    forEach([&](pugi::xml_node, const ParagraphProperties& pPr) {
      // Spacing in lines is a fixed spacing: Word's automatic spacing goes off.
      const Spacing e = pPr.addSpacing();
      e.clearAutospacing(edge);
      e.setLines(edge, Hundredths::FromUnits(lines));
      e.setSpace(edge, Twips::FromPoints(office::LinesToPoints(lines)));
    });
  }

  DocxDocument* doc_;
  std::vector<pugi::xml_node> paragraphs_;
  pugi::xml_node style_;
};

class TabStopsObject : public ow::TabStops {
 public:
  explicit TabStopsObject(std::shared_ptr<ParagraphFormatObject> format)
      : format_(std::move(format)) {}
  int Count() override { return static_cast<int>(inherited(pugi::xml_node()).size()); }
  void ClearAll() override {
    // Direct tab stops go; tab stops the style defines are cancelled by "clear" entries.
    format_->forEach([&](pugi::xml_node owner, const ParagraphProperties& pPr) {
      pPr.removeTabs();
      const std::vector<Twips> positions = inherited(owner);
      if (positions.empty()) return;
      const pugi::xml_node tabs = pPr.addTabs();
      for (Twips pos : positions) ParagraphProperties::AddClearingTab(tabs, pos);
    });
  }

 private:
  std::vector<Twips> inherited(pugi::xml_node owner) {
    if (!owner) return {};
    // What the paragraph's style chain sets, after its own direct tabs are gone.
    if (ParagraphProperties::Of(owner).tabs()) return {};
    return ParagraphProperties::SetStops(format_->effective(owner, w::tabs).tabs());
  }
  std::shared_ptr<ParagraphFormatObject> format_;
};

ow::TabStopsRef ParagraphFormatObject::TabStops() {
  return std::make_shared<TabStopsObject>(std::make_shared<ParagraphFormatObject>(*this));
}

}  // namespace

ow::ParagraphFormatRef MakeParagraphFormat(DocxDocument& doc,
                                           std::vector<pugi::xml_node> paragraphs) {
  return std::make_shared<ParagraphFormatObject>(doc, std::move(paragraphs), pugi::xml_node());
}

ow::ParagraphFormatRef MakeStyleParagraphFormat(DocxDocument& doc, pugi::xml_node style) {
  return std::make_shared<ParagraphFormatObject>(doc, std::vector<pugi::xml_node>{}, style);
}

}  // namespace word
