// Range geometry, values, clearing, selection and addresses.
#include "excel/embedded_range.h"

#include <QTimeZone>

#include <cmath>
#include <map>

#include "excel/display.h"

namespace excel {

using namespace office::excel;

namespace {

// Above this many cells a member that visits every cell is refused rather than left to run
// for minutes; whole columns are meant for AutoFit and addresses, not for cell-by-cell work.
constexpr long long kMaxVisitedCells = 2'000'000;

// Serial numbers of the 1900 system below 61 count the 29 February 1900 that never was; a
// Date starts one day later there, as Excel hands such a value out.
constexpr double kFirstTrueSerial = 61;
constexpr double k1904Offset = 1462;
constexpr double kLastDate = 2958465;  // 31 December 9999

bool isDateValue(const QVariant& v) {
  const int t = v.typeId();
  return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime;
}

double toExcelSerial(const QVariant& v, bool date1904, bool& hasDate, bool& hasTime) {
  QDateTime dt;
  if (v.typeId() == QMetaType::QDate) {
    dt = QDateTime(v.toDate(), QTime(0, 0), QTimeZone::utc());
  } else if (v.typeId() == QMetaType::QTime) {
    dt = QDateTime(QDate(1899, 12, 30), v.toTime(), QTimeZone::utc());
  } else {
    dt = v.toDateTime();
  }
  double serial = DateTimeToSerial(dt);
  hasDate = std::floor(serial) != 0;
  hasTime = serial != std::floor(serial);
  if (date1904) {
    serial -= k1904Offset;
  } else if (serial >= 1 && serial < kFirstTrueSerial) {
    serial -= 1;
  }
  return serial;
}

}  // namespace

QVariant cellVariant(Book& book, SheetModel& sheet, int row, int column) {
  const CellValue v = sheet.value(row, column);
  switch (v.kind) {
    case CellValue::Empty:
      return {};
    case CellValue::Text:
      return v.text;
    case CellValue::Boolean:
      return v.number != 0;
    case CellValue::Error: {
      const auto error = CellError::fromText(v.text);
      return QVariant::fromValue(error ? *error : CellError{xlErrValue});
    }
    case CellValue::Number:
      break;
  }
  const bool date = v.isoDate || book.styles().isDateFormat(v.xf);
  if (!date || v.number < 0) return v.number;
  double serial = v.number;
  if (book.date1904()) {
    serial += k1904Offset;
  } else if (serial >= 1 && serial < kFirstTrueSerial) {
    serial += 1;
  }
  if (serial > kLastDate) return v.number;
  return SerialToDateTime(serial);
}

QString cellText(Book& book, SheetModel& sheet, int row, int column) {
  const CellValue v = sheet.value(row, column);
  if (v.kind == CellValue::Empty) return {};
  if (v.kind == CellValue::Error) return v.text;
  const QString code = book.styles().displayCode(v.xf);
  switch (v.kind) {
    case CellValue::Text:
      return display::text(code, v.text);
    case CellValue::Boolean:
      return display::boolean(code, v.number != 0);
    default:
      return display::number(code, v.number, book.date1904());
  }
}

RangeImpl::RangeImpl(OpenBookRef book, SheetModel* sheet, std::vector<CellArea> areas,
                     RangeView view)
    : book_(std::move(book)), sheet_(sheet), areas_(std::move(areas)), view_(view) {}

RangeRef makeRange(const OpenBookRef& book, SheetModel* sheet, std::vector<CellArea> areas,
                   RangeView view) {
  return std::make_shared<RangeImpl>(book, sheet, std::move(areas), view);
}

Book& RangeImpl::use(const char* member) {
  return book_->use(member);
}

Book& RangeImpl::change(const char* member) {
  Book& book = book_->use(member);
  if (!sheet_->hasCells()) refuse(member, QStringLiteral("the file lacks this sheet's content"));
  return book;
}

long long RangeImpl::cellCount() const {
  long long n = 0;
  for (const CellArea& a : areas_) n += a.cellCount();
  return n;
}

int RangeImpl::Row() {
  use("Range.Row");
  return areas_.front().top;
}

int RangeImpl::Column() {
  use("Range.Column");
  return areas_.front().left;
}

RangeRef RangeImpl::Rows() {
  use("Range.Rows");
  return makeRange(book_, sheet_, {areas_.front()}, RangeView::Rows);
}

RangeRef RangeImpl::Columns() {
  use("Range.Columns");
  return makeRange(book_, sheet_, {areas_.front()}, RangeView::Columns);
}

long long RangeImpl::Count() {
  use("Range.Count");
  switch (view_) {
    case RangeView::Rows:
      return areas_.front().rows();
    case RangeView::Columns:
      return areas_.front().columns();
    default:
      return cellCount();
  }
}

namespace {

class AreasImpl : public office::excel::Areas {
 public:
  AreasImpl(OpenBookRef book, SheetModel* sheet, std::vector<CellArea> areas)
      : book_(std::move(book)), sheet_(sheet), areas_(std::move(areas)) {}
  int Count() override {
    book_->use("Areas.Count");
    return static_cast<int>(areas_.size());
  }
  RangeRef Item(int index) override {
    book_->use("Areas.Item");
    if (index < 1 || index > Count()) {
      throw office::Rejected(
          kNoSuchItem, QStringLiteral("Areas.Item"),
          QStringLiteral("subscript out of range: there is no area %1").arg(index));
    }
    return makeRange(book_, sheet_, {areas_[static_cast<size_t>(index - 1)]});
  }

