// ParagraphFormat of a range, a selection or a style: reads give the effective value (or
// wdUndefined when the paragraphs differ); writes set direct properties on every paragraph.
#include <QString>

#include <cmath>
#include <cstring>
#include <functional>

#include "office/rejected.h"
#include "office/units.h"
#include "word/engine.h"
#include "word/xml_schema.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;

void RequireRange(bool ok, const char* member) {
  if (!ok) reject(RejectCode::ValueOutOfRange, member, QStringLiteral("Value out of range"));
}

// Attribute pairs where the newer name (start/end) replaces the older (left/right).
const char* Either(pugi::xml_node e, const char* older, const char* newer) {
  return e.attribute(newer) && !e.attribute(older) ? newer : older;
}

double AttrOr(pugi::xml_node e, const char* name, double fallback) {
  pugi::xml_attribute a = e.attribute(name);
  return a ? a.as_double(fallback) : fallback;
}

class ParagraphFormatObject : public ow::ParagraphFormat {
 public:
  // Either paragraphs, or one style.
  ParagraphFormatObject(DocxDocument& doc, std::vector<pugi::xml_node> paragraphs,
                        pugi::xml_node style)
      : doc_(&doc), paragraphs_(std::move(paragraphs)), style_(style) {}

  double LeftIndent() override {
    return read("w:ind",
                [](pugi::xml_node e) { return AttrOr(e, Either(e, "w:left", "w:start"), 0) / 20; });
  }
  void SetLeftIndent(double pt) override {
    setIndent("w:left", "w:start", "w:leftChars", "w:startChars", pt);
  }
  double RightIndent() override {
    return read("w:ind",
                [](pugi::xml_node e) { return AttrOr(e, Either(e, "w:right", "w:end"), 0) / 20; });
  }
  void SetRightIndent(double pt) override {
    setIndent("w:right", "w:end", "w:rightChars", "w:endChars", pt);
  }
  double FirstLineIndent() override {
    return read("w:ind", [](pugi::xml_node e) {
      if (e.attribute("w:hanging")) return -AttrOr(e, "w:hanging", 0) / 20;
      return AttrOr(e, "w:firstLine", 0) / 20;
    });
  }
  void SetFirstLineIndent(double pt) override {
    RequireRange(std::fabs(pt) <= 1584, "ParagraphFormat.FirstLineIndent");
    write("w:ind", [&](pugi::xml_node e) {
      for (const char* a : {"w:firstLine", "w:hanging", "w:firstLineChars", "w:hangingChars"})
        e.remove_attribute(a);
      SetAttr(e, pt >= 0 ? "w:firstLine" : "w:hanging", office::PointsToTwips(std::fabs(pt)));
    });
  }
  double CharacterUnitLeftIndent() override { return chars("w:leftChars"); }
  void SetCharacterUnitLeftIndent(double c) override { setChars("w:leftChars", c); }
  double CharacterUnitRightIndent() override { return chars("w:rightChars"); }
  void SetCharacterUnitRightIndent(double c) override { setChars("w:rightChars", c); }
  double CharacterUnitFirstLineIndent() override {
    return read("w:ind", [](pugi::xml_node e) {
      if (e.attribute("w:hangingChars")) return -AttrOr(e, "w:hangingChars", 0) / 100;
      return AttrOr(e, "w:firstLineChars", 0) / 100;
    });
  }
  void SetCharacterUnitFirstLineIndent(double c) override {
    RequireRange(std::fabs(c) <= 1000, "ParagraphFormat.CharacterUnitFirstLineIndent");
    forEach([&](pugi::xml_node owner, pugi::xml_node pPr) {
      pugi::xml_node e = GetOrAdd(pPr, "w:ind");
      e.remove_attribute("w:hangingChars");
      e.remove_attribute("w:firstLineChars");
      if (c == 0) {
        SetAttr(e, "w:firstLineChars", 0L);
        return;
      }
      // Character units win over twips in Word; the twips are written too, for readers that know
      // only those: c characters of the paragraph's font size.
      const double twips = std::fabs(c) * fontSizeOf(owner) * 20;
      e.remove_attribute("w:firstLine");
      e.remove_attribute("w:hanging");
      SetAttr(e, c > 0 ? "w:firstLineChars" : "w:hangingChars", std::lround(std::fabs(c) * 100));
      SetAttr(e, c > 0 ? "w:firstLine" : "w:hanging", std::lround(twips));
    });
  }
  double SpaceBefore() override { return spacingPoints("w:before"); }
  void SetSpaceBefore(double pt) override {
    setSpace("w:before", "w:beforeLines", "w:beforeAutospacing", pt);
  }
  double SpaceAfter() override { return spacingPoints("w:after"); }
  void SetSpaceAfter(double pt) override {
    setSpace("w:after", "w:afterLines", "w:afterAutospacing", pt);
  }
  bool SpaceBeforeAuto() override {
    return read("w:spacing", [](pugi::xml_node e) { return onOff(e, "w:beforeAutospacing"); }) != 0;
  }
  void SetSpaceBeforeAuto(bool on) override { setAuto("w:beforeAutospacing", on); }
  bool SpaceAfterAuto() override {
    return read("w:spacing", [](pugi::xml_node e) { return onOff(e, "w:afterAutospacing"); }) != 0;
  }
  void SetSpaceAfterAuto(bool on) override { setAuto("w:afterAutospacing", on); }
  double LineUnitBefore() override {
    return read("w:spacing", [](pugi::xml_node e) { return AttrOr(e, "w:beforeLines", 0) / 100; });
  }
  void SetLineUnitBefore(double lines) override {
    setLines("w:beforeLines", "w:before", "w:beforeAutospacing", lines);
  }
  double LineUnitAfter() override {
    return read("w:spacing", [](pugi::xml_node e) { return AttrOr(e, "w:afterLines", 0) / 100; });
  }
  void SetLineUnitAfter(double lines) override {
    setLines("w:afterLines", "w:after", "w:afterAutospacing", lines);
  }

