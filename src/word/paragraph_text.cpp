#include "word/paragraph_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstring>
#include "word/oxml/element.h"
#include "word/oxml/names.h"

namespace word {

namespace w = oxml::w;
using oxml::Is;

namespace {

// Containers whose runs Word shows as part of the line, read straight through.
bool SeenThrough(pugi::xml_node n) {
  return Is(n, w::hyperlink) || Is(n, w::smartTag) || Is(n, w::ins) || Is(n, w::moveTo) ||
         Is(n, w::customXml) || Is(n, w::fldSimple) || Is(n, w::dir) || Is(n, w::bdo);
}

// Tracked removals: in the final view their text is gone.
bool Removed(pugi::xml_node n) {
  return Is(n, w::del) || Is(n, w::moveFrom);
}

bool IsMath(pugi::xml_node n) {
  return Is(n, oxml::m::oMathPara) || Is(n, oxml::m::oMath);
}

// Property elements (m:fPr, m:ctrlPr, w:sdtPr, ...) hold no text of the line.
bool IsProperties(pugi::xml_node n) {
  const QByteArrayView name(n.name());
  return name.endsWith("Pr");
}

// Prefixes of the namespaces Word reads in an mc:Choice, as Word itself writes them.
bool KnownNamespace(QByteArrayView prefix) {
  static const char* const kKnown[] = {
      "w",   "w10",  "w14",  "w15",  "w16", "w16se", "w16cid", "w16cex", "w16du", "w16sdtdh",
      "wp",  "wp14", "wps",  "wpg",  "wpc", "wpi",   "wne",    "a",      "a14",   "m",
      "v",   "o",    "pic",  "cx",   "cx1", "cx2",   "cx3",    "cx4",    "cx5",   "cx6",
      "cx7", "cx8",  "aink", "am3d", "r",   "mc",    "sl"};
  for (const char* known : kKnown) {
    if (prefix == QByteArrayView(known)) return true;
  }
  return false;
}

bool Understood(pugi::xml_node choice) {
  const QList<QByteArray> prefixes =
      QByteArray(choice.attribute(oxml::mc::Requires).value()).split(' ');
  for (const QByteArray& prefix : prefixes) {
    if (!prefix.isEmpty() && !KnownNamespace(prefix)) return false;
  }
  return true;
}

void CollectMathRuns(pugi::xml_node parent, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (Is(c, oxml::m::r) || Is(c, w::r)) {
      out.push_back(c);
    } else if (c.type() == pugi::node_element && !Removed(c) && !IsProperties(c)) {
      CollectMathRuns(c, out);  // m:f, m:num, m:e, m:sSup, content controls, insertions ...
    }
  }
}

// Calls `visit` with each run Word shows in `parent`, in reading order (see ShownRuns). The
// story index reads every paragraph this way when it is built, so no list of runs is made.
template <typename Visit>
void VisitRuns(pugi::xml_node parent, Visit& visit) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (Is(c, w::r)) {
      visit(c);
      if (pugi::xml_node ruby = c.child(w::ruby)) VisitRuns(ruby.child(w::rubyBase), visit);
    } else if (Is(c, w::pPr)) {
      continue;  // the most common child after the runs, and never holds one
    } else if (SeenThrough(c)) {
      VisitRuns(c, visit);
    } else if (Is(c, w::sdt)) {
      VisitRuns(c.child(w::sdtContent), visit);
    } else if (Is(c, oxml::mc::AlternateContent)) {
      VisitRuns(ChosenAlternative(c), visit);
    } else if (IsMath(c)) {
      std::vector<pugi::xml_node> math;
      CollectMathRuns(c, math);
      for (pugi::xml_node r : math) visit(r);
    }
    // w:del, w:moveFrom, bookmarks and proofing marks hold nothing Word shows.
  }
}

void CollectRuns(pugi::xml_node parent, std::vector<pugi::xml_node>& out) {
  auto add = [&out](pugi::xml_node r) { out.push_back(r); };
  VisitRuns(parent, add);
}

// Field codes take no position: we count what Word shows with field codes hidden, the results.
struct FieldState {
  int depth = 0;
  int codeDepth = 0;  // how many of the open fields are still in their code part
  bool inCode() const { return codeDepth > 0; }
};

// Reads the text of runs into `text`, and where each piece comes from into `segments` unless that
// is null (the story index needs the text alone).
class Reader {
 public:
  Reader(QString& text, std::vector<Segment>* segments) : text_(text), segments_(segments) {}

