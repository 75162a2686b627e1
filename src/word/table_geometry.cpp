#include "word/table_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "word/oxml/section_properties.h"
#include "word/oxml/table_properties.h"
#include "word/story_index.h"

namespace word {

using oxml::SectionProperties;
using oxml::TableGrid;
using oxml::Twips;

long TextWidthOf(pugi::xml_node sect) {
  // Without a page size or margins, Word's defaults for A4: 11906 wide, 1800 left and right.
  const SectionProperties props(sect);
  const double page = props.pageWidth().value_or(Twips(11906)).count();
  const double left = props.margin(SectionProperties::Margin::Left).value_or(Twips(1800)).count();
  const double right = props.margin(SectionProperties::Margin::Right).value_or(Twips(1800)).count();
  const double gutter = props.margin(SectionProperties::Margin::Gutter).value_or(Twips(0)).count();
  const long width = std::lround(page - left - right - gutter);
  return width > 0 ? width : 8306;
}

long GridWidth(pugi::xml_node tbl) {
  long sum = 0;
  for (pugi::xml_node g : TableGrid::Of(tbl).columns()) sum += TableGrid::ColumnWidth(g).rounded();
  return sum;
}

void ScaleGridTo(pugi::xml_node tbl, long width) {
  const std::vector<pugi::xml_node> cols = TableGrid::Of(tbl).columns();
  if (cols.empty() || width <= 0) return;
  const long old = GridWidth(tbl);
  std::vector<long> widths(cols.size());
  long assigned = 0;
  for (size_t i = 0; i < cols.size(); ++i) {
    const double share = old > 0
                             ? static_cast<double>(TableGrid::ColumnWidth(cols[i]).rounded()) / old
                             : 1.0 / static_cast<double>(cols.size());
    widths[i] = i + 1 == cols.size() ? width - assigned : std::lround(share * width);
    assigned += widths[i];
  }
  for (size_t i = 0; i < cols.size(); ++i) {
    TableGrid::SetColumnWidth(cols[i], Twips(static_cast<double>(widths[i])));
  }
  for (pugi::xml_node tr : RowsOf(tbl)) {
    int grid0 = oxml::RowProperties::Of(tr).gridBefore();
    for (pugi::xml_node tc : CellsOf(tr)) {
      const int span = oxml::CellProperties::Of(tc).gridSpan();
      long w = 0;
      for (int g = grid0; g < grid0 + span && g < static_cast<int>(widths.size()); ++g)
        w += widths[g];
      grid0 += span;
      oxml::CellProperties::AddTo(tc).addWidth().setTwips(Twips(static_cast<double>(w)));
    }
  }
}

}  // namespace word
