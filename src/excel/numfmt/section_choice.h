// Which section formats a value. Without conditions: one section takes every number (negatives
// get a minus sign), two split at zero, three give zero its own; the second section shows the
// magnitude of negatives, since it spells their sign itself. With conditions ([>100], [<=0]),
// sections are tried in order and the last unconditional one takes the rest; a negative number
// keeps its sign there unless its section's condition admits only negative numbers ([<-25]), or
// the format has a single section.
#pragma once

#include "excel/numfmt/format_model.h"

namespace excel::numfmt {

struct SectionChoice {
  const Section* section = nullptr;  // nullptr: no section applies, show General
  bool minus = false;                // put '-' before the text
};

SectionChoice chooseSection(const Format& format, double value);
// The same over the number sections of a format, listed once for many values; `conditional`
// when any of them has a condition.
SectionChoice chooseSection(const std::vector<const Section*>& sections, bool conditional,
                            double value);

// The section that formats text values, or nullptr when text shows unchanged.
const Section* textSection(const Format& format);

// The sections that format numbers (up to three, text sections left out).
std::vector<const Section*> numberSections(const Format& format);

}  // namespace excel::numfmt
