// The working paper (汇总底稿): the sources' blocks on a new sheet of the summary workbook.
#include <QDir>

#include "office/excel_errors.h"
#include "summarize/pass_setup.h"
#include "summarize/source_folder.h"
#include "summarize/summation_messages.h"
#include "summarize/summation_pass.h"

namespace summarize {

namespace ox = office::excel;

namespace {

// The cell formats a block keeps from its source, one member at a time, in this order.
void CopyCellFormat(ox::Range& from, ox::Range& to) {
  to.SetNumberFormatLocal(from.NumberFormatLocal());
  to.SetHorizontalAlignment(from.HorizontalAlignment());
  to.SetVerticalAlignment(from.VerticalAlignment());
  to.SetWrapText(from.WrapText());
  to.SetOrientation(from.Orientation());
  to.SetAddIndent(from.AddIndent());
  to.SetIndentLevel(from.IndentLevel());
  to.SetShrinkToFit(from.ShrinkToFit());
  to.SetReadingOrder(from.ReadingOrder());
  const ox::FontRef source = from.Font();
  const ox::FontRef target = to.Font();
  target->SetName(source->Name());
  target->SetFontStyle(source->FontStyle());
  target->SetSize(source->Size());
  target->SetStrikethrough(source->Strikethrough());
  target->SetSuperscript(source->Superscript());
  target->SetSubscript(source->Subscript());
  target->SetOutlineFont(source->OutlineFont());
  target->SetShadow(source->Shadow());
  target->SetUnderline(source->Underline());
  target->SetTintAndShade(source->TintAndShade());
  target->SetThemeFont(source->ThemeFont());
  to.Borders()->SetLineStyle(from.Borders()->LineStyle());
}

// The last sheet of the workbook, looked up anew for every write: the working paper is the sheet
// the pass added at the end.
ox::WorksheetRef LastSheet(ox::Workbook& workbook) {
  const ox::SheetsRef sheets = workbook.Sheets();
  return sheets->Item(sheets->Count());
}

}  // namespace

PassEnd WorkingPaperPass(panel::Ui& ui, const ExcelAttach& attach) {
  std::optional<PassExcel> excel;
  SummarySetup setup;
  ox::RangeRef region;
  int top = 0;
  int left = 0;
  int height = 0;
  try {
    if (const std::optional<PassEnd> end =
            PrepareSummaryPass(ui, attach, OtherWorkbooksOpenForPaper(), excel, setup)) {
      return *end;
    }
    region = (*excel)->Selection();
    // The layout follows the first area: its top row, its left column and its height.
    height = Int16(region->Rows()->Count(), "Rows.Count");
    top = Int16(region->Row(), "Row");
    left = Int16(region->Column(), "Column");
    setup.workbook->Sheets()->Add(LastSheet(*setup.workbook));
  } catch (const office::Rejected&) {
    ui.ShowMessage(NoWorkbookOpen());
    return PassEnd::NoWorkbook;
  }

  const QStringList sources = SourceFileNames(setup.sourceFolder);
  const bool copyFormats = left > 1;
  int block = 0;
  int row = 0;
  int column = 0;
  QString unopened;  // a source that could not be opened
  try {
    const std::vector<ox::RangeRef> cells = region->EachCell();
    for (qsizetype i = 0; i < sources.size(); ++i) {
      const QString& name = sources[i];
      ui.SetProgress(static_cast<int>(i), static_cast<int>(sources.size()));
      ui.ProcessEvents();
      unopened = name;
      const ox::WorkbookRef source =
          (*excel)->Workbooks()->Open(QDir(setup.sourceFolder).filePath(name));
      unopened.clear();
      source->SetPrecisionAsDisplayed(true);
      if (source->Worksheets()->Count() < setup.position) {
        ui.ShowMessage(TooFewWorksheets(setup.position));
        return PassEnd::TooFewWorksheets;
      }
      const ox::WorksheetRef sheet = source->Worksheets()->Item(setup.position);
      block = Int16(block + 1, "the block number");
      const int firstRow = Int16(static_cast<long long>(block) * height + 4, "the block's row");
      LastSheet(*setup.workbook)->Cells(firstRow, copyFormats ? left - 1 : 1)->SetValue(name);
      for (const ox::RangeRef& cell : cells) {
        row = Int16(cell->Row(), "Row");
        column = Int16(cell->Column(), "Column");
        const int destination =
            Int16(static_cast<long long>(row) - top + firstRow, "the working paper's row");
        const ox::RangeRef from = sheet->Cells(row, column);
        const ox::RangeRef to =
            LastSheet(*setup.workbook)->Cells(destination, copyFormats ? column : column + 1);
        to->SetValue(from->Value());
        if (copyFormats) CopyCellFormat(*from, *to);
      }
      source->Close(false);
    }
    ui.SetProgress(static_cast<int>(sources.size()), static_cast<int>(sources.size()));
  } catch (const office::Rejected&) {
    // Nothing of the summary region changed; the blocks written so far stay for the user to see.
    QString text = Interrupted(row, column);
    if (!unopened.isEmpty()) text += QStringLiteral("\r\r") + unopened;
    ui.ShowMessage(text, InterruptedCaption());
    return PassEnd::Interrupted;
  }
  return PassEnd::Completed;
}

}  // namespace summarize