 private:
  OpenBookRef book_;
  SheetModel* sheet_;
  std::vector<CellArea> areas_;
};

}  // namespace

AreasRef RangeImpl::Areas() {
  use("Range.Areas");
  return std::make_shared<AreasImpl>(book_, sheet_, areas_);
}

RangeRef RangeImpl::Cells(int row, int column) {
  use("Range.Cells");
  const int r = areas_.front().top + row - 1;
  const int c = areas_.front().left + column - 1;
  if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns) {
    refuse("Range.Cells",
           QStringLiteral("the cell (%1, %2) lies outside the sheet").arg(row).arg(column));
  }
  return makeRange(book_, sheet_, {CellArea{r, c, r, c}});
}

std::vector<RangeRef> RangeImpl::EachCell() {
  use("Range.EachCell");
  if (cellCount() > kMaxVisitedCells) {
    refuse("Range.EachCell", QStringLiteral("the range has too many cells to visit one by one"));
  }
  std::vector<RangeRef> cells;
  cells.reserve(static_cast<size_t>(cellCount()));
  for (const CellArea& a : areas_) {
    for (int r = a.top; r <= a.bottom; ++r) {
      for (int c = a.left; c <= a.right; ++c) {
        cells.push_back(makeRange(book_, sheet_, {CellArea{r, c, r, c}}));
      }
    }
  }
  return cells;
}

RangeRef RangeImpl::SpecialCells(int type) {
  use("Range.SpecialCells");
  if (type != xlCellTypeConstants && type != xlCellTypeFormulas) {
    refuse("Range.SpecialCells", QStringLiteral("only constants and formulas can be found"));
  }
  const bool formulas = type == xlCellTypeFormulas;
  std::vector<CellArea> found;
  sheet_->forEachCell([&](int r, int c) {
    bool inside = false;
    for (const CellArea& a : areas_) inside = inside || a.contains(r, c);
    if (!inside) return;
    const CellValue v = sheet_->value(r, c);
    if (v.formula != formulas || (v.kind == CellValue::Empty && !v.formula)) return;
    // Cells side by side in a row join one area, as Excel reports them.
    if (!found.empty() && found.back().top == r && found.back().right == c - 1) {
      found.back().right = c;
    } else {
      found.push_back({r, c, r, c});
    }
  });
  if (found.empty()) refuse("Range.SpecialCells", QStringLiteral("no cells were found"));
  return makeRange(book_, sheet_, std::move(found));
}

RangeRef RangeImpl::EntireColumn() {
  use("Range.EntireColumn");
  std::vector<CellArea> columns;
  for (const CellArea& a : areas_) columns.push_back({1, a.left, kMaxRows, a.right});
  return makeRange(book_, sheet_, columns, RangeView::Columns);
}

