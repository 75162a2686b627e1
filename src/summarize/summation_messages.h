// The messages of the summation pass and of the working paper, with their exact texts.
#pragma once

#include <QString>

namespace summarize {

// The caption of the message that interrupts a summation (the others carry the program's own).
QString InterruptedCaption();

// More than one workbook is open (the summation's and the working paper's forms).
QString OtherWorkbooksOpenForSum();
QString OtherWorkbooksOpenForPaper();
// The folder "自动汇总" is missing beside the summary workbook.
QString FolderMissing();
// A workbook of the folder bears the summary workbook's own name.
QString NameClash();
// A source workbook has fewer worksheets than the summary sheet's position `k`.
QString TooFewWorksheets(int k);
// No running Excel, no open workbook, or a selection that cannot be cleared.
QString NoWorkbookOpen();
// A value that cannot be added at row `row`, column `column` of the summary region.
QString Interrupted(int row, int column);

}  // namespace summarize