  int LineSpacingRule() override {
    return static_cast<int>(
        read("w:spacing", [](pugi::xml_node e) { return static_cast<double>(RuleOf(e)); }));
  }
  void SetLineSpacingRule(int rule) override {
    RequireRange(rule >= 0 && rule <= 5, "ParagraphFormat.LineSpacingRule");
    forEach([&](pugi::xml_node owner, pugi::xml_node pPr) {
      pugi::xml_node e = GetOrAdd(pPr, "w:spacing");
      // Only the rules that keep a size in points need the spacing the paragraph has now; the
      // table pass sets "single" on every paragraph of every table.
      const auto current = [&] { return PointsOf(effectiveSpacing(owner)); };
      switch (rule) {
        case ow::wdLineSpaceSingle:
          setLine(e, 240, "auto");
          break;
        case ow::wdLineSpace1pt5:
          setLine(e, 360, "auto");
          break;
        case ow::wdLineSpaceDouble:
          setLine(e, 480, "auto");
          break;
        case ow::wdLineSpaceAtLeast:
          setLine(e, office::PointsToTwips(std::max(current(), 12.0)), "atLeast");
          break;
        case ow::wdLineSpaceExactly:
          setLine(e, office::PointsToTwips(current()), "exact");
          break;
        default:
          setLine(e, std::lround(current() * 20), "auto");
      }
    });
  }
  double LineSpacing() override {
    return read("w:spacing", [](pugi::xml_node e) { return PointsOf(e); });
  }
  void SetLineSpacing(double pt) override {
    RequireRange(pt > 0 && pt <= 1584, "ParagraphFormat.LineSpacing");
    forEach([&](pugi::xml_node owner, pugi::xml_node pPr) {
      // Single, 1.5 lines, double and multiple become "multiple" (points / 12 lines); at least and
      // exactly keep their rule. Multiples are stored in 240ths of a line: pt / 12 * 240.
      const int rule = RuleOf(effectiveSpacing(owner));
      const char* kind = rule == ow::wdLineSpaceAtLeast   ? "atLeast"
                         : rule == ow::wdLineSpaceExactly ? "exact"
                                                          : "auto";
      setLine(GetOrAdd(pPr, "w:spacing"), office::PointsToTwips(pt), kind);
    });
  }
  bool WordWrap() override {
    // Word's WordWrap = True is <w:wordWrap w:val="0"/>: Latin words may break anywhere.
    return read("w:wordWrap", [](pugi::xml_node e) { return e && !OnOffValue(e) ? 1.0 : 0.0; }) !=
           0;
  }
  void SetWordWrap(bool on) override {
    forEach([&](pugi::xml_node, pugi::xml_node pPr) {
      if (on) {
        SetAttr(GetOrAdd(pPr, "w:wordWrap"), "w:val", "0");
      } else {
        RemoveChildren(pPr, "w:wordWrap");
      }
    });
  }
  int Alignment() override {
    return static_cast<int>(
        read("w:jc", [](pugi::xml_node e) { return static_cast<double>(AlignmentOf(e)); }));
  }
  void SetAlignment(int alignment) override {
    static const char* const kNames[] = {"left", "center", "right", "both", "distribute"};
    RequireRange(alignment >= 0 && alignment <= 4, "ParagraphFormat.Alignment");
    forEach([&](pugi::xml_node, pugi::xml_node pPr) {
      SetAttr(GetOrAdd(pPr, "w:jc"), "w:val", kNames[alignment]);
    });
  }
  int OutlineLevel() override {
    return static_cast<int>(read("w:outlineLvl", [](pugi::xml_node e) {
      if (!e) return 10.0;
      const int level = e.attribute("w:val").as_int(9);
      return level >= 0 && level <= 8 ? level + 1.0 : 10.0;
    }));
  }
  ow::TabStopsRef TabStops() override;
  ow::BordersRef Borders() override { return MakeParagraphBorders(*doc_, paragraphs_); }

