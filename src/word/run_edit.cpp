#include "word/run_edit.h"

#include <cstring>

#include "word/oxml/element.h"
#include "word/oxml/names.h"
#include "word/paragraph_text.h"
#include "word/span.h"

namespace word {

namespace w = oxml::w;
using oxml::Is;

namespace {

void SetText(pugi::xml_node t, const QString& text) {
  oxml::SetRunText(t, text.toUtf8().constData());
}

// Whether replacing [from, to) would rewrite an equation's text, or write next to it at an
// insertion point that an equation's character ends. Equations keep their structure in math
// elements that a plain run of text cannot stand in, so such replacements are not made.
bool TouchesMath(const ParagraphText& text, int from, int to) {
  for (const Segment& seg : text.segments) {
    if (!seg.inMath) continue;
    const int end = seg.offset + seg.length;
    if (from < to ? seg.offset < to && end > from : end == from || (from == 0 && seg.offset == 0))
      return true;
  }
  return false;
}

QString TextOf(pugi::xml_node t) {
  return QString::fromUtf8(t.text().get());
}

// Splits `run` before its child `child`, at `textOffset` characters into it when it is a w:t.
// The part from there on moves into a copy of the run placed right after it.
void SplitRunBefore(pugi::xml_node run, pugi::xml_node child, int textOffset) {
  int position = 0;
  for (pugi::xml_node n = run.first_child(); n && n != child; n = n.next_sibling()) ++position;
  pugi::xml_node copy = run.parent().insert_copy_after(run, run);
  pugi::xml_node copyChild = copy.first_child();
  for (int i = 0; i < position; ++i) copyChild = copyChild.next_sibling();

  // The original keeps what stands before the split point.
  while (pugi::xml_node after = child.next_sibling()) run.remove_child(after);
  if (textOffset > 0) {
    SetText(child, TextOf(child).left(textOffset));
  } else {
    run.remove_child(child);
  }
  // The copy keeps its properties and what stands from the split point on.
  for (pugi::xml_node n = copy.first_child(); n && n != copyChild;) {
    pugi::xml_node next = n.next_sibling();
    if (!Is(n, w::rPr)) copy.remove_child(n);
    n = next;
  }
  if (textOffset > 0) SetText(copyChild, TextOf(copyChild).mid(textOffset));
}

bool HasContentBefore(pugi::xml_node run, pugi::xml_node child) {
  for (pugi::xml_node n = run.first_child(); n && n != child; n = n.next_sibling()) {
    if (!Is(n, w::rPr)) return true;
  }
  return false;
}

// Elements for a replacement text: runs of characters become w:t, tabs and breaks their elements.
void AppendContent(pugi::xml_node run, pugi::xml_node before, const QString& text) {
  QString pending;
  auto add = [&](const char* name) {
    return before ? run.insert_child_before(name, before) : run.append_child(name);
  };
  auto flush = [&] {
    if (pending.isEmpty()) return;
    SetText(add(w::t), pending);
    pending.clear();
  };
  for (QChar c : text) {
    if (c == QChar(u'\t')) {
      flush();
      add(w::tab);
    } else if (c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x0E)) {
      flush();
      pugi::xml_node br = add(w::br);
      if (c == QChar(0x0C)) oxml::SetAttribute(br, w::type, "page");
      if (c == QChar(0x0E)) oxml::SetAttribute(br, w::type, "column");
    } else if (c == QChar(0x1E)) {
      flush();
      add(w::noBreakHyphen);
    } else if (c == QChar(0x1F)) {
      flush();
      add(w::softHyphen);
    } else {
      pending += c;
    }
  }
  flush();
}

}  // namespace

std::vector<pugi::xml_node> RunsOfParagraph(pugi::xml_node p) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node r : ShownRuns(p)) {
    if (Is(r, w::r) && !InEquation(r)) out.push_back(r);
  }
  return out;
}

