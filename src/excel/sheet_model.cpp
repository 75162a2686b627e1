#include "excel/sheet_model.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>

#include "excel/book.h"
#include "excel/formula_shift.h"
#include "excel/text_escape.h"
#include "excel/xml_util.h"
#include "office/excel_values.h"

namespace excel {

namespace {

const std::initializer_list<std::string_view> kWorksheetOrder = {"sheetPr",
                                                                 "dimension",
                                                                 "sheetViews",
                                                                 "sheetFormatPr",
                                                                 "cols",
                                                                 "sheetData",
                                                                 "sheetCalcPr",
                                                                 "sheetProtection",
                                                                 "protectedRanges",
                                                                 "scenarios",
                                                                 "autoFilter",
                                                                 "sortState",
                                                                 "dataConsolidate",
                                                                 "customSheetViews",
                                                                 "mergeCells",
                                                                 "phoneticPr",
                                                                 "conditionalFormatting",
                                                                 "dataValidations",
                                                                 "hyperlinks",
                                                                 "printOptions",
                                                                 "pageMargins",
                                                                 "pageSetup",
                                                                 "headerFooter",
                                                                 "rowBreaks",
                                                                 "colBreaks",
                                                                 "customProperties",
                                                                 "cellWatches",
                                                                 "ignoredErrors",
                                                                 "smartTags",
                                                                 "drawing",
                                                                 "legacyDrawing",
                                                                 "legacyDrawingHF",
                                                                 "drawingHF",
                                                                 "picture",
                                                                 "oleObjects",
                                                                 "controls",
                                                                 "webPublishItems",
                                                                 "tableParts",
                                                                 "extLst"};
const std::initializer_list<std::string_view> kCellOrder = {"f", "v", "is", "extLst"};
const std::initializer_list<std::string_view> kRowOrder = {"c", "extLst"};

// An ISO 8601 date-time of a t="d" cell as a serial number of the workbook's date system.
double isoDateSerial(const QString& text, bool date1904) {
  QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
  if (!dt.isValid()) {
    const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid()) return 0;
    return t.msecsSinceStartOfDay() / 86400000.0;
  }
  dt = QDateTime(dt.date(), dt.time(), QTimeZone::utc());
  const double serial = office::excel::DateTimeToSerial(dt);
  return date1904 ? serial - 1462 : serial;
}

void setNumberText(pugi::xml_node v, double value) {
  char text[32];
  xml::numberChars(value, text);
  v.text().set(text);
}

// Whether the cell's value is a number written as one: not text, a truth value, an error or a
// date written as text, which precision as displayed leaves alone.
bool storesPlainNumber(pugi::xml_node c) {
  const std::string_view type(c.attribute("t").value());
  return type.empty() || type == "n";
}

void removeChildren(pugi::xml_node cell, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    while (pugi::xml_node c = xml::child(cell, n)) cell.remove_child(c);
  }
}

}  // namespace

const std::initializer_list<std::string_view>& worksheetOrder() {
  return kWorksheetOrder;
}

SheetModel::SheetModel(Book& book, QString part, SheetKind kind)
    : book_(book), part_(std::move(part)), kind_(kind) {}

pugi::xml_node SheetModel::root() {
  if (part_.isEmpty()) return {};
  return book_.package().xml(part_).document_element();
}

pugi::xml_node SheetModel::sheetData() {
  return hasCells() ? xml::getOrAdd(root(), "sheetData", kWorksheetOrder) : pugi::xml_node();
}

