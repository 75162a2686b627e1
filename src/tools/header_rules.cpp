#include "tools/header_rules.h"

namespace tools {

namespace ow = office::word;

namespace {

// Left, right, top, bottom: the order in which the edges are taken off.
constexpr int kEdges[] = {ow::wdBorderLeft, ow::wdBorderRight, ow::wdBorderTop, ow::wdBorderBottom};

void RemoveRules(const ow::HeaderFooterRef& story) {
  const ow::BordersRef borders = story->Range()->ParagraphFormat()->Borders();
  for (int edge : kEdges) borders->Item(edge)->SetLineStyle(ow::wdLineStyleNone);
}

}  // namespace

void RemoveHeaderRules(ow::Application& word) {
  const ow::SectionsRef sections = word.ActiveDocument()->Sections();
  const int count = sections->Count();
  for (int i = 1; i <= count; ++i)
    RemoveRules(sections->Item(i)->Headers(ow::wdHeaderFooterPrimary));
}

void RemoveFooterRules(ow::Application& word) {
  const ow::SectionsRef sections = word.ActiveDocument()->Sections();
  const int count = sections->Count();
  for (int i = 1; i <= count; ++i)
    RemoveRules(sections->Item(i)->Footers(ow::wdHeaderFooterPrimary));
}

}  // namespace tools