RangeRef RangeImpl::EntireRow() {
  use("Range.EntireRow");
  std::vector<CellArea> rows;
  for (const CellArea& a : areas_) rows.push_back({a.top, 1, a.bottom, kMaxColumns});
  return makeRange(book_, sheet_, rows, RangeView::Rows);
}

WorksheetRef RangeImpl::Worksheet() {
  use("Range.Worksheet");
  return makeSheet(book_, sheet_);
}

QVariant RangeImpl::Value() {
  Book& book = use("Range.Value");
  const CellArea& a = areas_.front();
  if (a.cellCount() == 1) return cellVariant(book, *sheet_, a.top, a.left);
  if (a.cellCount() > kMaxVisitedCells) {
    refuse("Range.Value", QStringLiteral("the range has too many cells to read at once"));
  }
  QVariantList rows;
  for (int r = a.top; r <= a.bottom; ++r) {
    QVariantList row;
    for (int c = a.left; c <= a.right; ++c) row.append(cellVariant(book, *sheet_, r, c));
    rows.append(QVariant(row));
  }
  return rows;
}

QVariant RangeImpl::Value2() {
  Book& book = use("Range.Value2");
  const CellArea& a = areas_.front();
  const QVariant v = cellVariant(book, *sheet_, a.top, a.left);
  if (v.typeId() != QMetaType::QDateTime) return v;
  return sheet_->value(a.top, a.left).number;
}

void RangeImpl::checkLocked(const char* member) {
  for (const CellArea& locked : sheet_->lockedAreas()) {
    bool touched = false;
    bool whole = false;
    for (const CellArea& a : areas_) {
      touched = touched || a.intersects(locked);
      whole = whole || a.containsArea(locked);
    }
    if (touched && !whole) refuse(member, QStringLiteral("cannot change part of an array"));
  }
}