void SheetModel::ensureIndex() {
  if (indexed_) return;
  indexed_ = true;
  if (!hasCells()) return;
  int row = 0;
  for (pugi::xml_node r = xml::child(xml::child(root(), "sheetData"), "row"); r;
       r = xml::next(r, "row")) {
    row = xml::intAttr(r, "r", row + 1);
    if (row < 1 || row > kMaxRows) continue;
    RowEntry& entry = rows_[row];
    if (!entry.node) entry.node = r;
    int column = 0;
    for (pugi::xml_node c = xml::child(r, "c"); c; c = xml::next(c, "c")) {
      int cr = 0;
      int cc = 0;
      if (parseCellName(c.attribute("r").value(), cr, cc)) {
        column = cc;
      } else {
        ++column;
      }
      if (column < 1 || column > kMaxColumns) continue;
      entry.cells.emplace(column, c);
      if (pugi::xml_node f = xml::child(c, "f")) {
        const std::string_view t(f.attribute("t").value());
        if (t == "array" || t == "dataTable") {
          if (auto area = parseArea(QString::fromUtf8(f.attribute("ref").value()))) {
            if (area->cellCount() > 1) locked_.push_back(*area);
          }
        }
      }
    }
  }
}

const std::vector<CellArea>& SheetModel::lockedAreas() {
  ensureIndex();
  return locked_;
}

pugi::xml_node SheetModel::findCell(int row, int column) {
  ensureIndex();
  auto r = rows_.find(row);
  if (r == rows_.end()) return {};
  auto c = r->second.cells.find(column);
  return c == r->second.cells.end() ? pugi::xml_node() : c->second;
}

CellValue SheetModel::value(int row, int column) {
  return valueOf(findCell(row, column));
}

CellValue SheetModel::valueOf(pugi::xml_node c) {
  CellValue v;
  if (!c) return v;
  // One walk over the attributes and one over the children: a summation reads every cell of
  // its region in hundreds of workbooks.
  std::string_view type;
  for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view name(a.name());
    if (name == "s") {
      v.xf = xml::intValue(a.value(), 0);
    } else if (name == "t") {
      type = a.value();
    }
  }
  pugi::xml_node vNode;
  pugi::xml_node inlineText;
  for (pugi::xml_node child = c.first_child(); child; child = child.next_sibling()) {
    if (xml::is(child, "v")) {
      if (!vNode) vNode = child;
    } else if (xml::is(child, "f")) {
      v.formula = true;
    } else if (xml::is(child, "is")) {
      if (!inlineText) inlineText = child;
    }
  }
  const char* raw = vNode.child_value();
  if (type == "inlineStr") {
    v.kind = CellValue::Text;
    v.text = SharedStrings::plainText(inlineText);
    return v;
  }
  if (!vNode) return v;
  if (type == "s") {
    v.kind = CellValue::Text;
    v.text = book_.strings().text(std::atoi(raw));
  } else if (type == "str") {
    v.kind = CellValue::Text;
    v.text = unescapeXString(QString::fromUtf8(raw));
  } else if (type == "b") {
    v.kind = CellValue::Boolean;
    v.number = (std::string_view(raw) == "1" || std::string_view(raw) == "true") ? 1 : 0;
  } else if (type == "e") {
    v.kind = CellValue::Error;
    v.text = QString::fromUtf8(raw).trimmed();
  } else if (type == "d") {
    v.kind = CellValue::Number;
    v.isoDate = true;
    v.number = isoDateSerial(QString::fromUtf8(raw).trimmed(), book_.date1904());
  } else if (xml::parseNumber(raw, v.number)) {
    v.kind = CellValue::Number;
    if (pendingRounding_) v.number = (*pendingRounding_)(v.xf, v.number, raw);
  }
  return v;
}

int SheetModel::styleAt(int row, int column) {
  if (const pugi::xml_node c = findCell(row, column)) return xml::intAttr(c, "s", 0);
  ensureIndex();
  if (auto r = rows_.find(row); r != rows_.end()) {
    if (xml::boolAttr(r->second.node, "customFormat", false)) {
      return xml::intAttr(r->second.node, "s", 0);
    }
  }
  for (pugi::xml_node col = xml::child(xml::child(root(), "cols"), "col"); col;
       col = xml::next(col, "col")) {
    if (column >= xml::intAttr(col, "min", 0) && column <= xml::intAttr(col, "max", 0)) {
      return xml::intAttr(col, "style", 0);
    }
  }
  return 0;
}

