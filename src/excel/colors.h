// Colours of cell formats as RGB: an explicit rgb, an index into the workbook's palette (or
// Excel's default one), or a colour of the workbook's theme, each lightened or darkened by
// its tint as Excel renders it.
#pragma once

#include <optional>
#include <vector>

#include <pugixml.hpp>

namespace excel {

class Book;

// The index of the colour of Excel's default palette (8 to 63) nearest to 0xRRGGBB `rgb`: a .xls
// names colours only by palette index.
int NearestPaletteIndex(unsigned rgb);

class ColorResolver {
 public:
  explicit ColorResolver(Book& book);
  // 0xRRGGBB for a <color>/<fgColor> element; empty for automatic colours or none given.
  std::optional<unsigned> resolve(const pugi::xml_node& color) const;

 private:
  std::vector<unsigned> palette_;
  std::vector<unsigned> theme_;  // in Excel's theme index order: lt1, dk1, lt2, dk2, accents...
};

}  // namespace excel
