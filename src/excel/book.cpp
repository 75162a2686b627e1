#include "excel/book.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "excel/ooxml_names.h"
#include "excel/xls_export.h"
#include "excel/xls_import.h"
#include "excel/xml_util.h"
#include "office/rejected.h"

namespace excel {

namespace {

const std::initializer_list<std::string_view> kWorkbookOrder = {
    "fileVersion",    "fileSharing",
    "workbookPr",     "workbookProtection",
    "bookViews",      "sheets",
    "functionGroups", "externalReferences",
    "definedNames",   "calcPr",
    "oleSize",        "customWorkbookViews",
    "pivotCaches",    "smartTagPr",
    "smartTagTypes",  "webPublishing",
    "fileRecoveryPr", "webPublishObjects",
    "extLst"};

SheetKind kindOf(const QString& relationshipType) {
  const QString last = relationshipType.section(QLatin1Char('/'), -1);
  if (last == QLatin1String("chartsheet")) return SheetKind::Chart;
  if (last == QLatin1String("dialogsheet")) return SheetKind::Dialog;
  if (last.contains(QLatin1String("acrosheet"), Qt::CaseInsensitive)) return SheetKind::Macro;
  return SheetKind::Worksheet;
}

// The prefix that the workbook root binds to the relationships namespace ("r"), added when the
// root lacks one.
std::string relationshipPrefix(pugi::xml_node root, bool strict) {
  for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view name(a.name());
    const QByteArray v(a.value());
    if (name.substr(0, 6) == "xmlns:" && v.endsWith("relationships") && !v.contains("package")) {
      return std::string(name.substr(6));
    }
  }
  xml::setAttr(root, "xmlns:r", relationshipsNamespace(strict).constData());
  return "r";
}

QString fileName(const QString& path) {
  return QFileInfo(path).fileName();
}

}  // namespace

const std::initializer_list<std::string_view>& workbookOrder() {
  return kWorkbookOrder;
}

Book::Book(package::Package package, const QString& path)
    : package_(std::move(package)), path_(path) {
  // Most workbooks opened are only read (every source of a summation): their parts are not
  // fingerprinted as they are parsed.
  package_.fingerprintWhenSaved();
}

std::unique_ptr<Book> Book::open(const QString& path) {
  std::unique_ptr<Book> book(new Book(package::Package::open(path), path));
  book->load();
  return book;
}

std::unique_ptr<Book> Book::fromPackage(package::Package package, const QString& path) {
  std::unique_ptr<Book> book(new Book(std::move(package), path));
  book->load();
  return book;
}

void Book::load() {
  const auto main = package_.relationshipOfType(QString(), "officeDocument");
  if (!main || main->external || !package_.hasPart(main->targetPart)) {
    office::rejectFile(office::RejectCode::FileNotOpened, fileName(path_),
                       QStringLiteral("not a workbook: the package has no main part"));
  }
  workbookPart_ = main->targetPart;
  if (xml::localName(package_.xml(workbookPart_).document_element()) != "workbook") {
    office::rejectFile(office::RejectCode::FileNotOpened, fileName(path_),
                       QStringLiteral("not a workbook: the main part is no SpreadsheetML"),
                       workbookPart_);
  }
  strings_ = std::make_unique<SharedStrings>(package_, workbookPart_);
  styles_ = std::make_unique<Styles>(package_, workbookPart_);
  const std::vector<package::Relationship> rels = package_.relationships(workbookPart_);
  for (pugi::xml_node s = xml::child(sheetsElement(), "sheet"); s; s = xml::next(s, "sheet")) {
    const QString id = xml::value(xml::attr(s, "id"));
    QString part;
    SheetKind kind = SheetKind::Worksheet;
    for (const package::Relationship& rel : rels) {
      if (rel.id != id) continue;
      kind = kindOf(rel.type);
      if (!rel.external && package_.hasPart(rel.targetPart)) part = rel.targetPart;
    }
    // Reading the sheet now refuses a damaged part before anyone relies on the workbook.
    if (!part.isEmpty() && kind == SheetKind::Worksheet) package_.xml(part);
    sheets_.push_back({s, std::make_unique<SheetModel>(*this, part, kind)});
  }
  if (sheets_.empty()) {
    office::rejectFile(office::RejectCode::FileNotOpened, fileName(path_),
                       QStringLiteral("the workbook has no sheets"), workbookPart_);
  }
}

pugi::xml_node Book::workbook() {
  return package_.xml(workbookPart_).document_element();
}

pugi::xml_node Book::sheetsElement() {
  return xml::child(workbook(), "sheets");
}