  static int AlignmentOf(pugi::xml_node jc) {
    const char* v = jc.attribute("w:val").value();
    if (!jc || std::strcmp(v, "left") == 0 || std::strcmp(v, "start") == 0)
      return ow::wdAlignParagraphLeft;
    if (std::strcmp(v, "center") == 0) return ow::wdAlignParagraphCenter;
    if (std::strcmp(v, "right") == 0 || std::strcmp(v, "end") == 0)
      return ow::wdAlignParagraphRight;
    if (std::strcmp(v, "distribute") == 0) return ow::wdAlignParagraphDistribute;
    return ow::wdAlignParagraphJustify;
  }

  // Every paragraph (or the style) with its w:pPr, created when missing.
  void forEach(const std::function<void(pugi::xml_node, pugi::xml_node)>& edit) {
    if (style_) {
      edit(style_, GetOrAdd(style_, "w:pPr"));
      doc_->stylesChanged();
      return;
    }
    for (pugi::xml_node p : paragraphs_) edit(p, GetOrAdd(p, "w:pPr"));
    doc_->formattingChanged();
  }
  // The effective property element of one paragraph (or the style).
  pugi::xml_node effective(pugi::xml_node owner, const char* child) {
    if (style_) {
      for (pugi::xml_node s :
           doc_->styles().chain(QString::fromUtf8(style_.attribute("w:styleId").value()))) {
        if (pugi::xml_node v = s.child("w:pPr").child(child)) return v;
      }
      return doc_->styles()
          .root()
          .child("w:docDefaults")
          .child("w:pPrDefault")
          .child("w:pPr")
          .child(child);
    }
    // Direct formatting wins over everything: the table style's parts are looked up only when
    // the paragraph does not set the property itself.
    if (pugi::xml_node direct = owner.child("w:pPr").child(child)) return direct;
    return doc_->styles().paragraphProperty(owner, child, doc_->tableStylePartsOf(owner));
  }

