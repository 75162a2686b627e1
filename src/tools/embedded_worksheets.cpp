#include "tools/embedded_worksheets.h"

#include "excel/embedded_excel.h"
#include "office/rejected.h"

namespace tools {

namespace ow = office::word;

namespace {

const char* const kNotice =
    "每次处理表格限制为10个，表格多的请多运行几次,另外转换后的表格可能会有比原表格更多的的行和列("
    "原表格也有只是未显示),请手动检查处理.";

// Whether a shape is an embedded Excel worksheet of the two kinds the conversion takes: Excel
// 97-2003 (Excel.Sheet.8) and Excel 2007 and later (Excel.Sheet.12). Charts, binary and
// macro-enabled workbooks and every other program's objects are left alone.
bool IsWorksheet(const ow::InlineShapeRef& shape) {
  bool worksheet = false;
  office::SkipRejected([&] {
    if (shape->Type() != ow::wdInlineShapeEmbeddedOLEObject) return;
    const QString progId = shape->OLEFormat()->ProgId();
    worksheet =
        progId == QLatin1String("Excel.Sheet.8") || progId == QLatin1String("Excel.Sheet.12");
  });
  return worksheet;
}

// One conversion: Excel opens the object, its first worksheet's used range is copied with its
// columns fitted, and Word pastes it over the object.
void Convert(ow::Application& word, const ow::InlineShapeRef& shape) {
  shape->OLEFormat()->Edit();
  const office::excel::ApplicationRef excel = excel::EmbeddedExcel::running();
  const office::excel::WorksheetRef sheet = excel->ActiveWorkbook()->Worksheets()->Item(1);
  const office::excel::RangeRef used = sheet->UsedRange();
  sheet->Columns(QStringLiteral("A:Z"))->EntireColumn()->AutoFit();
  used->Copy();
  word.Selection()->PasteAndFormat(ow::wdPasteDefault);
}

}  // namespace

int ConvertEmbeddedWorksheets(panel::Ui& ui, ow::Application& word) {
  ui.ShowMessage(QString::fromUtf8(kNotice));
  const ow::InlineShapesRef shapes = word.ActiveDocument()->InlineShapes();
  const int count = shapes->Count();
  int converted = 0;
  // The first shape this run has not passed over: a converted worksheet leaves the collection, a
  // passed-over shape stays, so the next turn looks one further.
  int next = 1;
  for (int turn = 0; turn < count && converted < kWorksheetsPerRun; ++turn) {
    ow::InlineShapeRef shape;
    if (!office::SkipRejected([&] { shape = shapes->Item(next); })) break;
    if (IsWorksheet(shape) && office::SkipRejected([&] { Convert(word, shape); })) {
      ++converted;
    } else {
      ++next;
    }
  }
  word.SetVisible(true);
  return converted;
}

int CountEmbeddedWorksheets(ow::Application& word) {
  const ow::InlineShapesRef shapes = word.ActiveDocument()->InlineShapes();
  int worksheets = 0;
  for (int i = 1; i <= shapes->Count(); ++i) {
    if (IsWorksheet(shapes->Item(i))) ++worksheets;
  }
  return worksheets;
}

}  // namespace tools