  void operator()(pugi::xml_node r) {
    const bool math = segments_ != nullptr && InEquation(r);
    for (pugi::xml_node e = r.first_child(); e; e = e.next_sibling()) {
      const char* name = e.name();
      if (std::strcmp(name, w::rPr) == 0) continue;
      if (std::strcmp(name, w::fldChar) == 0) {
        field(e.attribute(w::fldCharType).value());
        continue;
      }
      if (fields_.inCode()) continue;
      if (std::strcmp(name, w::t) == 0 || std::strcmp(name, oxml::m::t) == 0) {
        const QString t = QString::fromUtf8(e.text().get());
        if (t.isEmpty()) continue;
        if (segments_ != nullptr) {
          segments_->push_back({SegmentKind::Text, e, r, static_cast<int>(text_.size()),
                                static_cast<int>(t.size()), math});
        }
        text_ += t;
      } else if (const QChar c = CharacterOf(e); !c.isNull()) {
        if (segments_ != nullptr) {
          segments_->push_back(
              {SegmentKind::Single, e, r, static_cast<int>(text_.size()), 1, math});
        }
        text_ += c;
      }
    }
  }

 private:
  void field(const char* type) {
    if (std::strcmp(type, "begin") == 0) {
      ++fields_.depth;
      ++fields_.codeDepth;
    } else if (std::strcmp(type, "separate") == 0) {
      if (fields_.codeDepth > 0) --fields_.codeDepth;
    } else if (std::strcmp(type, "end") == 0) {
      if (fields_.depth > 0) --fields_.depth;
      if (fields_.codeDepth > fields_.depth) fields_.codeDepth = fields_.depth;
    }
  }

  QString& text_;
  std::vector<Segment>* segments_;
  FieldState fields_;
};

}  // namespace

std::vector<pugi::xml_node> ShownRuns(pugi::xml_node container) {
  std::vector<pugi::xml_node> out;
  CollectRuns(container, out);
  return out;
}

pugi::xml_node ChosenAlternative(pugi::xml_node alternateContent) {
  for (pugi::xml_node c = alternateContent.child(oxml::mc::Choice); c;
       c = c.next_sibling(oxml::mc::Choice)) {
    if (Understood(c)) return c;
  }
  return alternateContent.child(oxml::mc::Fallback);
}

bool GoneInFinalView(pugi::xml_node p) {
  const pugi::xml_node pPr = p.child(w::pPr);
  const pugi::xml_node markProps = pPr.child(w::rPr);
  if (!markProps.child(w::del) && !markProps.child(w::moveFrom)) return false;
  if (pPr.child(w::sectPr) || !ShownRuns(p).empty()) return false;
  // The next block must be a paragraph for the mark to be joined away; bookmarks, range markup
  // of the move and proofing marks may stand between.
  for (pugi::xml_node n = p.next_sibling(); n; n = n.next_sibling()) {
    if (Is(n, w::p)) return true;
    if (Is(n, w::tbl) || Is(n, w::sdt) || Is(n, w::customXml) || Is(n, w::sectPr) ||
        SeenThrough(n) || Removed(n) || Is(n, oxml::mc::AlternateContent)) {
      return false;
    }
  }
  return false;
}

bool InEquation(pugi::xml_node run) {
  if (Is(run, oxml::m::r)) return true;
  for (pugi::xml_node a = run.parent(); a && !Is(a, w::p); a = a.parent()) {
    if (IsMath(a)) return true;
  }
  return false;
}

QChar CharacterOf(pugi::xml_node e) {
  const char* n = e.name();
  if (std::strcmp(n, w::tab) == 0 || std::strcmp(n, w::ptab) == 0) return QChar(u'\t');
  if (std::strcmp(n, w::br) == 0) {
    const char* type = e.attribute(w::type).value();
    if (std::strcmp(type, "page") == 0) return QChar(0x0C);
    if (std::strcmp(type, "column") == 0) return QChar(0x0E);
    return QChar(0x0B);
  }
  if (std::strcmp(n, w::cr) == 0) return QChar(0x0B);
  if (std::strcmp(n, w::noBreakHyphen) == 0) return QChar(0x1E);
  if (std::strcmp(n, w::softHyphen) == 0) return QChar(0x1F);
  if (std::strcmp(n, w::sym) == 0) {
    bool ok = false;
    const uint code = QString::fromLatin1(e.attribute(w::char_).value()).toUInt(&ok, 16);
    return ok && code != 0 ? QChar(static_cast<char16_t>(code)) : QChar(u'?');
  }
  if (std::strcmp(n, w::drawing) == 0 || std::strcmp(n, w::pict) == 0 ||
      std::strcmp(n, w::object) == 0 || std::strcmp(n, oxml::mc::AlternateContent) == 0) {
    return QChar(0x01);
  }
  if (std::strcmp(n, w::footnoteReference) == 0 || std::strcmp(n, w::endnoteReference) == 0) {
    return QChar(0x02);
  }
  return {};
}

ParagraphText ReadParagraph(pugi::xml_node paragraph) {
  ParagraphText out;
  Reader reader(out.text, &out.segments);
  VisitRuns(paragraph, reader);
  return out;
}

void AppendParagraphText(pugi::xml_node paragraph, QString& text) {
  Reader reader(text, nullptr);
  VisitRuns(paragraph, reader);
}

QChar ParagraphMarkOf(pugi::xml_node paragraph) {
  return paragraph.child(w::pPr).child(w::sectPr) ? QChar(0x0C) : QChar(u'\r');
}

}  // namespace word
