// The application, its workbooks collection and the program-wide instance.
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "excel/embedded_excel.h"
#include "excel/embedded_objects.h"
#include "excel/new_workbook.h"
#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_file.h"
#include "excel/xls/xls_workbook.h"
#include "excel/xls_import.h"

namespace excel {

using namespace office::excel;

namespace {

std::shared_ptr<App>& programInstance() {
  static std::shared_ptr<App> instance;
  return instance;
}

bool sameFile(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Reads a zip package or a legacy .xls workbook, by what the file holds rather than its name.
// A file that cannot be read is rejected with FileNotOpened, naming the file and the problem.
std::unique_ptr<Book> readBook(const QString& path, bool& fromXls) {
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    office::rejectFile(office::RejectCode::FileNotOpened, name,
                       QStringLiteral("cannot open the file: ") + file.errorString());
  }
  const QByteArray head = file.read(4);
  file.close();
  try {
    if (head == QByteArrayLiteral("PK\x03\x04")) {
      fromXls = false;
      return Book::open(path);
    }
    fromXls = true;
    return Book::openXls(path);
  } catch (const std::bad_alloc&) {
    office::rejectFile(office::RejectCode::FileNotOpened, name,
                       QStringLiteral("the workbook is too large to read into memory"));
  }
}

// The package inside the compound file Office wraps an embedded workbook in: its "Package"
// stream, or nothing when the compound file holds a legacy workbook (or anything else, which
// the .xls reader then names).
std::optional<QByteArray> packageStream(const QByteArray& bytes, const QString& name) {
  try {
    xls::CompoundFile file(bytes);
    return file.readRootStream(QStringLiteral("Package"));
  } catch (const xls::Malformed& e) {
    office::rejectFile(office::RejectCode::FileNotOpened, name, e.problem());
  }
}

// Reads a workbook held in memory, by what the bytes hold.
std::unique_ptr<Book> readBookBytes(const QByteArray& bytes, const QString& name, bool& fromXls) {
  try {
    QByteArray package = bytes;
    if (xls::CompoundFile::hasSignature(bytes)) {
      if (std::optional<QByteArray> inner = packageStream(bytes, name)) {
        package = std::move(*inner);
      } else {
        fromXls = true;
        return Book::fromPackage(packageFromXls(xls::ReadXlsBytes(bytes, name)), name);
      }
    }
    fromXls = false;
    return Book::fromPackage(package::Package::openBytes(package, name), name);
  } catch (const std::bad_alloc&) {
    office::rejectFile(office::RejectCode::FileNotOpened, name,
                       QStringLiteral("the workbook is too large to read into memory"));
  }
}

class WorkbooksImpl : public Workbooks {
 public:
  explicit WorkbooksImpl(std::shared_ptr<App> app) : app_(std::move(app)) {}

  int Count() override { return static_cast<int>(app_->books().size()); }

  WorkbookRef Item(int index) override {
    if (index < 1 || index > Count()) {
      throw office::Rejected(
          kNoSuchItem, QStringLiteral("Workbooks.Item"),
          QStringLiteral("subscript out of range: there is no workbook %1").arg(index));
    }
    return makeWorkbook(app_->books()[static_cast<size_t>(index - 1)]);
  }

  WorkbookRef Item(const QString& name) override {
    for (const OpenBookRef& b : app_->books()) {
      if (b->name.compare(name, Qt::CaseInsensitive) == 0) return makeWorkbook(b);
    }
    throw office::Rejected(
        kNoSuchItem, QStringLiteral("Workbooks.Item"),
        QStringLiteral("subscript out of range: no workbook is named \"%1\"").arg(name));
  }

  WorkbookRef Add() override { return makeWorkbook(app_->addNew()); }

  WorkbookRef Open(const QString& path) override { return makeWorkbook(app_->openFile(path)); }

