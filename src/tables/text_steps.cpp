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
  if (t.panel.IsUnchanged("Combo1")) return;
  Try([&] {
    t.selection()->ParagraphFormat()->SetLineSpacing(
        office::LinesToPoints(t.state.LineSpacingLines));
  });
}

void SetFonts(TableContext& t) {
  // The text font first: an East Asian name sets every character; the digit font after it is a
  // Latin name and changes only digits and Latin letters.
  if (const auto font = t.panel.ChosenItem("Combo2"))
    Try([&] { t.selection()->Font()->SetName(*font); });
  if (const auto digits = t.panel.ChosenItem("Combo12"))
    Try([&] { t.selection()->Font()->SetName(*digits); });
  if (const auto size = t.panel.ChosenItem("Combo3")) {
    static const QHash<QString, double> points = {{QStringLiteral("四号"), 14},
                                                  {QStringLiteral("小四"), 12},
                                                  {QStringLiteral("五号"), 10.5},
                                                  {QStringLiteral("小五"), 9}};
    if (points.contains(*size)) Try([&] { t.selection()->Font()->SetSize(points.value(*size)); });
  }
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
  if (!t.panel.TextIs("Combo10", u"居左")) return;
  // When the column cannot be selected (mixed cell widths) the whole table stays selected.
  Try([&] { t.table->Columns()->Item(1)->Select(); });
  Align(t, ow::wdAlignParagraphLeft);
}

void CentreTotalCell(TableContext& t) {
  if (!t.panel.IsTicked("Check6")) return;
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
  const QString title = t.panel.Text("Combo9");
  if (title == QStringLiteral("居中")) {
    Align(t, ow::wdAlignParagraphCenter);
  } else if (title == QStringLiteral("居中 黑体")) {
    Align(t, ow::wdAlignParagraphCenter);
    Try([&] { t.selection()->Font()->SetBold(ow::wdToggle); });
  }
  const bool repeat = t.panel.IsTicked("Check2");
  Try([&] { t.selection()->Rows()->SetHeadingFormat(repeat); });
}

void FormatRest(TableContext& t) {
  int rows = t.rows;
  int cols = 0;
  Try([&] { rows = t.table->Rows()->Count(); });
  Try([&] { cols = t.table->Columns()->Count(); });
  SelectCells(t, 3, 2, rows, cols);
  SelectCells(t, 2, 2, rows, cols);
  if (t.panel.IsTicked("Check5")) {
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
  const QString rest = t.panel.Text("Combo11");
  if (rest == QStringLiteral("居中")) {
    Align(t, ow::wdAlignParagraphCenter);
  } else if (rest == QStringLiteral("居右")) {
    Align(t, ow::wdAlignParagraphRight);
    if (!t.panel.IsUnchanged("Combo5")) {
      // Every cell of the selection loses its right padding, so the column's numbers line up at
      // the same distance from the cell's edge.
      Try([&] {
        const ow::CellsRef cells = t.selection()->Cells();
        for (int i = 1; i <= cells->Count(); ++i) {
          Try([&] { cells->Item(i)->SetRightPadding(CentimetersToPoints(0)); });
        }
      });
      Try([&] {
        t.selection()->ParagraphFormat()->SetRightIndent(
            CentimetersToPoints(t.state.CellRightMarginCm));
      });
    }
  } else if (rest == QStringLiteral("数字居右,其他居中")) {
    Try([&] {
      const long start = t.table->Cell(2, 2)->Range()->Start();
      const long end = t.table->Cell(rows, cols)->Range()->End();
      const ow::CellsRef cells = t.document.Range(start, end)->Cells();
      for (int i = 1; i <= cells->Count(); ++i) {
        Try([&] {
          const ow::CellRef cell = cells->Item(i);
          const bool number = IsNumberText(CellText(cell), t.panel.locale());
          cell->Select();
          Align(t, number ? ow::wdAlignParagraphRight : ow::wdAlignParagraphCenter);
        });
      }
    });
  }
}

}  // namespace tables
