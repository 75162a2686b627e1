#include "cli/inspect_workbook.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <optional>
#include <tuple>

#include "cli/cli_support.h"
#include "excel/display.h"
#include "excel/embedded_excel.h"
#include "office/excel.h"

namespace {

using namespace office::excel;

constexpr long long kMaxListedCells = 2'000'000;

const char* const kUsage =
    "Usage: tabulo inspect BOOK.xlsx|BOOK.xlsm|BOOK.xls [--json] [--sheet NAME] [--range A1:D20]\n"
    "                      [--locale NAME]\n"
    "Shows what Tabulo reads from a workbook: its sheets, the active sheet and selection, and\n"
    "each cell's value, type, number format and displayed text.\n"
    "  --json         one JSON object instead of text\n"
    "  --sheet NAME   only the sheet NAME\n"
    "  --range A1:D20 every cell of this range (of each sheet listed), empty ones included\n"
    "  --locale NAME  show the cells' text as an Excel under locale NAME does (zh_CN, en_US, "
    "...):\n"
    "                 month and weekday names, AM/PM, the system's long date, [DBNum1] numerals;\n"
    "                 default: the system locale\n";

struct Options {
  QString file;
  bool json = false;
  std::optional<QString> sheet;
  std::optional<QString> range;
  std::optional<QLocale> locale;  // nothing: the system's
};

struct CellInfo {
  QString ref;
  QString type;
  QJsonValue value;
  QString format;
  QString text;
};

struct SheetInfo {
  QString name;
  QString kind;
  int visibility = xlSheetVisible;
  QString usedRange;
  std::vector<CellInfo> cells;
};

QString kindName(int type) {
  switch (type) {
    case xlChart:
      return QStringLiteral("chart");
    case xlDialogSheet:
      return QStringLiteral("dialog");
    case xlExcel4MacroSheet:
      return QStringLiteral("macro");
    default:
      return QStringLiteral("worksheet");
  }
}

QString visibilityName(int visibility) {
  if (visibility == xlSheetHidden) return QStringLiteral("hidden");
  if (visibility == xlSheetVeryHidden) return QStringLiteral("very hidden");
  return QStringLiteral("visible");
}

// Type and stored value of a cell: the raw value (a date as its serial) beside its kind.
void describe(Range& cell, CellInfo& info) {
  const QVariant value = cell.Value();
  const QVariant raw = cell.Value2();
  if (IsCellError(raw)) {
    info.type = QStringLiteral("error");
    info.value = raw.value<CellError>().text();
    return;
  }
  switch (raw.typeId()) {
    case QMetaType::UnknownType:
      info.type = QStringLiteral("empty");
      info.value = QJsonValue::Null;
      return;
    case QMetaType::Bool:
      info.type = QStringLiteral("boolean");
      info.value = raw.toBool();
      return;
    case QMetaType::QString:
      info.type = QStringLiteral("text");
      info.value = raw.toString();
      return;
    default:
      info.type = value.typeId() == QMetaType::QDateTime ? QStringLiteral("date")
                                                         : QStringLiteral("number");
      info.value = raw.toDouble();
  }
}

// The cells to list: every cell of --range, or else the cells of the used range that hold a
// constant or a formula, in row order.
std::vector<RangeRef> cellsToList(Worksheet& sheet, const Options& options) {
  if (options.range) {
    const RangeRef area = sheet.Range(*options.range);
    if (area->Count() > kMaxListedCells) {
      throw office::Rejected(
          kExcelRefused, QStringLiteral("inspect"),
          QStringLiteral("the range %1 has too many cells to list").arg(*options.range));
    }
    return area->EachCell();
  }
  std::vector<std::tuple<int, int, RangeRef>> found;
  const RangeRef used = sheet.UsedRange();
  for (int type : {xlCellTypeConstants, xlCellTypeFormulas}) {
    RangeRef cells;
    if (!office::SkipRejected([&] { cells = used->SpecialCells(type); })) continue;
    for (const RangeRef& cell : cells->EachCell()) {
      found.emplace_back(cell->Row(), cell->Column(), cell);
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  std::vector<RangeRef> list;
  for (auto& entry : found) list.push_back(std::get<2>(entry));
  return list;
}

void listCells(Worksheet& sheet, const Options& options, SheetInfo& info) {
  for (const RangeRef& cell : cellsToList(sheet, options)) {
    CellInfo c;
    describe(*cell, c);
    if (c.type == QLatin1String("empty") && !options.range) continue;
    c.ref = cell->Address(false, false);
    c.format = cell->NumberFormat().toString();
    c.text = cell->Text();
    info.cells.push_back(std::move(c));
  }
}

std::vector<SheetInfo> readSheets(Workbook& book, const Options& options) {
  std::vector<SheetInfo> sheets;
  const SheetsRef all = book.Sheets();
  if (options.sheet) all->Item(*options.sheet);  // refused when there is no such sheet
  for (int i = 1; i <= all->Count(); ++i) {
    const WorksheetRef sheet = all->Item(i);
    if (options.sheet && sheet->Name().compare(*options.sheet, Qt::CaseInsensitive) != 0) continue;
    SheetInfo info;
    info.name = sheet->Name();
    info.kind = kindName(sheet->Type());
    info.visibility = sheet->Visible();
    if (sheet->Type() == xlWorksheet) {
      const RangeRef used = sheet->UsedRange();
      info.usedRange = used->Address(false, false);
      listCells(*sheet, options, info);
    }
    sheets.push_back(std::move(info));
  }
  return sheets;
}

QString quoted(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  out.replace(QLatin1Char('"'), QLatin1String("\\\""));
  out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
  out.replace(QLatin1Char('\t'), QLatin1String("\\t"));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

QString plainValue(const CellInfo& c) {
  if (c.value.isNull()) return QStringLiteral("-");
  if (c.value.isBool()) return c.value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  if (c.value.isDouble()) {
    return QString::number(c.value.toDouble(), 'g', QLocale::FloatingPointShortest);
  }
  return quoted(c.value.toString());
}

void writeText(QTextStream& out, const QString& file, const std::vector<SheetInfo>& sheets,
               const QString& active, const QJsonValue& selection) {
  out << "Workbook: " << file << "\n";
  out << "Active sheet: " << active << "\n";
  out << "Selection: " << (selection.isNull() ? QStringLiteral("-") : selection.toString()) << "\n";
  int n = 0;
  for (const SheetInfo& s : sheets) {
    out << "\nSheet " << ++n << ": " << quoted(s.name) << " (" << s.kind << ", "
        << visibilityName(s.visibility) << ")";
    if (!s.usedRange.isEmpty()) out << ", used range " << s.usedRange;
    out << "\n";
    for (const CellInfo& c : s.cells) {
      out << "  " << c.ref << "  " << c.type << "  " << plainValue(c) << "  [" << c.format << "]  "
          << quoted(c.text) << "\n";
    }
  }
}

void writeJson(QTextStream& out, const std::vector<SheetInfo>& sheets, const QString& active,
               const QJsonValue& selection) {
  QJsonArray list;
  for (const SheetInfo& s : sheets) {
    QJsonArray cells;
    for (const CellInfo& c : s.cells) {
      cells.append(QJsonObject{{QStringLiteral("ref"), c.ref},
                               {QStringLiteral("type"), c.type},
                               {QStringLiteral("value"), c.value},
                               {QStringLiteral("format"), c.format},
                               {QStringLiteral("text"), c.text}});
    }
    list.append(QJsonObject{
        {QStringLiteral("name"), s.name},
        {QStringLiteral("kind"), s.kind},
        {QStringLiteral("visible"), s.visibility == xlSheetVisible},
        {QStringLiteral("used_range"),
         s.usedRange.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s.usedRange)},
        {QStringLiteral("cells"), cells}});
  }
  const QJsonObject root{{QStringLiteral("sheets"), list},
                         {QStringLiteral("active_sheet"), active},
                         {QStringLiteral("selection"), selection}};
  out << QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// Reads the options; an empty optional after a usage error has been written to `err`.
std::optional<Options> parse(const QStringList& args, QTextStream& err, bool& help) {
  Options o;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      help = true;
      return o;
    }
    if (a == QLatin1String("--json")) {
      o.json = true;
    } else if (a == QLatin1String("--locale") || a.startsWith(QLatin1String("--locale="))) {
      const bool inside = a.contains(QLatin1Char('='));
      if (!inside && i + 1 >= args.size()) {
        err << "tabulo inspect: unknown or incomplete option " << a << "\n";
        return std::nullopt;
      }
      const QString name = inside ? a.section(QLatin1Char('='), 1) : args[++i];
      o.locale = cli::LocaleNamed(name);
      if (!o.locale) {
        err << "tabulo inspect: " << cli::UnknownLocale(name) << "\n";
        return std::nullopt;
      }
    } else if ((a == QLatin1String("--sheet") || a == QLatin1String("--range")) &&
               i + 1 < args.size()) {
      (a == QLatin1String("--sheet") ? o.sheet : o.range) = args[++i];
    } else if (a.startsWith(QLatin1Char('-'))) {
      err << "tabulo inspect: unknown or incomplete option " << a << "\n";
      return std::nullopt;
    } else if (o.file.isEmpty()) {
      o.file = a;
    } else {
      err << "tabulo inspect: more than one file given: " << a << "\n";
      return std::nullopt;
    }
  }
  if (o.file.isEmpty()) {
    err << "tabulo inspect: no workbook given (see tabulo inspect --help)\n";
    return std::nullopt;
  }
  return o;
}

}  // namespace

int inspectWorkbook(const QStringList& args, QTextStream& out, QTextStream& err) {
  bool help = false;
  const std::optional<Options> options = parse(args, err, help);
  if (help) {
    out << kUsage;
    return 0;
  }
  if (!options) return 2;
  const excel::display::ScopedLocale shown(options->locale.value_or(excel::display::locale()));
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  try {
    const WorkbookRef book = excel->Workbooks()->Open(options->file);
    const std::vector<SheetInfo> sheets = readSheets(*book, *options);
    const QString active = excel->ActiveSheet()->Name();
    QJsonValue selection = QJsonValue::Null;
    office::SkipRejected([&] { selection = excel->Selection()->Address(false, false); });
    if (options->json) {
      writeJson(out, sheets, active, selection);
    } else {
      writeText(out, QFileInfo(options->file).fileName(), sheets, active, selection);
    }
    book->Close(false);
    return 0;
  } catch (const office::Rejected& e) {
    const QString what = e.namesFile()
                             ? e.description()
                             : QFileInfo(options->file).fileName() + QStringLiteral(": ") + e.why();
    err << "tabulo inspect: " << what << "\n";
    return 1;
  }
}