std::optional<CellArea> SheetModel::storedArea() {
  ensureIndex();
  std::optional<CellArea> area;
  for (auto& [row, entry] : rows_) {
    if (entry.cells.empty()) continue;
    const int first = entry.cells.begin()->first;
    const int last = entry.cells.rbegin()->first;
    if (!area) {
      area = CellArea{row, first, row, last};
    } else {
      area->top = std::min(area->top, row);
      area->bottom = std::max(area->bottom, row);
      area->left = std::min(area->left, first);
      area->right = std::max(area->right, last);
    }
  }
  return area;
}

void SheetModel::normalizeReferences() {
  if (normalized_) return;
  ensureIndex();
  normalized_ = true;
  for (auto& [row, entry] : rows_) {
    if (!entry.node.attribute("r")) xml::setAttr(entry.node, "r", static_cast<long long>(row));
    for (auto& [column, c] : entry.cells) {
      int cr = 0;
      int cc = 0;
      if (!parseCellName(c.attribute("r").value(), cr, cc) || cc != column || cr != row) {
        xml::setAttr(c, "r", cellName(row, column));
      }
    }
  }
}

SheetModel::RowEntry& SheetModel::rowForWrite(int row) {
  normalizeReferences();
  RowEntry& entry = rows_[row];
  if (entry.node) return entry;
  pugi::xml_node data = sheetData();
  auto next = rows_.upper_bound(row);
  const std::string name = xml::qualified(data, "row");
  entry.node = next != rows_.end() ? data.insert_child_before(name.c_str(), next->second.node)
                                   : data.append_child(name.c_str());
  xml::setAttr(entry.node, "r", static_cast<long long>(row));
  return entry;
}

pugi::xml_node SheetModel::cellForWrite(int row, int column) {
  // A change may give a cell another format, which must not decide its rounding after the fact.
  applyPendingRounding();
  if (pugi::xml_node existing = findCell(row, column)) {
    normalizeReferences();
    return existing;
  }
  const int inherited = styleAt(row, column);
  RowEntry& entry = rowForWrite(row);
  auto next = entry.cells.upper_bound(column);
  pugi::xml_node c;
  if (next != entry.cells.end()) {
    c = entry.node.insert_child_before(xml::qualified(entry.node, "c").c_str(), next->second);
  } else {
    c = xml::addInOrder(entry.node, "c", kRowOrder);
  }
  xml::setAttr(c, "r", cellName(row, column));
  if (inherited != 0) xml::setAttr(c, "s", static_cast<long long>(inherited));
  entry.cells.emplace(column, c);
  if (pugi::xml_attribute spans = entry.node.attribute("spans")) {
    // The spans hint must cover the row's cells; widen it rather than let it lie.
    const QStringList ends = QString::fromUtf8(spans.value()).split(QLatin1Char(':'));
    if (ends.size() == 2) {
      const int lo = std::min(ends[0].toInt(), column);
      const int hi = std::max(ends[1].toInt(), column);
      spans.set_value(QStringLiteral("%1:%2").arg(lo).arg(hi).toUtf8().constData());
    }
  }
  return c;
}

void SheetModel::removeFormula(int row, int column, pugi::xml_node cell) {
  pugi::xml_node f = xml::child(cell, "f");
  if (!f) return;
  if (std::string_view(f.attribute("t").value()) == "shared" && f.attribute("ref")) {
    moveSharedMaster(row, column, f);
  }
  book_.formulaRemoved(*this, row, column);
}