void SplitRunsAt(pugi::xml_node p, int offset) {
  const ParagraphText text = ReadParagraph(p);
  for (const Segment& seg : text.segments) {
    if (offset < seg.offset || offset >= seg.offset + seg.length) continue;
    if (seg.inMath) return;  // an equation's runs stay whole
    const int inside = offset - seg.offset;
    if (inside == 0 && !HasContentBefore(seg.run, seg.node)) return;  // already a boundary
    SplitRunBefore(seg.run, seg.node, inside);
    return;
  }
}

FormatTargets SplitForFormat(DocxDocument& doc, long start, long end) {
  FormatTargets out;
  const Span span(doc, start, end);
  const bool block = span.block().table >= 0;
  struct Piece {
    pugi::xml_node p;
    int from;
    int to;
    bool mark;
  };
  std::vector<Piece> pieces;
  for (int index : span.paragraphs()) {
    const ParagraphInfo& info = doc.index().paragraphs()[index];
    const int length = static_cast<int>(info.markPos - info.start);
    if (block || (start <= info.start && end > info.markPos)) {
      pieces.push_back({info.p, 0, length, true});
    } else {
      const int from = static_cast<int>(std::max(start, info.start) - info.start);
      const int to = static_cast<int>(std::min(end, info.markPos) - info.start);
      pieces.push_back({info.p, from, to, end > info.markPos});
    }
  }
  for (const Piece& piece : pieces) {
    if (piece.mark) out.paragraphs.push_back(piece.p);
    if (piece.from == 0 && piece.mark) {
      // The whole paragraph: every run, field codes included, keeps one format.
      for (pugi::xml_node r : RunsOfParagraph(piece.p)) out.runs.push_back(r);
      continue;
    }
    if (piece.from >= piece.to) continue;
    SplitRunsAt(piece.p, piece.to);
    SplitRunsAt(piece.p, piece.from);
    const ParagraphText text = ReadParagraph(piece.p);
    for (const Segment& seg : text.segments) {
      if (!seg.inMath && seg.offset >= piece.from && seg.offset + seg.length <= piece.to &&
          (out.runs.empty() || out.runs.back() != seg.run)) {
        out.runs.push_back(seg.run);
      }
    }
  }
  if (!pieces.empty()) doc.formattingChanged();
  return out;
}

bool ReplaceInParagraph(pugi::xml_node p, int from, int to, const QString& text) {
  if (TouchesMath(ReadParagraph(p), from, to)) return false;
  if (from < to) {
    SplitRunsAt(p, to);
    SplitRunsAt(p, from);
  }
  const ParagraphText before = ReadParagraph(p);
  // The run whose formatting the new text takes: the first replaced character's, or for an
  // insertion the character before it (the first run of the paragraph at its start).
  pugi::xml_node anchorRun;
  pugi::xml_node anchorAfter;  // insert before this child of anchorRun; empty: append
  for (const Segment& seg : before.segments) {
    if (from < to ? seg.offset == from : seg.offset + seg.length == from) {
      anchorRun = seg.run;
      anchorAfter = from < to ? seg.node : pugi::xml_node();
      break;
    }
  }
  if (!anchorRun && !before.segments.empty() && from == 0) {
    anchorRun = before.segments.front().run;
    anchorAfter = before.segments.front().node;
  }
  if (!anchorRun) {
    anchorRun = p.append_child(w::r);
    if (pugi::xml_node markProps = p.child(w::pPr).child(w::rPr)) {
      anchorRun.prepend_copy(markProps);
    }
  }
  if (!text.isEmpty()) AppendContent(anchorRun, anchorAfter, text);
  // Remove the replaced characters: after the splits they are whole elements. Runs left with
  // nothing but properties go too.
  std::vector<pugi::xml_node> touched;
  for (const Segment& seg : before.segments) {
    if (seg.offset < from || seg.offset + seg.length > to) continue;
    pugi::xml_node run = seg.run;
    if (touched.empty() || touched.back() != run) touched.push_back(run);
    run.remove_child(seg.node);
  }
  for (pugi::xml_node run : touched) {
    bool empty = true;
    for (pugi::xml_node n = run.first_child(); n && empty; n = n.next_sibling())
      empty = Is(n, w::rPr);
    if (empty && run != anchorRun) run.parent().remove_child(run);
  }
  return true;
}

}  // namespace word
