// The per-table steps of the table pass, in their fixed order. Each Word call that Word rejects is
// skipped and the step goes on with its next call.
#pragma once

#include "office/word.h"
#include "panel/table_settings.h"
#include "tables/table_pass.h"

namespace tables {

struct TableContext {
  const panel::TablePassSettings& settings;
  office::word::Application& word;
  office::word::Document& document;
  // Empty when no table holds the selection (one-table mode) or the table could not be reached:
  // every call through it is then rejected, and the step skips it like any other rejected call.
  office::word::TableRef table;
  int rows = 0;  // the table's row count, read when the table was reached

  office::word::SelectionRef selection() { return word.Selection(); }
};

// Runs one call, skipping it when Word rejects it.
template <class Call>
void Try(Call&& call) {
  office::SkipRejected(std::forward<Call>(call));
}

void ResetParagraphFormat(TableContext& t);  // step 1
void SetLineSpacing(TableContext& t);        // step 2
void ResetPreferredWidth(TableContext& t);   // step 3
void SetMinimumRowHeight(TableContext& t);   // step 4
void ApplyWidthMode(TableContext& t);        // step 5
void CentreVertically(TableContext& t);      // step 6
void DrawBorders(TableContext& t);           // step 7
void SetFonts(TableContext& t);              // step 8
void ResetSpacing(TableContext& t);          // step 9
void AlignTitleColumn(TableContext& t);      // step 10
void CentreTotalCell(TableContext& t);       // step 11
void FormatTitleRow(TableContext& t);        // step 12
void FormatRest(TableContext& t);            // step 13

// A cell's text without its end-of-cell mark.
QString CellText(const office::word::CellRef& cell);
// Whether a text is one of the total texts: 合, zero to five ASCII blanks, 计.
bool IsTotalText(const QString& text);

}  // namespace tables
