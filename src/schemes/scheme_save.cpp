// Saving the scheme: the workbook created once with its keys and descriptions, then the values.
#include <QDir>
#include <QFileInfo>

#include "office/rejected.h"
#include "schemes/scheme_io.h"
#include "schemes/scheme_rows.h"

namespace schemes {

namespace ox = office::excel;

namespace {

void Write(ox::Worksheet& sheet, int row, int column, const QVariant& value) {
  sheet.Cells(row, column)->SetValue(value);
}

// A new workbook with the headings, keys and descriptions, saved at `path`; column B stays empty
// until the values are written. The sheet is filled before the one save, so the file is either
// complete or not there: a half-made file would be taken for a scheme by every later save.
void CreateSchemeWorkbook(ox::Application& excel, const QString& path) {
  const ox::WorkbookRef book = excel.Workbooks()->Add();
  const ox::WorksheetRef sheet = book->Sheets()->Item(1);
  for (const SchemeRow& r : SchemeRows()) {
    Write(*sheet, r.row, kKeyColumn, QString::fromUtf8(r.key));
    if (r.kind == RowKind::Heading) Write(*sheet, r.row, kValueColumn, QStringLiteral("值"));
    Write(*sheet, r.row, kDescriptionColumn, QString::fromUtf8(r.description));
  }
  excel.SetDisplayAlerts(false);
  book->SaveAs(path);
  book->Close(false);
}

// The value a row of the panel's state writes, or nothing when the row keeps what it holds.
std::optional<QVariant> RowValue(const SchemeRow& r, const panel::Panel& panel) {
  switch (r.kind) {
    case RowKind::Heading:
      return std::nullopt;
    case RowKind::CheckBox:
      return QVariant::fromValue(static_cast<qint16>(panel.Value(r.control)));
    case RowKind::List:
      return panel.Text(r.control);
    case RowKind::Picture:
    case RowKind::LineStyle:
    case RowKind::LineWidth:
      break;
  }
  // A group whose box still shows its design picture has no palette picture to record.
  const std::optional<int> shown = panel.previews()[*r.group];
  const panel::PalettePicture* picture = shown ? panel::FindPalettePicture(*shown) : nullptr;
  if (!picture) return std::nullopt;
  if (r.kind == RowKind::Picture) return PictureName(*picture);
  if (r.kind == RowKind::LineStyle) return picture->lineStyleName;
  // No line has no width: the outer groups write an empty text, the inner group keeps its row.
  if (picture->isNoLine() && *r.group == panel::BorderGroup::Inner) return std::nullopt;
  return picture->lineWidthName;
}

}  // namespace

bool SaveScheme(panel::Ui& ui, const panel::Panel& panel, const ExcelStart& startExcel,
                const QString& path) {
  try {
    const ox::ApplicationRef excel = startExcel();
    if (!QFileInfo::exists(path)) {
      try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        CreateSchemeWorkbook(*excel, path);
        ui.ShowMessage(
            QStringLiteral("排版方案已经保存在 %1文件中").arg(QDir::toNativeSeparators(path)));
      } catch (const office::Rejected&) {
        // Told below, once the file is known to be missing.
      }
    }
    if (!QFileInfo::exists(path)) {
      ui.ShowMessage(QStringLiteral("未能建立方案保存文件"));
      return false;
    }
    excel->Workbooks()->Open(path);
    const ox::WorkbookRef book = excel->ActiveWorkbook();
    try {
      const ox::WorksheetRef sheet = book->Sheets()->Item(1);
      for (const SchemeRow& r : SchemeRows()) {
        if (const std::optional<QVariant> value = RowValue(r, panel)) {
          Write(*sheet, r.row, kValueColumn, *value);
        }
      }
    } catch (...) {
      // A value Excel refused: the file keeps the scheme saved before, whole.
      office::SkipRejected([&] { book->Close(false); });
      throw;
    }
    book->Close(true);
    return true;
  } catch (const office::Rejected& e) {
    ui.ShowMessage(QStringLiteral("方案未能保存: ") + e.description());
    return false;
  }
}

}  // namespace schemes
