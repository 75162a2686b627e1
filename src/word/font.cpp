// Font of a range, a selection or a style. Writes split runs at the range's ends so that exactly
// its characters change; the paragraph marks inside the range change too, as in Word.
#include <QString>

#include <cmath>
#include <cstring>
#include <functional>

#include "office/rejected.h"
#include "office/units.h"
#include "word/engine.h"
#include "word/font_names.h"
#include "word/oxml/names.h"
#include "word/oxml/run_properties.h"
#include "word/paragraph_text.h"
#include "word/run_edit.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;
using oxml::HalfPoints;
using oxml::RunProperties;
namespace w = oxml::w;

constexpr int kTrue = -1;  // Word's True

class FontObject : public ow::Font {
 public:
  FontObject(DocxDocument& doc, long start, long end, pugi::xml_node style)
      : doc_(&doc), start_(start), end_(end), style_(style) {}

  QString Name() override {
    QString name;
    bool any = false;
    for (const auto& [run, p] : readTargets()) {
      const oxml::RunFonts fonts(effective(run, p, w::rFonts));
      const QString n = QString::fromUtf8(fonts.ascii());
      if (any && n != name) return {};
      name = n;
      any = true;
    }
    return name;
  }
  void SetName(const QString& name) override {
    if (name.trimmed().isEmpty())
      reject(RejectCode::BadParameter, "Font.Name", QStringLiteral("A font name is required."));
    const bool eastAsian = IsEastAsianFont(name, doc_->package());
    const QByteArray utf8 = name.toUtf8();
    edit([&](const RunProperties& rPr) {
      // Theme fonts win over names: the setters clear them for the slots they set.
      const oxml::RunFonts fonts = rPr.addFonts();
      fonts.setLatin(utf8.constData());
      if (eastAsian) fonts.setEastAsia(utf8.constData());
    });
  }
  double Size() override {
    double size = 0;
    bool any = false;
    for (const auto& [run, p] : readTargets()) {
      // Word's default size is 10 points when nothing in the chain sets one.
      const pugi::xml_node sz = effective(run, p, w::sz);
      const double v =
          sz ? RunProperties(sz.parent()).size().value_or(HalfPoints(20)).points() : 10;
      if (any && v != size) return ow::wdUndefined;
      size = v;
      any = true;
    }
    return size;
  }
  void SetSize(double points) override {
    if (!(points >= 1 && points <= 1638)) {
      reject(RejectCode::ValueOutOfRange, "Font.Size", QStringLiteral("Value out of range"));
    }
    const HalfPoints size = HalfPoints::FromPoints(points);
    edit([&](const RunProperties& rPr) { rPr.setSize(size); });
  }
  int Bold() override {
    int bold = 0;
    bool any = false;
    for (const auto& [run, p] : readTargets()) {
      const int v = isBold(run, p) ? kTrue : 0;
      if (any && v != bold) return ow::wdUndefined;
      bold = v;
      any = true;
    }
    return bold;
  }
  void SetBold(int value) override {
    // Word's toggle acts on the range as a whole, on the bold the user sees (style chain and table
    // style included): a range that is all bold loses it; one that is not bold, or only partly
    // (Bold reads wdUndefined), becomes all bold. Switching each run on its own would swap the
    // bold of a partly bold range instead.
    if (value == ow::wdToggle) value = Bold() == kTrue ? 0 : kTrue;
    edit([&](const RunProperties& rPr) { rPr.setBold(value != 0); });
  }

 private:
  bool isBold(pugi::xml_node run, pugi::xml_node p) {
    return RunProperties(effective(run, p, w::b).parent()).bold().value_or(false);
  }

  pugi::xml_node effective(pugi::xml_node run, pugi::xml_node p, const char* child) {
    if (style_) {
      return doc_->styles().styleRunProperty(style_, child);
    }
    return doc_->styles().runProperty(run, p, child, doc_->tableStylePartsOf(p));
  }

  // (run, paragraph) pairs to read; a paragraph without runs is read through its mark.
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> readTargets() {
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> out;
    if (style_) {
      out.emplace_back(pugi::xml_node(), pugi::xml_node());
      return out;
    }
    const Span span(*doc_, start_, end_);
    const bool block = span.block().table >= 0;
    for (int index : span.paragraphs()) {
      const ParagraphInfo& info = doc_->index().paragraphs()[index];
      const long from = block ? info.start : std::max(start_, info.start);
      const long to = block ? info.markPos + 1 : std::min(end_, info.markPos + 1);
      const ParagraphText text = ReadParagraph(info.p);
      pugi::xml_node last;
      for (const Segment& seg : text.segments) {
        const long a = info.start + seg.offset;
        if (a + seg.length <= from || a >= to || seg.run == last) continue;
        out.emplace_back(seg.run, info.p);
        last = seg.run;
      }
      if (!last && to > info.markPos) out.emplace_back(pugi::xml_node(), info.p);
    }
    return out;
  }

  // Runs and paragraph marks (or the style) get their own run properties, created if missing.
  void edit(const std::function<void(const RunProperties&)>& change) {
    if (style_) {
      change(RunProperties::AddTo(style_));
      doc_->stylesChanged();
      return;
    }
    const FormatTargets targets = SplitForFormat(*doc_, start_, end_);
    for (pugi::xml_node run : targets.runs) change(RunProperties::AddTo(run));
    for (pugi::xml_node p : targets.paragraphs) change(RunProperties::AddTo(p));
    doc_->formattingChanged();
  }

  DocxDocument* doc_;
  long start_;
  long end_;
  pugi::xml_node style_;
};

}  // namespace

ow::FontRef MakeFont(DocxDocument& doc, long start, long end) {
  return std::make_shared<FontObject>(doc, start, end, pugi::xml_node());
}

ow::FontRef MakeStyleFont(DocxDocument& doc, pugi::xml_node style) {
  return std::make_shared<FontObject>(doc, 0, 0, style);
}

}  // namespace word
