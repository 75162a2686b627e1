// Saving an edited .xls in place: the original file is rewritten record by record, so that
// everything this program does not model (charts, drawings, names, macros, print settings,
// conditional formats, ...) survives unchanged.
//
// What changes: the cell records of the edited cells (in an edited sheet the cell table is laid
// out again around them, with its ROW and DBCELL records and the INDEX that points to them), the
// sheet's DIMENSIONS, the shared string table (new texts are appended; the old ones keep their
// places, so that untouched LABELSST records stay valid) with its EXTSST index, new FONT,
// FORMAT and XF records after the old ones, the BOUNDSHEET list (offsets, renamed or added
// sheets) and, when sheets are added before others, the sheet numbers that the globals hold
// (EXTERNSHEET, NAME, TABID, the internal SUPBOOK, WINDOW1). Added sheets are appended as new
// substreams. Every other stream and storage of the compound file is copied through.
#pragma once

#include <QByteArray>

#include <vector>

#include "excel/xls/xls_workbook.h"

namespace excel::xls {

// The .xls that `file` (a BIFF8 workbook read as `original`) becomes with the content of
// `current`. `sources` gives for each sheet of `current` the index of the original sheet it is
// (-1 for an added sheet); current.xfs are the original XFs at their indexes, followed by
// formats added since. Throws Unwritable when the edits cannot be written without losing what
// the file holds (e.g. a sheet was removed, or an edited cell anchors a shared formula), and
// Malformed when the file is damaged.
QByteArray updateXls(const QByteArray& file, const Workbook& original, const Workbook& current,
                     const std::vector<int>& sources);

}  // namespace excel::xls