int Book::indexOf(const SheetModel& sheet) const {
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].model.get() == &sheet) return static_cast<int>(i);
  }
  return -1;
}

QString Book::sheetName(int index) {
  return QString::fromUtf8(sheets_[static_cast<size_t>(index)].node.attribute("name").value());
}

void Book::setSheetName(int index, const QString& name) {
  xml::setAttr(sheets_[static_cast<size_t>(index)].node, "name", name);
}

int Book::sheetVisibility(int index) {
  const std::string_view state(sheets_[static_cast<size_t>(index)].node.attribute("state").value());
  if (state == "hidden") return 1;
  if (state == "veryHidden") return 2;
  return 0;
}

void Book::setSheetVisibility(int index, int visibility) {
  pugi::xml_node node = sheets_[static_cast<size_t>(index)].node;
  if (visibility == 0) {
    node.remove_attribute("state");
  } else {
    xml::setAttr(node, "state", visibility == 2 ? "veryHidden" : "hidden");
  }
}

int Book::addWorksheet(int index, const QString& name) {
  const bool strict = isStrict(package_, workbookPart_);
  QString part;
  for (int n = 1;; ++n) {
    part = QStringLiteral("/xl/worksheets/sheet%1.xml").arg(n);
    if (!package_.hasPart(part)) break;
  }
  // A new sheet takes the default row height of the workbook's first worksheet, so that its
  // rows look like the others (a Chinese default font makes them 14.25 points, not 15).
  QByteArray rowHeight = "15";
  for (const SheetEntry& e : sheets_) {
    if (!e.model->hasCells()) continue;
    const pugi::xml_node format = xml::child(e.model->root(), "sheetFormatPr");
    if (format.attribute("defaultRowHeight"))
      rowHeight = format.attribute("defaultRowHeight").value();
    break;
  }
  const QByteArray xmlText =
      QByteArrayLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<worksheet xmlns=\"") +
      mainNamespace(strict) + QByteArrayLiteral("\" xmlns:r=\"") + relationshipsNamespace(strict) +
      QByteArrayLiteral(
          "\"><dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/>"
          "</sheetViews><sheetFormatPr defaultRowHeight=\"") +
      rowHeight +
      QByteArrayLiteral(
          "\"/><sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
          "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>");
  package_.setPart(part, xmlText, QString::fromLatin1(kWorksheetContentType));
  const QString rid =
      package_.addRelationship(workbookPart_, relationshipType(strict, "worksheet"), part);

  long long sheetId = 0;
  for (const SheetEntry& e : sheets_)
    sheetId = std::max(sheetId, e.node.attribute("sheetId").as_llong());
  pugi::xml_node list = sheetsElement();
  const std::string prefix = relationshipPrefix(workbook(), strict);
  const std::string elementName = xml::qualified(list, "sheet");
  pugi::xml_node node =
      index < sheetCount()
          ? list.insert_child_before(elementName.c_str(), sheets_[static_cast<size_t>(index)].node)
          : list.append_child(elementName.c_str());
  xml::setAttr(node, "name", name);
  xml::setAttr(node, "sheetId", sheetId + 1);
  xml::setAttr(node, (prefix + ":id").c_str(), rid);
  shiftLocalSheetIds(index);
  const int position = std::min(index, sheetCount());
  sheets_.insert(sheets_.begin() + position,
                 SheetEntry{node, std::make_unique<SheetModel>(*this, part, SheetKind::Worksheet)});
  return position;
}

void Book::shiftLocalSheetIds(int from) {
  // Names local to a sheet refer to it by position; a sheet inserted before it moves it.
  for (pugi::xml_node n = xml::child(xml::child(workbook(), "definedNames"), "definedName"); n;
       n = xml::next(n, "definedName")) {
    pugi::xml_attribute local = n.attribute("localSheetId");
    if (local && local.as_int() >= from) local.set_value(local.as_int() + 1);
  }
  const int active = activeSheet();
  if (active >= from && from < sheetCount()) {
    xml::setAttr(workbookView(true), "activeTab", static_cast<long long>(active + 1));
  }
}

bool Book::date1904() {
  return xml::boolAttr(xml::child(workbook(), "workbookPr"), "date1904", false);
}

pugi::xml_node Book::workbookView(bool create) {
  pugi::xml_node root = workbook();
  pugi::xml_node views =
      create ? xml::getOrAdd(root, "bookViews", kWorkbookOrder) : xml::child(root, "bookViews");
  pugi::xml_node view = xml::child(views, "workbookView");
  if (!view && create) view = views.append_child(xml::qualified(views, "workbookView").c_str());
  return view;
}

