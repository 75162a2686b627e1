// Steps 1, 2 and 8 to 13: paragraph reset and line spacing, fonts and size, spacing, and the
// alignment of the table's regions: title column, total cell, title row and the rest.
#include <QRegularExpression>

#include "office/rejected.h"
#include "office/units.h"
#include "tables/number_text.h"
#include "tables/table_steps.h"

namespace tables {

namespace ow = office::word;
using office::CentimetersToPoints;

namespace {

void Align(TableContext& t, int alignment) {
  Try([&] { t.selection()->ParagraphFormat()->SetAlignment(alignment); });
}

// Selects the document range from the start of one cell to the end of another.
void SelectCells(TableContext& t, int r1, int c1, int r2, int c2) {
  Try([&] {
    const long start = t.table->Cell(r1, c1)->Range()->Start();
    const long end = t.table->Cell(r2, c2)->Range()->End();
    t.document.Range(start, end)->Select();
  });
}

}  // namespace

QString CellText(const ow::CellRef& cell) {
  return cell->Range()->Text().chopped(2);
}

bool IsTotalText(const QString& text) {
  static const QRegularExpression total(QStringLiteral("^合 {0,5}计$"));
  return total.match(text).hasMatch();
}

void ResetParagraphFormat(TableContext& t) {
  const auto f = [&] { return t.selection()->ParagraphFormat(); };
  Try([&] { f()->SetLeftIndent(CentimetersToPoints(0)); });
  Try([&] { f()->SetCharacterUnitLeftIndent(0); });
  Try([&] { f()->SetRightIndent(CentimetersToPoints(0)); });
  Try([&] { f()->SetCharacterUnitRightIndent(0); });
  Try([&] { f()->SetSpaceBeforeAuto(false); });
  Try([&] { f()->SetSpaceAfterAuto(false); });
  Try([&] { f()->SetSpaceBefore(0); });
  Try([&] { f()->SetSpaceAfter(0); });
  Try([&] { f()->SetLineSpacingRule(ow::wdLineSpaceSingle); });
  Try([&] { f()->SetLineUnitBefore(0); });
  Try([&] { f()->SetLineUnitAfter(0); });
  Try([&] { f()->TabStops()->ClearAll(); });
  Try([&] { t.document.SetDefaultTabStop(CentimetersToPoints(0.74)); });
  Try([&] { f()->SetFirstLineIndent(CentimetersToPoints(0)); });
  Try([&] { f()->SetCharacterUnitFirstLineIndent(0); });
}

void SetLineSpacing(TableContext& t) {
  const std::optional<float> lines = t.settings.lineSpacingLines;
  if (!lines) return;
  Try([&] { t.selection()->ParagraphFormat()->SetLineSpacing(office::LinesToPoints(*lines)); });
}

void SetFonts(TableContext& t) {
  // The text font first: an East Asian name sets every character; the digit font after it is a
  // Latin name and changes only digits and Latin letters.
  if (const auto& font = t.settings.textFont) Try([&] { t.selection()->Font()->SetName(*font); });
  if (const auto& digits = t.settings.digitFont)
    Try([&] { t.selection()->Font()->SetName(*digits); });
  if (const auto size = t.settings.fontSizePoints)
    Try([&] { t.selection()->Font()->SetSize(*size); });
}

void ResetSpacing(TableContext& t) {
  const auto f = [&] { return t.selection()->ParagraphFormat(); };
  Try([&] { f()->SetSpaceBefore(0); });
  Try([&] { f()->SetSpaceBeforeAuto(false); });
  Try([&] { f()->SetSpaceAfterAuto(false); });
  Try([&] { f()->SetLineUnitBefore(0); });
  Try([&] { f()->SetWordWrap(true); });
  Try([&] { f()->SetCharacterUnitLeftIndent(0); });
  Try([&] { f()->SetCharacterUnitRightIndent(0); });
  Try([&] { f()->SetCharacterUnitFirstLineIndent(0); });
}

void AlignTitleColumn(TableContext& t) {
  if (t.settings.titleColumn != panel::TitleColumnAlignment::Left) return;
  // When the column cannot be selected (mixed cell widths) the whole table stays selected.
  Try([&] { t.table->Columns()->Item(1)->Select(); });
  Align(t, ow::wdAlignParagraphLeft);
}

void CentreTotalCell(TableContext& t) {
  if (!t.settings.centreTotalCell) return;
  QString text;
  if (!office::SkipRejected([&] { text = CellText(t.table->Cell(t.rows, 1)); })) return;
  if (!IsTotalText(text)) return;
  SelectCells(t, t.rows, 1, t.rows, 1);
  Align(t, ow::wdAlignParagraphCenter);
}

void FormatTitleRow(TableContext& t) {
  int cols = 0;
  Try([&] { cols = t.table->Columns()->Count(); });
  SelectCells(t, 1, 1, 2, cols);
  Try([&] { t.table->Rows()->Item(1)->Select(); });
  const panel::TitleRowAlignment title = t.settings.titleRow;
  if (title == panel::TitleRowAlignment::Centre) {
    Align(t, ow::wdAlignParagraphCenter);
  } else if (title == panel::TitleRowAlignment::CentreBold) {
    Align(t, ow::wdAlignParagraphCenter);
    Try([&] { t.selection()->Font()->SetBold(ow::wdToggle); });
  }
  const bool repeat = t.settings.repeatTitleRow;
  Try([&] { t.selection()->Rows()->SetHeadingFormat(repeat); });
}

void FormatRest(TableContext& t) {
  int rows = t.rows;
  int cols = 0;
  Try([&] { rows = t.table->Rows()->Count(); });
  Try([&] { cols = t.table->Columns()->Count(); });
  SelectCells(t, 3, 2, rows, cols);
  SelectCells(t, 2, 2, rows, cols);
  if (t.settings.removeBlanks) {
    Try([&] { t.word.SetDisplayAlerts(ow::wdAlertsNone); });
    Try([&] {
      const ow::FindRef find = t.selection()->Find();
      find->ClearFormatting();
      find->Replacement()->ClearFormatting();
      find->SetText(QStringLiteral(" "));
      find->Replacement()->SetText(QString());
      find->SetFormat(false);
      find->SetMatchCase(false);
      find->SetMatchWholeWord(false);
      find->Execute({{}, {}, ow::wdReplaceAll});
    });
  }
  using Rest = panel::OtherCellsAlignment;
  const Rest rest = t.settings.otherCells;
  if (rest == Rest::Centre) {
    Align(t, ow::wdAlignParagraphCenter);
  } else if (rest == Rest::Right) {
    Align(t, ow::wdAlignParagraphRight);
    if (const std::optional<float> margin = t.settings.cellRightMarginCm) {
      // Every cell of the selection loses its right padding, so the column's numbers line up at
      // the same distance from the cell's edge.
      Try([&] {
        const ow::CellsRef cells = t.selection()->Cells();
        for (int i = 1; i <= cells->Count(); ++i) {
          Try([&] { cells->Item(i)->SetRightPadding(CentimetersToPoints(0)); });
        }
      });
      Try([&] { t.selection()->ParagraphFormat()->SetRightIndent(CentimetersToPoints(*margin)); });
    }
  } else if (rest == Rest::NumbersRightElseCentre) {
    Try([&] {
      const long start = t.table->Cell(2, 2)->Range()->Start();
      const long end = t.table->Cell(rows, cols)->Range()->End();
      const ow::CellsRef cells = t.document.Range(start, end)->Cells();
      for (int i = 1; i <= cells->Count(); ++i) {
        Try([&] {
          const ow::CellRef cell = cells->Item(i);
          const bool number = IsNumberText(CellText(cell), t.settings.numberLocale);
          cell->Select();
          Align(t, number ? ow::wdAlignParagraphRight : ow::wdAlignParagraphCenter);
        });
      }
    });
  }
}

}  // namespace tables
