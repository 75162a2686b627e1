#include "word/page_estimate.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "word/oxml/breaks.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/run_properties.h"
#include "word/oxml/section_properties.h"

namespace word {

namespace {

using oxml::HalfPoints;
using oxml::SectionProperties;
using oxml::Spacing;
using oxml::Twips;
using Edge = oxml::Spacing::Edge;
using Margin = oxml::SectionProperties::Margin;
namespace w = oxml::w;

struct PageBox {
  double width = 415.3;   // text width in points (A4, Word's default margins)
  double height = 697.9;  // text height in points
  double gridPitch = 0;   // line pitch of a document grid of lines, 0 without one
};

// What a section leaves unset is Word's default page: A4 with margins of 90 points left and
// right and 72 points top and bottom.
PageBox BoxOf(pugi::xml_node node) {
  const SectionProperties sectPr(node);
  const auto points = [](std::optional<Twips> v, double fallback) {
    return v ? v->points() : fallback;
  };
  PageBox box;
  box.width = points(sectPr.pageWidth(), 595.3) - points(sectPr.margin(Margin::Left), 90) -
              points(sectPr.margin(Margin::Right), 90) - points(sectPr.margin(Margin::Gutter), 0);
  // A negative top or bottom margin lets the text run over a header or footer; its size counts.
  box.height = points(sectPr.pageHeight(), 841.9) -
               std::fabs(points(sectPr.margin(Margin::Top), 72)) -
               std::fabs(points(sectPr.margin(Margin::Bottom), 72));
  box.width = std::max(box.width, 72.0);
  box.height = std::max(box.height, 72.0);
  if (sectPr.gridType() != SectionProperties::GridType::None) {
    box.gridPitch = points(sectPr.gridLinePitch(), 0);
  }
  return box;
}

// Whether a section break starts its next section on a new page (the default is "nextPage").
bool BreaksPage(pugi::xml_node sectPr) {
  return SectionProperties(sectPr).start() != SectionProperties::Start::Continuous;
}

class Estimator {
 public:
  explicit Estimator(DocxDocument& doc) : doc_(doc), index_(doc.index()) {}

  std::vector<int> run() {
    const auto& paragraphs = index_.paragraphs();
    std::vector<int> pages(paragraphs.size(), 1);
    box_ = BoxOf(index_.sectionPropertiesAt(0, doc_.body()));
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      const ParagraphInfo& info = paragraphs[i];
      const int row = rowOf(info);
      if (row != openRow_) closeRow();
      if (row >= 0) {
        openRow_ = row;
        pages[i] = page_;
        const int cell = topCell(info.cell);
        const size_t cells =
            std::max<size_t>(1, index_.rows()[static_cast<size_t>(row)].cells.size());
        cellHeights_[cell] += height(info, box_.width / static_cast<double>(cells));
        continue;
      }
      if (pageBreakBefore(info.p) && used_ > 0) newPage();
      const double h = height(info, box_.width);
      beginBlock(h);
      pages[i] = page_;
      used_ += h;
      overflow();
      page_ += pageBreaksIn(i);
      if (info.endsSection) {
        // The next section's own properties say whether it starts on a new page.
        const pugi::xml_node next = index_.sectionPropertiesAt(info.markPos + 1, doc_.body());
        box_ = BoxOf(next);
        if (BreaksPage(next)) newPage();
      }
    }
    return pages;
  }

 private:
  int rowOf(const ParagraphInfo& info) const {
    if (info.cell < 0) return -1;
    return index_.cells()[static_cast<size_t>(topCell(info.cell))].row;
  }
  int topCell(int cell) const {
    while (true) {
      const int parent =
          index_.tables()[static_cast<size_t>(index_.cells()[static_cast<size_t>(cell)].table)]
              .parentCell;
      if (parent < 0) return cell;
      cell = parent;
    }
  }
  void closeRow() {
    if (openRow_ < 0) return;
    double tallest = 0;
    for (const auto& [cell, h] : cellHeights_) tallest = std::max(tallest, h);
    used_ += tallest + 2;  // cell padding
    overflow();
    cellHeights_.clear();
    openRow_ = -1;
  }
  // A block that does not fit in what is left of the page starts the next one.
  void beginBlock(double h) {
    if (used_ > 0 && used_ + h > box_.height) newPage();
  }
  void overflow() {
    while (used_ > box_.height) {
      used_ -= box_.height;
      ++page_;
    }
  }
  void newPage() {
    ++page_;
    used_ = 0;
  }
  bool pageBreakBefore(pugi::xml_node p) const {
    return oxml::ValueElement(doc_.styles().paragraphProperty(p, w::pageBreakBefore)).on();
  }
  int pageBreaksIn(size_t i) {
    const ParagraphInfo& info = index_.paragraphs()[i];
    int breaks = 0;
    for (const oxml::Break& br : oxml::Break::Within(info.p)) {
      if (br.type() == oxml::Break::Type::Page) ++breaks;
    }
    if (breaks > 0) used_ = 0;
    return breaks;
  }

  double height(const ParagraphInfo& info, double width) const {
    const StyleSheet& styles = doc_.styles();
    const pugi::xml_node firstRun = info.p.child(w::r);
    const pugi::xml_node sz = styles.runProperty(firstRun, info.p, w::sz);
    // Five-point (10.5 pt), the size of Chinese body text, when nothing sets one.
    const double size =
        sz ? oxml::RunProperties(sz.parent()).size().value_or(HalfPoints(21)).points() : 10.5;
    const Spacing spacing(styles.paragraphProperty(info.p, w::spacing));
    double line = std::max(size * 1.3, box_.gridPitch);
    switch (spacing.lineRule()) {
      case oxml::LineRule::Exact:
        line = spacing.lineHeight().points();
        break;
      case oxml::LineRule::AtLeast:
        line = std::max(line, spacing.lineHeight().points());
        break;
      case oxml::LineRule::Auto:
        line *= spacing.lineShare().lines();
        break;
    }
    double chars = 0;
    for (const QChar c : index_.text(info.start, info.markPos)) {
      chars += c.unicode() >= 0x2E80 ? 1.0 : 0.5;
    }
    const double perLine = std::max(1.0, std::floor(width / size));
    const double lines = std::max(1.0, std::ceil(chars / perLine));
    return lines * line + spaceOf(spacing, Edge::Before, line) +
           spaceOf(spacing, Edge::After, line);
  }
  // Space in line units wins over the length, as in Word.
  static double spaceOf(const Spacing& spacing, Edge edge, double line) {
    if (const auto lines = spacing.lines(edge)) return lines->units() * line;
    const auto space = spacing.space(edge);
    return space ? space->points() : 0;
  }

  DocxDocument& doc_;
  const StoryIndex& index_;
  PageBox box_;
  int page_ = 1;
  double used_ = 0;
  int openRow_ = -1;
  std::unordered_map<int, double> cellHeights_;
};

}  // namespace

std::vector<int> EstimatePages(DocxDocument& doc) {
  return Estimator(doc).run();
}

}  // namespace word