 private:
  static bool onOff(pugi::xml_node e, const char* attr) {
    const char* v = e.attribute(attr).value();
    return std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "on") == 0;
  }
  static int RuleOf(pugi::xml_node e) {
    const char* rule = e.attribute("w:lineRule").value();
    if (std::strcmp(rule, "atLeast") == 0) return ow::wdLineSpaceAtLeast;
    if (std::strcmp(rule, "exact") == 0) return ow::wdLineSpaceExactly;
    const long line = e.attribute("w:line").as_llong(240);
    if (line == 240) return ow::wdLineSpaceSingle;
    if (line == 360) return ow::wdLineSpace1pt5;
    if (line == 480) return ow::wdLineSpaceDouble;
    return ow::wdLineSpaceMultiple;
  }
  static double PointsOf(pugi::xml_node e) {
    const double line = AttrOr(e, "w:line", 240);
    const char* rule = e.attribute("w:lineRule").value();
    if (std::strcmp(rule, "atLeast") == 0 || std::strcmp(rule, "exact") == 0) return line / 20;
    return line / 240 * 12;
  }
  static void setLine(pugi::xml_node e, long line, const char* rule) {
    SetAttr(e, "w:line", line);
    SetAttr(e, "w:lineRule", rule);
  }
  pugi::xml_node effectiveSpacing(pugi::xml_node owner) { return effective(owner, "w:spacing"); }

  double fontSizeOf(pugi::xml_node owner) {
    if (style_) return 10.5;
    pugi::xml_node run = owner.child("w:r");
    pugi::xml_node sz = doc_->styles().runProperty(run, owner, "w:sz");
    return sz ? sz.attribute("w:val").as_double(21) / 2 : 10.5;
  }

  double read(const char* child, const std::function<double(pugi::xml_node)>& value) {
    std::vector<pugi::xml_node> owners = style_ ? std::vector<pugi::xml_node>{style_} : paragraphs_;
    double result = 0;
    bool any = false;
    for (pugi::xml_node owner : owners) {
      const double v = value(effective(owner, child));
      if (any && v != result) return ow::wdUndefined;
      result = v;
      any = true;
    }
    return result;
  }
  void write(const char* child, const std::function<void(pugi::xml_node)>& edit) {
    forEach([&](pugi::xml_node, pugi::xml_node pPr) { edit(GetOrAdd(pPr, child)); });
  }
  void setIndent(const char* older, const char* newer, const char* chars, const char* newerChars,
                 double pt) {
    RequireRange(std::fabs(pt) <= 1584, "ParagraphFormat indent");
    write("w:ind", [&](pugi::xml_node e) {
      // An indent in points replaces one in character units (which would win over it).
      e.remove_attribute(chars);
      e.remove_attribute(newerChars);
      SetAttr(e, Either(e, older, newer), office::PointsToTwips(pt));
    });
  }
  double chars(const char* attr) {
    return read("w:ind", [attr](pugi::xml_node e) { return AttrOr(e, attr, 0) / 100; });
  }
  void setChars(const char* attr, double c) {
    RequireRange(std::fabs(c) <= 1000, "ParagraphFormat character indent");
    write("w:ind", [&](pugi::xml_node e) { SetAttr(e, attr, std::lround(c * 100)); });
  }
  double spacingPoints(const char* attr) {
    return read("w:spacing", [attr](pugi::xml_node e) { return AttrOr(e, attr, 0) / 20; });
  }
  void setSpace(const char* attr, const char* lines, const char* autospacing, double pt) {
    RequireRange(pt >= 0 && pt <= 1584, "ParagraphFormat spacing");
    write("w:spacing", [&](pugi::xml_node e) {
      e.remove_attribute(lines);
      e.remove_attribute(autospacing);
      SetAttr(e, attr, office::PointsToTwips(pt));
    });
  }
  void setAuto(const char* attr, bool on) {
    write("w:spacing", [&](pugi::xml_node e) { SetAttr(e, attr, on ? "1" : "0"); });
  }
  void setLines(const char* attr, const char* points, const char* autospacing, double lines) {
    RequireRange(lines >= 0 && lines <= 100, "ParagraphFormat line units");
    write("w:spacing", [&](pugi::xml_node e) {
      // Spacing in lines is a fixed spacing: Word's automatic spacing goes off.
      e.remove_attribute(autospacing);
      SetAttr(e, attr, std::lround(lines * 100));
      SetAttr(e, points, office::PointsToTwips(office::LinesToPoints(lines)));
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
    format_->forEach([&](pugi::xml_node owner, pugi::xml_node pPr) {
      RemoveChildren(pPr, "w:tabs");
      const std::vector<long> positions = inherited(owner);
      if (positions.empty()) return;
      pugi::xml_node tabs = GetOrAdd(pPr, "w:tabs");
      for (long pos : positions) {
        pugi::xml_node tab = tabs.append_child("w:tab");
        SetAttr(tab, "w:val", "clear");
        SetAttr(tab, "w:pos", pos);
      }
    });
  }

 private:
  std::vector<long> inherited(pugi::xml_node owner) {
    std::vector<long> out;
    if (!owner) return out;
    // What the paragraph's style chain sets, after its own direct tabs are gone.
    pugi::xml_node saved = owner.child("w:pPr").child("w:tabs");
    const pugi::xml_node tabs = saved ? pugi::xml_node() : format_->effective(owner, "w:tabs");
    for (pugi::xml_node t = tabs.child("w:tab"); t; t = t.next_sibling("w:tab")) {
      if (std::strcmp(t.attribute("w:val").value(), "clear") != 0)
        out.push_back(t.attribute("w:pos").as_llong());
    }
    return out;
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
