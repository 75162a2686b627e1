// The layout side of a sheet: merged areas, column widths, row heights, the view's selection
// and the dimension element.
#include <cmath>

#include "excel/book.h"
#include "excel/sheet_model.h"
#include "excel/xml_util.h"

namespace excel {

namespace {

const std::initializer_list<std::string_view> kSheetViewOrder = {"pane", "selection",
                                                                 "pivotSelection", "extLst"};

// Excel's width of a column without a <col>: the base width of eight digits plus padding.
constexpr double kDefaultWidth = 8.43 + 0.71;

void copyAttributes(const pugi::xml_node& from, pugi::xml_node to) {
  for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute()) {
    xml::setAttr(to, a.name(), a.value());
  }
}

}  // namespace

std::vector<CellArea> SheetModel::merges() {
  std::vector<CellArea> out;
  if (!hasCells()) return out;
  for (pugi::xml_node m = xml::child(xml::child(root(), "mergeCells"), "mergeCell"); m;
       m = xml::next(m, "mergeCell")) {
    if (auto area = parseArea(QString::fromUtf8(m.attribute("ref").value()))) out.push_back(*area);
  }
  return out;
}

double SheetModel::columnWidth(int column) {
  const pugi::xml_node ws = root();
  for (pugi::xml_node col = xml::child(xml::child(ws, "cols"), "col"); col;
       col = xml::next(col, "col")) {
    if (column >= xml::intAttr(col, "min", 0) && column <= xml::intAttr(col, "max", 0) &&
        col.attribute("width")) {
      return xml::doubleAttr(col, "width", kDefaultWidth);
    }
  }
  const pugi::xml_node format = xml::child(ws, "sheetFormatPr");
  if (format.attribute("defaultColWidth")) {
    return xml::doubleAttr(format, "defaultColWidth", kDefaultWidth);
  }
  if (format.attribute("baseColWidth")) {
    return xml::doubleAttr(format, "baseColWidth", 8) + 0.71 + 0.43;
  }
  return kDefaultWidth;
}

void SheetModel::setColumnWidth(int column, double width, bool bestFit) {
  pugi::xml_node ws = root();
  pugi::xml_node cols = xml::getOrAdd(ws, "cols", worksheetOrder());
  pugi::xml_node target;
  for (pugi::xml_node col = xml::child(cols, "col"); col; col = xml::next(col, "col")) {
    const int lo = xml::intAttr(col, "min", 0);
    const int hi = xml::intAttr(col, "max", 0);
    if (column < lo || column > hi) continue;
    // Split the span so that only this column changes: [lo, column-1], column, [column+1, hi].
    if (lo < column) {
      pugi::xml_node before = cols.insert_child_before(col.name(), col);
      copyAttributes(col, before);
      xml::setAttr(before, "max", static_cast<long long>(column - 1));
    }
    if (hi > column) {
      pugi::xml_node after = cols.insert_child_after(col.name(), col);
      copyAttributes(col, after);
      xml::setAttr(after, "min", static_cast<long long>(column + 1));
    }
    xml::setAttr(col, "min", static_cast<long long>(column));
    xml::setAttr(col, "max", static_cast<long long>(column));
    target = col;
    break;
  }
  if (!target) {
    pugi::xml_node next;
    for (pugi::xml_node col = xml::child(cols, "col"); col; col = xml::next(col, "col")) {
      if (xml::intAttr(col, "min", 0) > column) {
        next = col;
        break;
      }
    }
    const std::string name = xml::qualified(cols, "col");
    target = next ? cols.insert_child_before(name.c_str(), next) : cols.append_child(name.c_str());
    xml::setAttr(target, "min", static_cast<long long>(column));
    xml::setAttr(target, "max", static_cast<long long>(column));
  }
  xml::setAttrDouble(target, "width", width);
  xml::setAttr(target, "customWidth", "1");
  if (bestFit) xml::setAttr(target, "bestFit", "1");
  edited_ = true;
}

