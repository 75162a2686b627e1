// Loading the scheme: every value read and checked first, then the panel set in row order.
#include <QFileInfo>

#include "office/excel_values.h"
#include "office/rejected.h"
#include "schemes/scheme_io.h"
#include "schemes/scheme_rows.h"

namespace schemes {

namespace ox = office::excel;

namespace {

// What one row of the file brings to the panel.
struct LoadedRow {
  const SchemeRow* row;
  QString text;   // picture and list rows
  int value = 0;  // check box rows
};

// A value that the panel cannot take: the row and what it holds.
struct BadRow {
  int row;
  QString text;
};

// Opens the scheme file, reads its sheet with `read`, and closes it unsaved however the reading
// ends.
template <class Read>
auto ReadSchemeSheet(ox::Application& excel, const QString& path, Read read) {
  excel.Workbooks()->Open(path);
  const ox::WorkbookRef book = excel.ActiveWorkbook();
  try {
    auto result = read(*book->Sheets()->Item(1));
    book->Close(false);
    return result;
  } catch (...) {
    book->Close(false);
    throw;
  }
}

// Reads and checks every row the load applies.
std::vector<LoadedRow> ReadRows(ox::Application& excel, const QString& path, const QLocale& locale,
                                std::optional<BadRow>& bad) {
  return ReadSchemeSheet(excel, path, [&](ox::Worksheet& sheet) {
    std::vector<LoadedRow> rows;
    for (const SchemeRow& r : SchemeRows()) {
      if (r.kind != RowKind::Picture && r.kind != RowKind::CheckBox && r.kind != RowKind::List) {
        continue;  // the headings and the line names are for people reading the file
      }
      const QVariant value = sheet.Cells(r.row, kValueColumn)->Value();
      LoadedRow loaded{&r, ox::ValueToText(value, locale)};
      if (r.kind == RowKind::CheckBox) {
        try {
          loaded.value = ox::ValueToInt16(value, "Value", locale);
        } catch (const office::Rejected&) {
          loaded.value = -1;
        }
        // A check box is unticked, ticked or greyed; anything else is no state of it.
        if (loaded.value < 0 || loaded.value > 2) {
          bad = BadRow{r.row, loaded.text};
          break;
        }
      }
      rows.push_back(loaded);
    }
    return rows;
  });
}

void ApplyPicture(panel::Panel& panel, panel::BorderGroup group, const QString& name) {
  // No palette picture: the group stays as it is.
  if (const panel::PalettePicture* picture = PictureNamed(name)) {
    panel::ShowPalettePicture(panel.borders(), panel.previews(), group, picture->number);
  }
}

}  // namespace

bool LoadScheme(panel::Ui& ui, panel::Panel& panel, const ExcelStart& startExcel,
                const QString& path) {
  if (!QFileInfo::exists(path)) {
    ui.ShowMessage(QStringLiteral("未保存过方案"));
    return false;
  }
  std::vector<LoadedRow> rows;
  std::optional<BadRow> bad;
  try {
    const ox::ApplicationRef excel = startExcel();
    rows = ReadRows(*excel, path, panel.locale(), bad);
  } catch (const office::Rejected& e) {
    ui.ShowMessage(QStringLiteral("方案文件无法读取: ") + e.description());
    return false;
  }
  if (bad) {
    ui.ShowMessage(QStringLiteral("方案文件第%1行的值不正确: %2").arg(bad->row).arg(bad->text));
    return false;
  }
  for (const LoadedRow& r : rows) {
    switch (r.row->kind) {
      case RowKind::Picture:
        ApplyPicture(panel, *r.row->group, r.text);
        break;
      case RowKind::CheckBox:
        panel.SetValue(r.row->control, r.value);
        break;
      case RowKind::List:
        panel.SetText(r.row->control, r.text);
        break;
      default:
        break;
    }
  }
  return true;
}

std::vector<SavedRow> ReadSchemeRows(const ExcelStart& startExcel, const QString& path) {
  const ox::ApplicationRef excel = startExcel();
  return ReadSchemeSheet(*excel, path, [](ox::Worksheet& sheet) {
    const auto text = [&](int row, int column) {
      return ox::ValueToText(sheet.Cells(row, column)->Value());
    };
    std::vector<SavedRow> rows;
    for (const SchemeRow& r : SchemeRows()) {
      if (r.kind == RowKind::Heading) continue;
      rows.push_back({r.row, text(r.row, kKeyColumn), text(r.row, kValueColumn),
                      text(r.row, kDescriptionColumn)});
    }
    return rows;
  });
}

}  // namespace schemes
