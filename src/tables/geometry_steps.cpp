// Steps 3 to 7: preferred width, row height, width mode with padding and indent, vertical
// centring, and the border lines of the three groups.
#include "office/rejected.h"
#include "office/units.h"
#include "tables/table_steps.h"

namespace tables {

namespace ow = office::word;
using office::CentimetersToPoints;

namespace {

// Standard padding: top 0, bottom 0, left 0.19 cm, right 0.19 cm, in this order.
void StandardPadding(TableContext& t) {
  Try([&] { t.table->SetTopPadding(CentimetersToPoints(0)); });
  Try([&] { t.table->SetBottomPadding(CentimetersToPoints(0)); });
  Try([&] { t.table->SetLeftPadding(CentimetersToPoints(0.19)); });
  Try([&] { t.table->SetRightPadding(CentimetersToPoints(0.19)); });
}

void SetBorder(TableContext& t, int which, const panel::BorderChoice& choice, bool withWidth) {
  Try([&] { t.selection()->Borders()->Item(which)->SetLineStyle(choice.lineStyle); });
  if (withWidth)
    Try([&] { t.selection()->Borders()->Item(which)->SetLineWidth(choice.lineWidth); });
}

}  // namespace

void ResetPreferredWidth(TableContext& t) {
  Try([&] { t.table->SetPreferredWidthType(ow::wdPreferredWidthAuto); });
  Try([&] { t.table->SetPreferredWidth(0); });
}

void SetMinimumRowHeight(TableContext& t) {
  const std::optional<float> height = t.settings.rowHeightCm;
  if (!height) return;
  Try([&] { t.selection()->Rows()->SetHeightRule(ow::wdRowHeightAtLeast); });
  Try([&] { t.selection()->Rows()->SetHeight(CentimetersToPoints(*height)); });
}

void ApplyWidthMode(TableContext& t) {
  using Mode = panel::TableWidthMode;
  const Mode mode = t.settings.widthMode;
  if (mode == Mode::Unchanged) {
    StandardPadding(t);
  } else if (mode == Mode::FitToPage) {
    Try([&] { t.table->AutoFitBehavior(ow::wdAutoFitWindow); });
    Try([&] { t.table->SetAllowAutoFit(false); });
    StandardPadding(t);
  } else if (mode == Mode::GivenWidth) {
    StandardPadding(t);
    Try([&] { t.table->SetAllowAutoFit(false); });
    // A prompt text or any other non-number skips that one setting.
    if (const auto indent = t.settings.leftIndentCm) {
      Try([&] { t.table->Rows()->SetLeftIndent(CentimetersToPoints(*indent)); });
    }
    Try([&] { t.table->SetPreferredWidthType(ow::wdPreferredWidthPoints); });
    if (const auto width = t.settings.widthCm) {
      Try([&] { t.table->SetPreferredWidth(CentimetersToPoints(*width)); });
    }
  }
}

void CentreVertically(TableContext& t) {
  Try([&] { t.selection()->Cells()->SetVerticalAlignment(ow::wdCellAlignVerticalCenter); });
}

void DrawBorders(TableContext& t) {
  const panel::BorderChoices& b = t.settings.borders;
  if (b.LeftRightChoice.lineStyle.isEmpty()) {
    Try([&] {
      t.selection()->Borders()->Item(ow::wdBorderLeft)->SetLineStyle(ow::wdLineStyleNone);
    });
    Try([&] {
      t.selection()->Borders()->Item(ow::wdBorderRight)->SetLineStyle(ow::wdLineStyleNone);
    });
  } else {
    SetBorder(t, ow::wdBorderLeft, b.LeftRightChoice, true);
    SetBorder(t, ow::wdBorderRight, b.LeftRightChoice, true);
  }
  SetBorder(t, ow::wdBorderTop, b.TopBottomChoice, true);
  SetBorder(t, ow::wdBorderBottom, b.TopBottomChoice, true);
  SetBorder(t, ow::wdBorderHorizontal, b.InnerChoice, true);
  SetBorder(t, ow::wdBorderVertical, b.InnerChoice, true);
}

}  // namespace tables
