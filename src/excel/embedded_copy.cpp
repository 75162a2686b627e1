// Range.Copy (what the clipboard receives) and AutoFit of columns.
#include <cmath>
#include <map>

#include "excel/colors.h"
#include "excel/embedded_range.h"
#include "excel/format_codes.h"
#include "excel/xml_util.h"

namespace excel {

using namespace office::excel;

namespace {

constexpr long long kMaxCopiedCells = 1'000'000;
constexpr double kPaddingChars = 5.0 / 7;  // the cell's padding, in widths of a digit
constexpr double kMaxWidth = 255;

// Width in points of a column stored as `width` characters, through Excel's whole pixels.
double widthPoints(double width) {
  const double pixels = std::trunc((256 * width + std::trunc(128.0 / 7)) / 256 * 7);
  return pixels * 0.75;
}

struct EdgeFormat {
  int style;
  int weight;
  std::optional<unsigned> color;
};

EdgeFormat edgeFormat(const ColorResolver& colors, const pugi::xml_node& border, const char* edge,
                      const char* alias) {
  pugi::xml_node e = xml::child(border, edge);
  if (!e) e = xml::child(border, alias);
  const char* style = e.attribute("style").value();
  return {codes::lineStyleFromXml(style), codes::weightFromXml(style),
          colors.resolve(xml::child(e, "color"))};
}

CellFormat snapshot(Styles& styles, const ColorResolver& colors, int xf) {
  CellFormat f;
  f.numberFormat = styles.formatCode(xf);
  f.numberFormatLocal = styles.localCode(xf);
  const pugi::xml_node a = styles.alignment(xf);
  f.horizontalAlignment = codes::horizontalFromXml(a.attribute("horizontal").value());
  f.verticalAlignment = codes::verticalFromXml(a.attribute("vertical").value());
  f.wrapText = xml::boolAttr(a, "wrapText", false);
  f.orientation = codes::orientationFromXml(xml::intAttr(a, "textRotation", 0));
  f.indentLevel = xml::intAttr(a, "indent", 0);
  f.shrinkToFit = xml::boolAttr(a, "shrinkToFit", false);
  const pugi::xml_node font = styles.font(xf);
  const pugi::xml_node name = xml::child(font, "name");
  f.fontName = name ? xml::value(name.attribute("val")) : QStringLiteral("Calibri");
  f.fontSize = xml::doubleAttr(xml::child(font, "sz"), "val", 11);
  f.bold = codes::flag(font, "b");
  f.italic = codes::flag(font, "i");
  f.strikethrough = codes::flag(font, "strike");
  f.underline = codes::underlineFromXml(xml::child(font, "u"));
  const std::string_view vertAlign(xml::child(font, "vertAlign").attribute("val").value());
  f.superscript = vertAlign == "superscript";
  f.subscript = vertAlign == "subscript";
  f.fontColor = colors.resolve(xml::child(font, "color"));
  const pugi::xml_node pattern = xml::child(styles.fill(xf), "patternFill");
  const std::string_view patternType(pattern.attribute("patternType").value());
  if (pattern && !patternType.empty() && patternType != "none") {
    f.fillColor = colors.resolve(xml::child(pattern, "fgColor"));
  }
  const pugi::xml_node border = styles.border(xf);
  const EdgeFormat left = edgeFormat(colors, border, "left", "start");
  const EdgeFormat right = edgeFormat(colors, border, "right", "end");
  const EdgeFormat top = edgeFormat(colors, border, "top", "top");
  const EdgeFormat bottom = edgeFormat(colors, border, "bottom", "bottom");
  f.borderLeft = left.style;
  f.borderLeftWeight = left.weight;
  f.borderLeftColor = left.color;
  f.borderRight = right.style;
  f.borderRightWeight = right.weight;
  f.borderRightColor = right.color;
  f.borderTop = top.style;
  f.borderTopWeight = top.weight;
  f.borderTopColor = top.color;
  f.borderBottom = bottom.style;
  f.borderBottomWeight = bottom.weight;
  f.borderBottomColor = bottom.color;
  return f;
}

// How wide a text shows, in widths of a digit of an 11-point font: East Asian characters take
// two, everything else one.
double textUnits(const QString& text) {
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    double units = 0;
    for (QChar c : line) units += c.unicode() >= 0x1100 ? 2.0 : 1.0;
    widest = std::max(widest, units);
  }
  return widest;
}

}  // namespace

