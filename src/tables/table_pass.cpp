#include "tables/table_pass.h"

#include "office/rejected.h"
#include "tables/table_steps.h"
#include "tables/thousands.h"

namespace tables {

namespace ow = office::word;

namespace {

bool IsSpecialTable(ow::Selection& selection) {
  // A table that, selected, shows no line on its left and none on its top positions text.
  int left = ow::wdUndefined;
  int top = ow::wdUndefined;
  office::SkipRejected([&] { left = selection.Borders()->Item(ow::wdBorderLeft)->LineStyle(); });
  office::SkipRejected([&] { top = selection.Borders()->Item(ow::wdBorderTop)->LineStyle(); });
  return left == ow::wdLineStyleNone && top == ow::wdLineStyleNone;
}

void TypesetTable(TableContext& t) {
  ResetParagraphFormat(t);
  SetLineSpacing(t);
  ResetPreferredWidth(t);
  SetMinimumRowHeight(t);
  ApplyWidthMode(t);
  CentreVertically(t);
  DrawBorders(t);
  SetFonts(t);
  ResetSpacing(t);
  AlignTitleColumn(t);
  CentreTotalCell(t);
  FormatTitleRow(t);
  FormatRest(t);
}

}  // namespace

PassResult RunTablePass(const panel::TablePassSettings& settings, TableScope scope, panel::Ui& ui,
                        ow::Application& word, TablePassState& state) {
  ui.SetPanelVisible(false);
  const ow::DocumentRef document = word.ActiveDocument();
  if (settings.thousandsSeparators) {
    Try([&] { InsertThousandsSeparators(*document); });
  }
  const bool oneTable = scope == TableScope::SelectedTable;
  ow::TablesRef tables;
  if (oneTable) {
    state.TableCount = 1;
  } else {
    tables = document->Tables();
    state.TableCount = static_cast<qint16>(tables->Count());
  }
  for (qint16 i = 1; i <= state.TableCount; ++i) {
    TableContext t{settings, word, *document, {}, 0};
    if (oneTable) {
      Try([&] { t.table = word.Selection()->Tables()->Item(1); });
    } else {
      Try([&] { t.table = tables->Item(i); });
    }
    Try([&] { t.rows = t.table->Rows()->Count(); });
    if (!oneTable) Try([&] { t.table->Select(); });
    if (!settings.includeSpecialTables && IsSpecialTable(*word.Selection())) continue;
    TypesetTable(t);
  }
  ui.ShowMessage(QString::fromUtf16(kDoneMessage));
  ui.SetPanelVisible(true);
  return PassResult::Completed;
}

}  // namespace tables
