#include "tables/table_pass.h"

#include "office/rejected.h"
#include "tables/table_steps.h"
#include "tables/thousands.h"

namespace tables {

namespace ow = office::word;

namespace {

// Reads the numeric lists the pass needs before anything changes. Returns an error message for
// the first list that holds no number, or an empty string.
QString ReadNumbers(const panel::Panel& panel, TablePassState& state) {
  struct Numeric {
    const char* control;
    const char16_t* label;
    float TablePassState::*target;
  };
  const Numeric lists[] = {{"Combo8", u"行高", &TablePassState::RowHeightCm},
                           {"Combo1", u"行距", &TablePassState::LineSpacingLines},
                           {"Combo5", u"单元格右边距", &TablePassState::CellRightMarginCm}};
  TablePassState read = state;
  for (const Numeric& n : lists) {
    if (panel.IsUnchanged(n.control)) continue;
    const auto value = panel.Number(n.control);
    if (!value) {
      return QStringLiteral("%1“%2”不是数字，请重新选择或输入。表格未作任何改动。")
          .arg(QString::fromUtf16(n.label), panel.Text(n.control));
    }
    read.*n.target = *value;
  }
  state = read;
  return {};
}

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

PassResult RunTablePass(panel::Panel& panel, panel::Ui& ui, ow::Application& word,
                        TablePassState& state) {
  if (const QString problem = ReadNumbers(panel, state); !problem.isEmpty()) {
    ui.ShowMessage(problem);
    return PassResult::InvalidNumber;
  }
  ui.SetWindowVisible(QStringLiteral("Form4"), false);
  const ow::DocumentRef document = word.ActiveDocument();
  if (panel.IsTicked("Check4")) {
    Try([&] { InsertThousandsSeparators(*document); });
  }
  const bool oneTable = ui.IsWindowVisible(QStringLiteral("Form1"));
  ow::TablesRef tables;
  if (oneTable) {
    state.TableCount = 1;
  } else {
    tables = document->Tables();
    state.TableCount = static_cast<qint16>(tables->Count());
  }
  for (qint16 i = 1; i <= state.TableCount; ++i) {
    TableContext t{panel, state, word, *document, {}, 0};
    if (oneTable) {
      Try([&] { t.table = word.Selection()->Tables()->Item(1); });
    } else {
      Try([&] { t.table = tables->Item(i); });
    }
    Try([&] { t.rows = t.table->Rows()->Count(); });
    if (!oneTable) Try([&] { t.table->Select(); });
    if (!panel.IsTicked("Check3") && IsSpecialTable(*word.Selection())) continue;
    TypesetTable(t);
  }
  ui.ShowMessage(QString::fromUtf16(kDoneMessage));
  ui.SetWindowVisible(QStringLiteral("Form4"), true);
  return PassResult::Completed;
}

}  // namespace tables
