// Adding up one region over every workbook of a folder (汇总), and the working paper that lists
// what each workbook contributed (记录). Both work on the Excel the user runs: its only open
// workbook is the summary workbook, its active sheet and selection say where, and the folder
// "自动汇总" beside the workbook holds the source workbooks (see source_folder.h for which files
// and in which order). Neither saves anything: the summary workbook is left changed and unsaved.
#pragma once

#include <QLocale>

#include <functional>

#include "office/excel.h"
#include "panel/ui.h"

namespace summarize {

// Attaches to the Excel the user runs; throws office::Rejected when none runs.
using ExcelAttach = std::function<office::excel::ApplicationRef()>;

// How a pass ended: completed without a message, or with the message it showed.
enum class PassEnd {
  Completed,
  OtherWorkbooksOpen,  // more than one workbook open; nothing changed
  FolderMissing,       // no folder "自动汇总"; the region untouched
  NameClash,           // a source bears the summary workbook's name (summation only)
  TooFewWorksheets,    // a source has fewer worksheets than the summary sheet's position
  NoWorkbook,          // no running Excel, no workbook, or the region could not be prepared
  Interrupted,         // a value or a source that could not be read ("计算中断")
};

// The cell-by-cell sum of the selected region over the sources, each value as its cell displays
// it, written into the region. When a value cannot be added the region is cleared again (no
// partial sums stay), the message names the row and column, and the source stays open with that
// cell selected. A source that cannot be opened interrupts the pass the same way; its name then
// stands on a line of its own under the message. Numbers under the user's `locale` count when
// a source holds them as text ("12").
PassEnd SummationPass(panel::Ui& ui, const ExcelAttach& attach, const QLocale& locale = QLocale());

// Lists the selected region of every source on a new sheet at the end of the summary workbook,
// one block under the other, each under its file name: the values as displayed, and their cell
// formats unless the region starts in column A (where the names take that column). The region
// itself is not changed.
PassEnd WorkingPaperPass(panel::Ui& ui, const ExcelAttach& attach);

}  // namespace summarize