void RangeImpl::writeCell(Book& book, int row, int column, const QVariant& value) {
  if (!value.isValid() || value.isNull() ||
      (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
    sheet_->clear(row, column);
    return;
  }
  if (IsCellError(value)) {
    sheet_->setError(row, column, value.value<CellError>().text());
    return;
  }
  if (isDateValue(value)) {
    bool hasDate = false;
    bool hasTime = false;
    const double serial = toExcelSerial(value, book.date1904(), hasDate, hasTime);
    sheet_->setNumber(row, column, serial);
    const int xf = sheet_->styleAt(row, column);
    if (book.styles().numFmtId(xf) == 0) {
      // A date written into a General cell gets a date format, as Excel gives it.
      const int id = hasDate && hasTime ? 22 : hasDate ? 14 : 21;
      sheet_->setStyle(row, column,
                       book.styles().withNumberFormat(xf, display::builtInCode(id), false));
    }
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
      sheet_->setBoolean(row, column, value.toBool());
      return;
    case QMetaType::QString:
      sheet_->setText(row, column, value.toString());
      return;
    case QMetaType::QVariantList:
      refuse("Range.Value", QStringLiteral("a list of values fits only a block of cells"));
    default:
      break;
  }
  bool ok = false;
  double d = value.toDouble(&ok);
  if (!ok) {
    sheet_->setText(row, column, value.toString());
    return;
  }
  if (!std::isfinite(d))
    refuse("Range.Value", QStringLiteral("%1 is not a number Excel can hold").arg(d));
  if (!book.fullPrecision()) {
    d = display::roundToDisplayed(book.styles().displayCode(sheet_->styleAt(row, column)), d,
                                  book.date1904());
  }
  sheet_->setNumber(row, column, d);
}

void RangeImpl::SetValue(const QVariant& value) {
  Book& book = change("Range.Value");
  checkLocked("Range.Value");
  if (cellCount() > kMaxVisitedCells) {
    refuse("Range.Value", QStringLiteral("the range has too many cells to write at once"));
  }
  book_->saved = false;
  if (value.typeId() == QMetaType::QVariantList) {
    const CellArea& a = areas_.front();
    const QVariantList rows = value.toList();
    for (int r = 0; r < a.rows(); ++r) {
      const QVariantList row = r < rows.size() ? rows[r].toList() : QVariantList();
      for (int c = 0; c < a.columns(); ++c) {
        writeCell(book, a.top + r, a.left + c, c < row.size() ? row[c] : QVariant());
      }
    }
    return;
  }
  for (const CellArea& a : areas_) {
    for (int r = a.top; r <= a.bottom; ++r) {
      for (int c = a.left; c <= a.right; ++c) writeCell(book, r, c, value);
    }
  }
}

QString RangeImpl::Text() {
  Book& book = use("Range.Text");
  return cellText(book, *sheet_, areas_.front().top, areas_.front().left);
}

void RangeImpl::ClearContents() {
  change("Range.ClearContents");
  checkLocked("Range.ClearContents");
  for (const CellArea& merged : sheet_->merges()) {
    bool touched = false;
    bool whole = false;
    for (const CellArea& a : areas_) {
      touched = touched || a.intersects(merged);
      whole = whole || a.containsArea(merged);
    }
    if (touched && !whole) {
      refuse("Range.ClearContents", QStringLiteral("cannot change part of a merged cell"));
    }
  }
  std::vector<std::pair<int, int>> stored;
  sheet_->forEachCell([&](int r, int c) {
    for (const CellArea& a : areas_) {
      if (a.contains(r, c)) {
        stored.emplace_back(r, c);
        return;
      }
    }
  });
  for (const auto& [r, c] : stored) sheet_->clear(r, c);
  book_->saved = false;
}

void RangeImpl::Select() {
  Book& book = change("Range.Select");
  const auto app = book_->app.lock();
  if (!app || app->activeBook() != book_ || book.indexOf(*sheet_) != book.activeSheet()) {
    refuse("Range.Select",
           QStringLiteral("the range is not on the active sheet of the active workbook"));
  }
  sheet_->select(areas_, areas_.front().top, areas_.front().left);
}

QString RangeImpl::Address(bool rowAbsolute, bool columnAbsolute) {
  use("Range.Address");
  QStringList parts;
  for (const CellArea& a : areas_) parts << areaName(a, rowAbsolute, columnAbsolute);
  return parts.join(QLatin1Char(','));
}

double RangeImpl::ColumnWidth() {
  use("Range.ColumnWidth");
  // The file stores the width with the cell padding; Excel shows it without, in whole pixels
  // of a seven-pixel digit.
  const double stored = sheet_->columnWidth(areas_.front().left);
  const double pixels = std::trunc((256 * stored + std::trunc(128.0 / 7)) / 256 * 7);
  return std::max(0.0, std::round((pixels - 5) / 7 * 100) / 100);
}

QVariant RangeImpl::common(const char* member, const std::function<QVariant(int xf)>& read) {
  use(member);
  if (cellCount() > kMaxVisitedCells) {
    refuse(member, QStringLiteral("the range has too many cells to read their format"));
  }
  std::map<int, QVariant> seen;
  QVariant result;
  bool first = true;
  for (const CellArea& a : areas_) {
    for (int r = a.top; r <= a.bottom; ++r) {
      for (int c = a.left; c <= a.right; ++c) {
        const int xf = sheet_->styleAt(r, c);
        auto it = seen.find(xf);
        if (it == seen.end()) it = seen.emplace(xf, read(xf)).first;
        if (first) {
          result = it->second;
          first = false;
        } else if (it->second != result) {
          return {};
        }
      }
    }
  }
  return result;
}

void RangeImpl::restyle(const char* member, const std::function<int(Styles&, int xf)>& derive) {
  Book& book = change(member);
  if (cellCount() > kMaxVisitedCells) {
    refuse(member, QStringLiteral("the range has too many cells to format one by one"));
  }
  std::map<int, int> derived;
  for (const CellArea& a : areas_) {
    for (int r = a.top; r <= a.bottom; ++r) {
      for (int c = a.left; c <= a.right; ++c) {
        const int xf = sheet_->styleAt(r, c);
        auto it = derived.find(xf);
        if (it == derived.end()) it = derived.emplace(xf, derive(book.styles(), xf)).first;
        if (it->second != xf) sheet_->setStyle(r, c, it->second);
      }
    }
  }
  book_->saved = false;
}

}  // namespace excel