int Book::activeSheet() {
  const int tab = xml::intAttr(workbookView(false), "activeTab", 0);
  return tab >= 0 && tab < sheetCount() ? tab : 0;
}

void Book::setActiveSheet(int index) {
  pugi::xml_node view = workbookView(true);
  if (index == 0) {
    view.remove_attribute("activeTab");
  } else {
    xml::setAttr(view, "activeTab", static_cast<long long>(index));
  }
  if (xml::intAttr(view, "firstSheet", 0) > index) {
    xml::setAttr(view, "firstSheet", static_cast<long long>(index));
  }
  for (int i = 0; i < sheetCount(); ++i) sheet(i).setTabSelected(i == index);
}

bool Book::fullPrecision() {
  return xml::boolAttr(xml::child(workbook(), "calcPr"), "fullPrecision", true);
}

void Book::setFullPrecision(bool on) {
  pugi::xml_node calc = xml::getOrAdd(workbook(), "calcPr", kWorkbookOrder);
  if (on) {
    calc.remove_attribute("fullPrecision");
  } else {
    xml::setAttr(calc, "fullPrecision", "0");
  }
}

bool Book::hasMacros() {
  return package_.contentType(workbookPart_) == QLatin1String(kMacroWorkbookContentType) ||
         package_.relationshipOfType(workbookPart_, "vbaProject").has_value();
}

void Book::setMainContentType(const char* contentType) {
  pugi::xml_node types = package_.xml(QStringLiteral("/[Content_Types].xml")).document_element();
  for (pugi::xml_node o = xml::child(types, "Override"); o; o = xml::next(o, "Override")) {
    if (QString::fromUtf8(o.attribute("PartName").value())
            .compare(workbookPart_, Qt::CaseInsensitive) == 0) {
      xml::setAttr(o, "ContentType", contentType);
      return;
    }
  }
  pugi::xml_node o = types.append_child(xml::qualified(types, "Override").c_str());
  xml::setAttr(o, "PartName", workbookPart_);
  xml::setAttr(o, "ContentType", contentType);
}

void Book::valuesChanged() {
  if (calcRequested_) return;
  calcRequested_ = true;
  xml::setAttr(xml::getOrAdd(workbook(), "calcPr", kWorkbookOrder), "fullCalcOnLoad", "1");
}

void Book::formulaRemoved(const SheetModel& sheet, int row, int column) {
  const auto rel = package_.relationshipOfType(workbookPart_, "calcChain");
  if (!rel || rel->external || !package_.hasPart(rel->targetPart)) return;
  const int index = indexOf(sheet);
  if (index < 0) return;
  const int sheetId = sheets_[static_cast<size_t>(index)].node.attribute("sheetId").as_int();
  const std::string ref = cellName(row, column).toStdString();
  pugi::xml_node chain = package_.xml(rel->targetPart).document_element();
  int current = 0;
  for (pugi::xml_node c = xml::child(chain, "c"); c;) {
    pugi::xml_node following = xml::next(c, "c");
    if (c.attribute("i")) current = c.attribute("i").as_int();
    if (current == sheetId && ref == c.attribute("r").value()) {
      // Entries without "i" inherit it from the one before; hand it on before removing this.
      if (following && !following.attribute("i") && c.attribute("i")) {
        following.append_attribute("i").set_value(current);
      }
      chain.remove_child(c);
      return;
    }
    c = following;
  }
}

Book::~Book() = default;

std::unique_ptr<Book> Book::openXls(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    office::rejectFile(office::RejectCode::FileNotOpened, name,
                       QStringLiteral("cannot open the file: ") + file.errorString());
  }
  auto origin = std::make_unique<XlsOrigin>();
  origin->file = file.readAll();
  origin->read = xls::ReadXlsBytes(origin->file, name);
  std::unique_ptr<Book> book = fromPackage(packageFromXls(origin->read), path);
  for (SheetEntry& e : book->sheets_) origin->sheets.push_back(e.model.get());
  book->xlsOrigin_ = std::move(origin);
  return book;
}

void Book::saveAsXls(const QString& path) {
  for (SheetEntry& e : sheets_) e.model->finishEdits();
  const QString name = QFileInfo(path).fileName();
  const QByteArray bytes = xlsBytes(*this, name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    office::rejectFile(office::RejectCode::FileNotSaved, name,
                       QStringLiteral("cannot write: ") + file.errorString());
  }
  path_ = path;
}

void Book::saveAs(const QString& path) {
  for (SheetEntry& e : sheets_) e.model->finishEdits();
  package_.saveAs(path);
  path_ = path;
}

}  // namespace excel