 private:
  std::shared_ptr<App> app_;
};

}  // namespace

void refuse(const char* member, const QString& why) {
  throw office::Rejected(kExcelRefused, QString::fromLatin1(member), why);
}

Book& OpenBook::use(const char* member) {
  if (closed) {
    throw office::Rejected(kDisconnected, QString::fromLatin1(member),
                           QStringLiteral("the workbook \"%1\" has been closed").arg(name));
  }
  return *book;
}

WorkbooksRef App::Workbooks() {
  return std::make_shared<WorkbooksImpl>(shared_from_this());
}

OpenBookRef App::activeBook() {
  if (OpenBookRef b = active_.lock(); b && !b->closed) return b;
  if (!books_.empty()) return books_.back();
  return nullptr;
}

void App::activate(const OpenBookRef& book) {
  active_ = book;
}

WorkbookRef App::ActiveWorkbook() {
  const OpenBookRef b = activeBook();
  if (!b) refuse("ActiveWorkbook", QStringLiteral("no workbook is open"));
  return makeWorkbook(b);
}

WorksheetRef App::ActiveSheet() {
  return ActiveWorkbook()->ActiveSheet();
}

SheetsRef App::Sheets() {
  return ActiveWorkbook()->Sheets();
}

RangeRef App::Selection() {
  const OpenBookRef b = activeBook();
  if (!b) refuse("Selection", QStringLiteral("no workbook is open"));
  Book& book = b->use("Selection");
  SheetModel& sheet = book.sheet(book.activeSheet());
  if (!sheet.hasCells()) refuse("Selection", QStringLiteral("the active sheet has no cells"));
  return makeRange(b, &sheet, sheet.selection());
}

OpenBookRef App::openFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) {
    office::rejectFile(office::RejectCode::FileNotOpened, info.fileName(),
                       QStringLiteral("cannot find \"%1\"").arg(path));
  }
  for (const OpenBookRef& b : books_) {
    if (!b->fullName.isEmpty() && sameFile(b->fullName, path)) {
      activate(b);
      return b;
    }
    if (b->name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
      refuse("Workbooks.Open",
             QStringLiteral("a workbook named \"%1\" is already open").arg(info.fileName()));
    }
  }
  auto opened = std::make_shared<OpenBook>();
  opened->book = readBook(path, opened->fromXls);
  opened->fullName = info.absoluteFilePath();
  opened->name = info.fileName();
  opened->app = weak_from_this();
  books_.push_back(opened);
  activate(opened);
  return opened;
}

OpenBookRef App::openBytes(const QByteArray& bytes, const QString& name) {
  for (const OpenBookRef& b : books_) {
    if (b->name.compare(name, Qt::CaseInsensitive) == 0) {
      refuse("Workbooks.Open", QStringLiteral("a workbook named \"%1\" is already open").arg(name));
    }
  }
  auto opened = std::make_shared<OpenBook>();
  opened->book = readBookBytes(bytes, name, opened->fromXls);
  opened->name = name;
  opened->app = weak_from_this();
  books_.push_back(opened);
  activate(opened);
  return opened;
}

OpenBookRef App::addNew() {
  auto added = std::make_shared<OpenBook>();
  added->book = Book::fromPackage(newWorkbookPackage(), QString());
  added->name = QStringLiteral("工作簿%1").arg(++newBooks_);
  added->saved = false;
  added->app = weak_from_this();
  books_.push_back(added);
  activate(added);
  return added;
}

void App::closeBook(const OpenBookRef& book) {
  book->closed = true;
  std::erase(books_, book);
  if (active_.lock() == book) active_.reset();
}

ApplicationRef EmbeddedExcel::create() {
  return std::make_shared<App>();
}

ApplicationRef EmbeddedExcel::start() {
  std::shared_ptr<App>& instance = programInstance();
  if (!instance) instance = std::make_shared<App>();
  return instance;
}

ApplicationRef EmbeddedExcel::running() {
  std::shared_ptr<App>& instance = programInstance();
  if (!instance) {
    throw office::Rejected(kNotRunning, QStringLiteral("GetObject"),
                           QStringLiteral("no Excel is running"));
  }
  return instance;
}

WorkbookRef EmbeddedExcel::openBytes(const ApplicationRef& app, const QByteArray& bytes,
                                     const QString& name) {
  auto* own = dynamic_cast<App*>(app.get());
  if (own == nullptr) {
    refuse("Workbooks.Open", QStringLiteral("this Excel is not the program's own"));
  }
  return makeWorkbook(own->openBytes(bytes, name));
}

void EmbeddedExcel::shutdown() {
  std::shared_ptr<App>& instance = programInstance();
  if (!instance) return;
  while (!instance->books().empty()) instance->closeBook(instance->books().back());
  instance.reset();
}

}  // namespace excel
