#include "excel/colors.h"

#include <algorithm>
#include <cmath>

#include "excel/book.h"
#include "excel/xml_util.h"

namespace excel {

namespace {

// Excel's default palette, indexes 0 to 63 (the first eight repeat as 8 to 15).
constexpr unsigned kPalette[64] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

unsigned parseRgb(const char* text) {
  // "FFRRGGBB" (alpha first) or "RRGGBB".
  const QString s = QString::fromLatin1(text);
  return s.right(6).toUInt(nullptr, 16);
}

struct Hsl {
  double h, s, l;
};

Hsl toHsl(unsigned rgb) {
  const double r = ((rgb >> 16) & 0xFF) / 255.0;
  const double g = ((rgb >> 8) & 0xFF) / 255.0;
  const double b = (rgb & 0xFF) / 255.0;
  const double hi = std::max({r, g, b});
  const double lo = std::min({r, g, b});
  Hsl out{0, 0, (hi + lo) / 2};
  const double d = hi - lo;
  if (d == 0) return out;
  out.s = out.l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
  if (hi == r) {
    out.h = (g - b) / d + (g < b ? 6 : 0);
  } else if (hi == g) {
    out.h = (b - r) / d + 2;
  } else {
    out.h = (r - g) / d + 4;
  }
  out.h /= 6;
  return out;
}

double hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

unsigned fromHsl(const Hsl& c) {
  double r = c.l;
  double g = c.l;
  double b = c.l;
  if (c.s != 0) {
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    r = hueToChannel(p, q, c.h + 1.0 / 3);
    g = hueToChannel(p, q, c.h);
    b = hueToChannel(p, q, c.h - 1.0 / 3);
  }
  const auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)) & 0xFF; };
  return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// Excel's tint moves the luminance towards black (negative) or white (positive).
unsigned applyTint(unsigned rgb, double tint) {
  if (tint == 0) return rgb;
  Hsl c = toHsl(rgb);
  c.l = tint < 0 ? c.l * (1 + tint) : c.l * (1 - tint) + tint;
  c.l = std::clamp(c.l, 0.0, 1.0);
  return fromHsl(c);
}

}  // namespace

int NearestPaletteIndex(unsigned rgb) {
  int best = 8;
  long bestDistance = -1;
  for (int i = 8; i < 64; ++i) {
    const long dr = long((rgb >> 16) & 0xFF) - long((kPalette[i] >> 16) & 0xFF);
    const long dg = long((rgb >> 8) & 0xFF) - long((kPalette[i] >> 8) & 0xFF);
    const long db = long(rgb & 0xFF) - long(kPalette[i] & 0xFF);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

ColorResolver::ColorResolver(Book& book) : palette_(std::begin(kPalette), std::end(kPalette)) {
  package::Package& pkg = book.package();
  if (const auto rel = pkg.relationshipOfType(book.workbookPart(), "styles");
      rel && pkg.hasPart(rel->targetPart)) {
    const pugi::xml_node colors = xml::child(pkg.xml(rel->targetPart).document_element(), "colors");
    size_t i = 0;
    for (pugi::xml_node rgb = xml::child(xml::child(colors, "indexedColors"), "rgbColor");
         rgb && i < palette_.size(); rgb = xml::next(rgb, "rgbColor"), ++i) {
      palette_[i] = parseRgb(rgb.attribute("rgb").value());
    }
  }
  const auto theme = pkg.relationshipOfType(book.workbookPart(), "theme");
  if (!theme || !pkg.hasPart(theme->targetPart)) return;
  const pugi::xml_node scheme = xml::child(
      xml::child(pkg.xml(theme->targetPart).document_element(), "themeElements"), "clrScheme");
  std::vector<unsigned> inFileOrder;
  for (pugi::xml_node c = scheme.first_child(); c; c = c.next_sibling()) {
    const pugi::xml_node value = c.first_child();
    const char* rgb = xml::is(value, "sysClr") ? value.attribute("lastClr").value()
                                               : value.attribute("val").value();
    inFileOrder.push_back(parseRgb(rgb));
  }
  theme_ = inFileOrder;
  // The file lists dark 1, light 1, dark 2, light 2; Excel's indexes start with the lights.
  if (theme_.size() >= 4) {
    std::swap(theme_[0], theme_[1]);
    std::swap(theme_[2], theme_[3]);
  }
}

std::optional<unsigned> ColorResolver::resolve(const pugi::xml_node& color) const {
  if (!color || xml::boolAttr(color, "auto", false)) return std::nullopt;
  unsigned rgb = 0;
  if (color.attribute("rgb")) {
    rgb = parseRgb(color.attribute("rgb").value());
  } else if (color.attribute("indexed")) {
    const int i = xml::intAttr(color, "indexed", 64);
    if (i < 0 || i >= static_cast<int>(palette_.size())) return std::nullopt;  // system colours
    rgb = palette_[static_cast<size_t>(i)];
  } else if (color.attribute("theme")) {
    const int i = xml::intAttr(color, "theme", -1);
    if (i < 0 || i >= static_cast<int>(theme_.size())) return std::nullopt;
    rgb = theme_[static_cast<size_t>(i)];
  } else {
    return std::nullopt;
  }
  return applyTint(rgb, xml::doubleAttr(color, "tint", 0));
}

}  // namespace excel
