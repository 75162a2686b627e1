// Workbooks, their sheets collections and sheets.
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <map>

#include "excel/display.h"
#include "excel/embedded_objects.h"
#include "excel/ooxml_names.h"
#include "excel/xml_util.h"

namespace excel {

using namespace office::excel;

namespace {

int sheetTypeOf(SheetKind kind) {
  switch (kind) {
    case SheetKind::Chart:
      return xlChart;
    case SheetKind::Dialog:
      return xlDialogSheet;
    case SheetKind::Macro:
      return xlExcel4MacroSheet;
    default:
      return xlWorksheet;
  }
}

class WorksheetImpl : public Worksheet {
 public:
  WorksheetImpl(OpenBookRef book, SheetModel* sheet) : book_(std::move(book)), sheet_(sheet) {}

  OpenBookRef book() const { return book_; }
  SheetModel* model() const { return sheet_; }

  QString Name() override { return book_->use("Worksheet.Name").sheetName(index("Name")); }
  int Index() override { return index("Index") + 1; }
  int Type() override {
    book_->use("Worksheet.Type");
    return sheetTypeOf(sheet_->kind());
  }

  int Visible() override {
    switch (book_->use("Worksheet.Visible").sheetVisibility(index("Visible"))) {
      case 1:
        return xlSheetHidden;
      case 2:
        return xlSheetVeryHidden;
      default:
        return xlSheetVisible;
    }
  }

  void SetVisible(int visibility) override {
    Book& book = book_->use("Worksheet.Visible");
    const int self = index("Visible");
    const int state = visibility == xlSheetVeryHidden ? 2 : visibility == xlSheetHidden ? 1 : 0;
    if (state != 0) {
      int visible = 0;
      for (int i = 0; i < book.sheetCount(); ++i) visible += book.sheetVisibility(i) == 0 ? 1 : 0;
      if (visible <= 1 && book.sheetVisibility(self) == 0) {
        refuse("Worksheet.Visible", QStringLiteral("a workbook must keep one visible sheet"));
      }
    }
    book.setSheetVisibility(self, state);
    book_->saved = false;
  }

  RangeRef Cells(int row, int column) override {
    cells("Worksheet.Cells");
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
      refuse("Worksheet.Cells",
             QStringLiteral("there is no cell at row %1, column %2").arg(row).arg(column));
    }
    return makeRange(book_, sheet_, {CellArea{row, column, row, column}});
  }

  RangeRef Range(const QString& address) override {
    cells("Worksheet.Range");
    const auto areas = parseAreas(address);
    if (!areas) refuse("Worksheet.Range", QStringLiteral("\"%1\" is not a range").arg(address));
    return makeRange(book_, sheet_, *areas);
  }

  RangeRef UsedRange() override {
    cells("Worksheet.UsedRange");
    const auto area = sheet_->storedArea();
    return makeRange(book_, sheet_, {area ? *area : CellArea{}});
  }

  RangeRef Columns(const QString& address) override {
    cells("Worksheet.Columns");
    const auto area = parseColumns(address);
    if (!area) refuse("Worksheet.Columns", QStringLiteral("\"%1\" is no column").arg(address));
    return makeRange(book_, sheet_, {*area}, RangeView::Columns);
  }

  RangeRef Rows(const QString& address) override {
    cells("Worksheet.Rows");
    const auto area = parseRows(address);
    if (!area) refuse("Worksheet.Rows", QStringLiteral("\"%1\" is no row").arg(address));
    return makeRange(book_, sheet_, {*area}, RangeView::Rows);
  }

  void Activate() override {
    Book& book = book_->use("Worksheet.Activate");
    const int self = index("Activate");
    if (book.sheetVisibility(self) != 0) {
      refuse("Worksheet.Activate", QStringLiteral("a hidden sheet cannot be activated"));
    }
    if (auto app = book_->app.lock()) app->activate(book_);
    book.setActiveSheet(self);
  }

  WorkbookRef Parent() override {
    book_->use("Worksheet.Parent");
    return makeWorkbook(book_);
  }

 private:
  int index(const char* member) {
    const int i = book_->use(member).indexOf(*sheet_);
    if (i < 0) refuse(member, QStringLiteral("the sheet is no longer part of its workbook"));
    return i;
  }

  void cells(const char* member) {
    book_->use(member);
    if (sheet_->kind() != SheetKind::Worksheet) {
      refuse(member, QStringLiteral("this sheet has no cells"));
    }
  }