void RangeImpl::Copy() {
  Book& book = use("Range.Copy");
  if (areas_.size() != 1) {
    refuse("Range.Copy", QStringLiteral("a range of several areas cannot be copied"));
  }
  const CellArea& a = areas_.front();
  if (a.cellCount() > kMaxCopiedCells) {
    refuse("Range.Copy", QStringLiteral("the range has too many cells to copy"));
  }
  const auto app = book_->app.lock();
  if (!app) refuse("Range.Copy", QStringLiteral("the workbook is not open in an application"));
  CopiedRange copied;
  copied.workbookName = book_->name;
  copied.sheetName = book.sheetName(book.indexOf(*sheet_));
  copied.firstRow = a.top;
  copied.firstColumn = a.left;
  copied.rowCount = a.rows();
  copied.columnCount = a.columns();
  const ColorResolver colors(book);
  std::map<int, CellFormat> formats;
  copied.cells.reserve(static_cast<size_t>(a.cellCount()));
  for (int r = a.top; r <= a.bottom; ++r) {
    for (int c = a.left; c <= a.right; ++c) {
      const int xf = sheet_->styleAt(r, c);
      auto it = formats.find(xf);
      if (it == formats.end()) it = formats.emplace(xf, snapshot(book.styles(), colors, xf)).first;
      copied.cells.push_back(
          {cellVariant(book, *sheet_, r, c), cellText(book, *sheet_, r, c), it->second});
    }
  }
  for (int c = a.left; c <= a.right; ++c) {
    copied.columnWidths.push_back(widthPoints(sheet_->columnWidth(c)));
  }
  for (int r = a.top; r <= a.bottom; ++r) copied.rowHeights.push_back(sheet_->rowHeight(r));
  for (const CellArea& m : sheet_->merges()) {
    if (!a.intersects(m)) continue;
    const int top = std::max(m.top, a.top);
    const int left = std::max(m.left, a.left);
    const int bottom = std::min(m.bottom, a.bottom);
    const int right = std::min(m.right, a.right);
    copied.merges.push_back({top - a.top, left - a.left, bottom - top + 1, right - left + 1});
  }
  app->setClipboard(std::move(copied));
}

void RangeImpl::AutoFit() {
  Book& book = change("Range.AutoFit");
  if (view_ != RangeView::Columns) {
    refuse("Range.AutoFit", QStringLiteral("only whole columns can be fitted"));
  }
  const std::vector<CellArea> merged = sheet_->merges();
  std::map<int, double> widest;  // column -> digits
  sheet_->forEachCell([&](int r, int c) {
    bool inside = false;
    for (const CellArea& a : areas_) inside = inside || a.contains(r, c);
    if (!inside) return;
    for (const CellArea& m : merged) {
      if (m.contains(r, c) && m.cellCount() > 1) return;  // merged cells do not size a column
    }
    const QString text = cellText(book, *sheet_, r, c);
    if (text.isEmpty()) return;
    const pugi::xml_node font = book.styles().font(sheet_->styleAt(r, c));
    double scale = xml::doubleAttr(xml::child(font, "sz"), "val", 11) / 11;
    if (codes::flag(font, "b")) scale *= 1.1;
    double& w = widest[c];
    w = std::max(w, textUnits(text) * scale);
  });
  for (const auto& [column, units] : widest) {
    sheet_->setColumnWidth(
        column, std::min(kMaxWidth, std::ceil((units + kPaddingChars) * 256) / 256), true);
  }
  if (!widest.empty()) book_->saved = false;
}

}  // namespace excel