double SheetModel::rowHeight(int row) {
  ensureIndex();
  if (auto r = rows_.find(row); r != rows_.end() && r->second.node.attribute("ht")) {
    return xml::doubleAttr(r->second.node, "ht", 15);
  }
  return xml::doubleAttr(xml::child(root(), "sheetFormatPr"), "defaultRowHeight", 15);
}

pugi::xml_node SheetModel::sheetView() {
  if (!hasCells() && part_.isEmpty()) return {};
  pugi::xml_node views = xml::child(root(), "sheetViews");
  return xml::child(views, "sheetView");
}

pugi::xml_node SheetModel::activeSelection(pugi::xml_node view, bool create) {
  const pugi::xml_node pane = xml::child(view, "pane");
  std::string activePane = "topLeft";
  if (pane && pane.attribute("activePane")) activePane = pane.attribute("activePane").value();
  pugi::xml_node first;
  for (pugi::xml_node s = xml::child(view, "selection"); s; s = xml::next(s, "selection")) {
    if (!first) first = s;
    const std::string p = s.attribute("pane") ? s.attribute("pane").value() : "topLeft";
    if (p == activePane) return s;
  }
  if (first && !pane) return first;
  if (!create) return first;
  pugi::xml_node s = xml::addInOrder(view, "selection", kSheetViewOrder);
  if (pane) xml::setAttr(s, "pane", activePane.c_str());
  return s;
}

std::vector<CellArea> SheetModel::selection() {
  const pugi::xml_node s = activeSelection(sheetView(), false);
  if (s) {
    if (auto areas = parseAreas(QString::fromUtf8(s.attribute("sqref").value()))) return *areas;
    const auto [r, c] = activeCell();
    return {CellArea{r, c, r, c}};
  }
  return {CellArea{1, 1, 1, 1}};
}

std::pair<int, int> SheetModel::activeCell() {
  const pugi::xml_node s = activeSelection(sheetView(), false);
  if (auto cell = parseCell(QString::fromUtf8(s.attribute("activeCell").value()))) return *cell;
  if (auto areas = parseAreas(QString::fromUtf8(s.attribute("sqref").value()))) {
    return {areas->front().top, areas->front().left};
  }
  return {1, 1};
}

void SheetModel::select(const std::vector<CellArea>& areas, int activeRow, int activeColumn) {
  pugi::xml_node ws = root();
  if (!ws) return;
  pugi::xml_node views = xml::getOrAdd(ws, "sheetViews", worksheetOrder());
  pugi::xml_node view = xml::child(views, "sheetView");
  if (!view) {
    view = views.append_child(xml::qualified(views, "sheetView").c_str());
    xml::setAttr(view, "workbookViewId", "0");
  }
  pugi::xml_node s = activeSelection(view, true);
  QStringList refs;
  int activeId = 0;
  for (size_t i = 0; i < areas.size(); ++i) {
    refs << areaName(areas[i]);
    if (activeId == 0 && areas[i].contains(activeRow, activeColumn)) activeId = static_cast<int>(i);
  }
  xml::setAttr(s, "activeCell", cellName(activeRow, activeColumn));
  if (activeId != 0) {
    xml::setAttr(s, "activeCellId", static_cast<long long>(activeId));
  } else {
    s.remove_attribute("activeCellId");
  }
  xml::setAttr(s, "sqref", refs.join(QLatin1Char(' ')));
  edited_ = true;
}

void SheetModel::setTabSelected(bool on) {
  pugi::xml_node view = sheetView();
  if (!view) return;
  if (on) {
    xml::setAttr(view, "tabSelected", "1");
  } else {
    view.remove_attribute("tabSelected");
  }
}

void SheetModel::finishEdits() {
  applyPendingRounding();
  if (!edited_ || !hasCells()) return;
  const auto area = storedArea();
  pugi::xml_node dimension = xml::getOrAdd(root(), "dimension", worksheetOrder());
  xml::setAttr(dimension, "ref", area ? areaName(*area) : QStringLiteral("A1"));
  edited_ = false;
}

}  // namespace excel