  OpenBookRef book_;
  SheetModel* sheet_;
};

class SheetsImpl : public Sheets {
 public:
  SheetsImpl(OpenBookRef book, bool worksheetsOnly)
      : book_(std::move(book)), worksheetsOnly_(worksheetsOnly) {}

  int Count() override { return static_cast<int>(members().size()); }

  WorksheetRef Item(int index) override {
    const std::vector<int> list = members();
    if (index < 1 || index > static_cast<int>(list.size())) {
      throw office::Rejected(
          kNoSuchItem, QStringLiteral("Sheets.Item"),
          QStringLiteral("subscript out of range: there is no sheet %1").arg(index));
    }
    return makeSheet(book_, &book_->book->sheet(list[static_cast<size_t>(index - 1)]));
  }

  WorksheetRef Item(const QString& name) override {
    Book& book = book_->use("Sheets.Item");
    for (int i : members()) {
      if (book.sheetName(i).compare(name, Qt::CaseInsensitive) == 0) {
        return makeSheet(book_, &book.sheet(i));
      }
    }
    throw office::Rejected(
        kNoSuchItem, QStringLiteral("Sheets.Item"),
        QStringLiteral("subscript out of range: no sheet is named \"%1\"").arg(name));
  }

  WorksheetRef Add(const WorksheetRef& after) override {
    Book& book = book_->use("Sheets.Add");
    int position = book.activeSheet();
    if (after) {
      auto* sheet = dynamic_cast<WorksheetImpl*>(after.get());
      const int i = sheet && sheet->book() == book_ ? book.indexOf(*sheet->model()) : -1;
      if (i < 0) refuse("Sheets.Add", QStringLiteral("After names a sheet of another workbook"));
      position = i + 1;
    }
    const int added = book.addWorksheet(position, newName(book));
    book.setActiveSheet(added);
    if (auto app = book_->app.lock()) app->activate(book_);
    book_->saved = false;
    return makeSheet(book_, &book.sheet(added));
  }

 private:
  std::vector<int> members() {
    Book& book = book_->use("Sheets");
    std::vector<int> list;
    for (int i = 0; i < book.sheetCount(); ++i) {
      if (!worksheetsOnly_ || book.sheet(i).kind() == SheetKind::Worksheet) list.push_back(i);
    }
    return list;
  }

  // "SheetN" with the first N past the sheet count that no sheet uses yet, as Excel numbers.
  static QString newName(Book& book) {
    for (int n = book.sheetCount() + 1;; ++n) {
      const QString name = QStringLiteral("Sheet%1").arg(n);
      bool used = false;
      for (int i = 0; i < book.sheetCount() && !used; ++i) {
        used = book.sheetName(i).compare(name, Qt::CaseInsensitive) == 0;
      }
      if (!used) return name;
    }
  }

  OpenBookRef book_;
  bool worksheetsOnly_;
};

class WorkbookImpl : public Workbook {
 public:
  explicit WorkbookImpl(OpenBookRef book) : book_(std::move(book)) {}

  QString Name() override {
    book_->use("Workbook.Name");
    return book_->name;
  }
  QString Path() override {
    book_->use("Workbook.Path");
    if (book_->fullName.isEmpty()) return {};
    return QDir::toNativeSeparators(QFileInfo(book_->fullName).absolutePath());
  }
  QString FullName() override {
    book_->use("Workbook.FullName");
    return book_->fullName.isEmpty() ? book_->name : QDir::toNativeSeparators(book_->fullName);
  }
  SheetsRef Sheets() override {
    book_->use("Workbook.Sheets");
    return std::make_shared<SheetsImpl>(book_, false);
  }
  SheetsRef Worksheets() override {
    book_->use("Workbook.Worksheets");
    return std::make_shared<SheetsImpl>(book_, true);
  }
  WorksheetRef ActiveSheet() override {
    Book& book = book_->use("Workbook.ActiveSheet");
    return makeSheet(book_, &book.sheet(book.activeSheet()));
  }
  bool PrecisionAsDisplayed() override {
    return !book_->use("Workbook.PrecisionAsDisplayed").fullPrecision();
  }
  void SetPrecisionAsDisplayed(bool on) override;
  bool Date1904() override { return book_->use("Workbook.Date1904").date1904(); }
  bool Saved() override {
    book_->use("Workbook.Saved");
    return book_->saved;
  }
  void Activate() override {
    book_->use("Workbook.Activate");
    if (auto app = book_->app.lock()) app->activate(book_);
  }
  void Save() override;
  void SaveAs(const QString& path) override;
  void Close(bool saveChanges) override;