void SheetModel::moveSharedMaster(int row, int column, pugi::xml_node f) {
  // The master of a shared formula carries its text for every cell of the group; when the
  // master is overwritten, the next cell of the group becomes the master, with the text
  // shifted to its own position.
  const auto area = parseArea(QString::fromUtf8(f.attribute("ref").value()));
  if (!area) return;
  const std::string si = f.attribute("si").value();
  const QString text = QString::fromUtf8(f.child_value());
  std::optional<CellArea> rest;
  pugi::xml_node heir;
  int heirRow = 0;
  int heirColumn = 0;
  for (int r = area->top; r <= area->bottom; ++r) {
    for (int c = area->left; c <= area->right; ++c) {
      if (r == row && c == column) continue;
      const pugi::xml_node other = xml::child(findCell(r, c), "f");
      if (!other || std::string_view(other.attribute("t").value()) != "shared" ||
          si != other.attribute("si").value()) {
        continue;
      }
      if (!heir) {
        heir = other;
        heirRow = r;
        heirColumn = c;
        rest = CellArea{r, c, r, c};
      }
      rest->top = std::min(rest->top, r);
      rest->bottom = std::max(rest->bottom, r);
      rest->left = std::min(rest->left, c);
      rest->right = std::max(rest->right, c);
    }
  }
  if (!heir) return;
  heir.text().set(shiftFormula(text, heirRow - row, heirColumn - column).toUtf8().constData());
  xml::setAttr(heir, "ref", areaName(*rest));
}

pugi::xml_node SheetModel::resetCell(int row, int column) {
  pugi::xml_node c = cellForWrite(row, column);
  removeFormula(row, column, c);
  removeChildren(c, {"f", "v", "is"});
  for (const char* a : {"t", "cm", "vm"}) c.remove_attribute(a);
  edited_ = true;
  book_.valuesChanged();
  return c;
}

void SheetModel::setNumber(int row, int column, double value) {
  pugi::xml_node c = resetCell(row, column);
  setNumberText(xml::addInOrder(c, "v", kCellOrder), value);
}

void SheetModel::setText(int row, int column, const QString& value) {
  pugi::xml_node c = resetCell(row, column);
  const int index = book_.strings().add(value);
  xml::setAttr(c, "t", "s");
  xml::addInOrder(c, "v", kCellOrder).text().set(index);
}

void SheetModel::setBoolean(int row, int column, bool value) {
  pugi::xml_node c = resetCell(row, column);
  xml::setAttr(c, "t", "b");
  xml::addInOrder(c, "v", kCellOrder).text().set(value ? "1" : "0");
}

void SheetModel::setError(int row, int column, const QString& errorText) {
  pugi::xml_node c = resetCell(row, column);
  xml::setAttr(c, "t", "e");
  xml::addInOrder(c, "v", kCellOrder).text().set(errorText.toUtf8().constData());
}

void SheetModel::clear(int row, int column) {
  if (!findCell(row, column)) return;
  pugi::xml_node c = resetCell(row, column);
  // A cell with neither value nor format is not written at all, as Excel writes none.
  if (xml::intAttr(c, "s", 0) == 0 && !c.first_child()) {
    RowEntry& entry = rows_[row];
    entry.node.remove_child(c);
    entry.cells.erase(column);
  }
}

void SheetModel::setStyle(int row, int column, int xf) {
  pugi::xml_node c = cellForWrite(row, column);
  if (xf == 0) {
    c.remove_attribute("s");
  } else {
    xml::setAttr(c, "s", static_cast<long long>(xf));
  }
  edited_ = true;
}

void SheetModel::roundNumbers(std::shared_ptr<const NumberRounding> round) {
  if (hasCells()) pendingRounding_ = std::move(round);
}

void SheetModel::applyPendingRounding() {
  if (!pendingRounding_) return;
  const std::shared_ptr<const NumberRounding> round = std::move(pendingRounding_);
  pendingRounding_.reset();
  ensureIndex();
  for (auto& [row, entry] : rows_) {
    for (auto& [column, c] : entry.cells) {
      if (!storesPlainNumber(c)) continue;
      pugi::xml_node v = xml::child(c, "v");
      double number = 0;
      if (!v || !xml::parseNumber(v.child_value(), number)) continue;
      const double rounded = (*round)(xml::intAttr(c, "s", 0), number, v.child_value());
      if (rounded == number) continue;
      setNumberText(v, rounded);
      edited_ = true;
    }
  }
}

}  // namespace excel
