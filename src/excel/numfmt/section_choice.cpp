#include "excel/numfmt/section_choice.h"

namespace excel::numfmt {

namespace {

SectionChoice withoutConditions(const std::vector<const Section*>& sections, double value) {
  switch (sections.size()) {
    case 1:
      return {sections[0], value < 0};
    case 2:
      return value < 0 ? SectionChoice{sections[1], false} : SectionChoice{sections[0], false};
    default:
      if (value > 0) return {sections[0], false};
      if (value < 0) return {sections[1], false};
      return {sections[2], false};
  }
}

// A section without its own condition stands for Excel's default one: the first takes
// non-negative (or, with three sections, positive) numbers, the second negative ones, and the
// last section takes whatever is left.
bool implicitMatch(size_t index, size_t count, double value) {
  if (index + 1 == count) return true;
  if (index == 0) return count == 2 ? value >= 0 : value > 0;
  return value < 0;
}

// A condition that only negative numbers meet ([<0], [<=-25]) makes its section a negative
// section: like the second section of a plain format, it spells the sign itself.
bool onlyNegative(const Condition& c) {
  switch (c.op) {
    case Comparison::Less:
      return c.operand <= 0;
    case Comparison::LessEqual:
    case Comparison::Equal:
      return c.operand < 0;
    default:
      return false;
  }
}

SectionChoice withConditions(const std::vector<const Section*>& sections, double value) {
  const size_t count = sections.size();
  for (size_t i = 0; i < count; ++i) {
    const Section* s = sections[i];
    const bool match = s->condition ? s->condition->matches(value) : implicitMatch(i, count, value);
    if (!match) continue;
    bool negativeSection = false;
    if (count > 1) {
      negativeSection = s->condition ? onlyNegative(*s->condition) : (i == 1 && count == 3);
    }
    return {s, value < 0 && !negativeSection};
  }
  return {nullptr, value < 0};
}

}  // namespace

std::vector<const Section*> numberSections(const Format& format) {
  std::vector<const Section*> out;
  for (size_t i = 0; i < format.sections.size() && i < 3; ++i) {
    if (format.sections[i].kind != SectionKind::Text) out.push_back(&format.sections[i]);
  }
  return out;
}

SectionChoice chooseSection(const Format& format, double value) {
  const std::vector<const Section*> sections = numberSections(format);
  bool conditional = false;
  for (const Section* s : sections) conditional = conditional || s->condition.has_value();
  return chooseSection(sections, conditional, value);
}

SectionChoice chooseSection(const std::vector<const Section*>& sections, bool conditional,
                            double value) {
  if (sections.empty()) return {nullptr, value < 0};
  return conditional ? withConditions(sections, value) : withoutConditions(sections, value);
}

const Section* textSection(const Format& format) {
  if (format.sections.size() == 4) return &format.sections[3];
  for (const Section& s : format.sections) {
    if (s.kind == SectionKind::Text) return &s;
  }
  return nullptr;
}

}  // namespace excel::numfmt