 private:
  void write(const char* member, const QString& path);

  OpenBookRef book_;
};

void WorkbookImpl::SetPrecisionAsDisplayed(bool on) {
  Book& book = book_->use("Workbook.PrecisionAsDisplayed");
  if (on == !book.fullPrecision()) return;
  if (on) {
    // Excel rounds every stored number to what its cell shows, once and for good. One rounding
    // per cell format: the cells of a sheet share a handful of them, and runs of cells share one.
    struct Roundings {
      std::map<int, std::function<double(double, std::string_view)>> byFormat;
      int lastXf = -1;
      const std::function<double(double, std::string_view)>* last = nullptr;
    };
    auto roundings = std::make_shared<Roundings>();
    const bool date1904 = book.date1904();
    auto round = std::make_shared<const SheetModel::NumberRounding>(
        [roundings, &book, date1904](int xf, double value, std::string_view text) {
          Roundings& r = *roundings;
          if (r.last == nullptr || xf != r.lastXf) {
            auto it = r.byFormat.find(xf);
            if (it == r.byFormat.end()) {
              it = r.byFormat
                       .emplace(xf,
                                display::displayedRounding(book.styles().displayCode(xf), date1904))
                       .first;
            }
            r.last = &it->second;
            r.lastXf = xf;
          }
          return (*r.last)(value, text);
        });
    for (int i = 0; i < book.sheetCount(); ++i) book.sheet(i).roundNumbers(round);
  } else {
    for (int i = 0; i < book.sheetCount(); ++i) book.sheet(i).applyPendingRounding();
  }
  book.setFullPrecision(!on);
  book_->saved = false;
}

// A workbook is written in the format its file name says: .xls as Excel 97-2003 (in place when
// it came from one), .xlsx and .xlsm as a package.
void WorkbookImpl::write(const char* member, const QString& path) {
  Book& book = book_->use(member);
  if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) {
    book.saveAsXls(path);
  } else {
    book.saveAs(path);
  }
  book_->saved = true;
}

void WorkbookImpl::Save() {
  book_->use("Workbook.Save");
  if (book_->fullName.isEmpty()) {
    refuse("Workbook.Save", QStringLiteral("the workbook has no file yet: use SaveAs"));
  }
  write("Workbook.Save", book_->fullName);
}

void WorkbookImpl::SaveAs(const QString& path) {
  Book& book = book_->use("Workbook.SaveAs");
  const QFileInfo info(path);
  const QString suffix = info.suffix().toLower();
  const bool xls = suffix == QLatin1String("xls");
  if (!xls && suffix != QLatin1String("xlsx") && suffix != QLatin1String("xlsm")) {
    refuse("Workbook.SaveAs",
           QStringLiteral("cannot save as \"%1\": use .xlsx, .xlsm for a workbook with macros, or "
                          ".xls")
               .arg(info.fileName()));
  }
  if (suffix == QLatin1String("xlsx") && book.hasMacros()) {
    refuse("Workbook.SaveAs",
           QStringLiteral("the workbook has macros, which an .xlsx cannot keep: use .xlsm"));
  }
  if (auto app = book_->app.lock()) {
    for (const OpenBookRef& other : app->books()) {
      if (other != book_ && other->name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
        refuse(
            "Workbook.SaveAs",
            QStringLiteral("a workbook named \"%1\" is open: close it first").arg(info.fileName()));
      }
    }
  }
  if (suffix == QLatin1String("xlsm") && !book.hasMacros()) {
    book.setMainContentType(kMacroWorkbookContentType);
  }
  write("Workbook.SaveAs", info.absoluteFilePath());
  book_->fullName = info.absoluteFilePath();
  book_->name = info.fileName();
}

void WorkbookImpl::Close(bool saveChanges) {
  book_->use("Workbook.Close");
  if (saveChanges && !book_->saved) Save();
  if (auto app = book_->app.lock()) {
    app->closeBook(book_);
  } else {
    book_->closed = true;
  }
}

}  // namespace

WorkbookRef makeWorkbook(const OpenBookRef& book) {
  return std::make_shared<WorkbookImpl>(book);
}

WorksheetRef makeSheet(const OpenBookRef& book, SheetModel* sheet) {
  return std::make_shared<WorksheetImpl>(book, sheet);
}

}  // namespace excel
