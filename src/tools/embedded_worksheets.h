// Turning the Excel worksheets embedded in a report (OLE objects) into ordinary Word tables
// (内嵌工作表转表格): each worksheet's used range, as Excel displays it, replaces the object.
#pragma once

#include "office/word.h"
#include "panel/ui.h"

namespace tools {

// How many worksheets one run converts at most; the rest wait for the next run.
inline constexpr int kWorksheetsPerRun = 10;

// Shows the opening notice, then converts the embedded worksheets (Excel.Sheet.8 and
// Excel.Sheet.12 objects) of the active document's main text one by one, in document order and
// at most kWorksheetsPerRun of them, through Word's and Excel's own steps: OLEFormat.Edit, the
// first worksheet's UsedRange with columns A:Z fitted to their texts, Copy, and
// Selection.PasteAndFormat. Other inline shapes, and worksheets whose conversion Word or Excel
// refuses, are passed over and stay as they are. Shows Word at the end and returns how many were
// converted. Without a document the rejection propagates.
int ConvertEmbeddedWorksheets(panel::Ui& ui, office::word::Application& word);

// How many embedded worksheets the active document's main text still holds.
int CountEmbeddedWorksheets(office::word::Application& word);

}  // namespace tools
