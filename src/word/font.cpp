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
#include "word/paragraph_text.h"
#include "word/run_edit.h"
#include "word/xml_schema.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;

constexpr int kTrue = -1;  // Word's True

class FontObject : public ow::Font {
 public:
  FontObject(DocxDocument& doc, long start, long end, pugi::xml_node style)
      : doc_(&doc), start_(start), end_(end), style_(style) {}

  QString Name() override {
    QString name;
    bool any = false;
    for (const auto& [run, p] : readTargets()) {
      pugi::xml_node fonts = effective(run, p, "w:rFonts");
      const QString n = QString::fromUtf8(fonts.attribute("w:ascii").value());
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
    edit([&](pugi::xml_node rPr) {
      pugi::xml_node fonts = GetOrAdd(rPr, "w:rFonts");
      // Theme fonts win over names: clear them for the slots we set.
      fonts.remove_attribute("w:asciiTheme");
      fonts.remove_attribute("w:hAnsiTheme");
      SetAttr(fonts, "w:ascii", utf8.constData());
      SetAttr(fonts, "w:hAnsi", utf8.constData());
      if (eastAsian) {
        fonts.remove_attribute("w:eastAsiaTheme");
        SetAttr(fonts, "w:eastAsia", utf8.constData());
      }
    });
  }
  double Size() override {
    double size = 0;
    bool any = false;
    for (const auto& [run, p] : readTargets()) {
      pugi::xml_node sz = effective(run, p, "w:sz");
      const double v = sz ? sz.attribute("w:val").as_double(20) / 2 : 10;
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
    const long half = office::PointsToHalfPoints(points);
    edit([&](pugi::xml_node rPr) {
      SetAttr(GetOrAdd(rPr, "w:sz"), "w:val", half);
      SetAttr(GetOrAdd(rPr, "w:szCs"), "w:val", half);
    });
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
    edit([&](pugi::xml_node rPr) { setBold(rPr, value != 0); });
  }

 private:
  static void setBold(pugi::xml_node rPr, bool on) {
    for (const char* name : {"w:b", "w:bCs"}) {
      pugi::xml_node b = GetOrAdd(rPr, name);
      b.remove_attribute("w:val");
      if (!on) SetAttr(b, "w:val", "0");
    }
  }

  bool isBold(pugi::xml_node run, pugi::xml_node p) {
    pugi::xml_node b = effective(run, p, "w:b");
    return b && OnOffValue(b);
  }

  pugi::xml_node effective(pugi::xml_node run, pugi::xml_node p, const char* child) {
    if (style_) {
      for (pugi::xml_node s :
           doc_->styles().chain(QString::fromUtf8(style_.attribute("w:styleId").value()))) {
        if (pugi::xml_node v = s.child("w:rPr").child(child)) return v;
      }
      return doc_->styles()
          .root()
          .child("w:docDefaults")
          .child("w:rPrDefault")
          .child("w:rPr")
          .child(child);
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

  void edit(const std::function<void(pugi::xml_node)>& change) {
    if (style_) {
      change(GetOrAdd(style_, "w:rPr"));
      doc_->stylesChanged();
      return;
    }
    const FormatTargets targets = SplitForFormat(*doc_, start_, end_);
    for (pugi::xml_node run : targets.runs) change(GetOrAdd(run, "w:rPr"));
    for (pugi::xml_node p : targets.paragraphs) change(GetOrAdd(GetOrAdd(p, "w:pPr"), "w:rPr"));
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
