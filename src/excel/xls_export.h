// Saving a workbook as .xls (Excel 97-2003). A workbook that came from a .xls is written by
// editing its original file in place (see xls/xls_update.h): everything the original holds is
// kept and only what changed is rewritten. Any other workbook is written as a new .xls.
//
// How edits are found: when a .xls is opened, the workbook keeps the file's bytes and what the
// reader read from it (XlsOrigin). Saving brings the model into the same plain form
// (xlsFromBook) and compares the two cell by cell: a cell whose value, type or format differs,
// or that exists on one side only, is an edited cell. Comparing rather than marking edits as
// they happen keeps every way of changing a cell (values, formats, precision as displayed,
// clearing) correct without a hook in each of them.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "excel/xls/xls_workbook.h"

namespace excel {

class Book;
class SheetModel;

// What a workbook opened from a .xls remembers of its file.
struct XlsOrigin {
  QByteArray file;                        // the .xls as it was read
  xls::Workbook read;                     // what the reader found in it
  std::vector<const SheetModel*> sheets;  // the model of each of its sheets, in file order
};

// The model as a plain workbook: cell formats as XFs by their model index, the fonts and
// number formats they use, every stored cell (formulas as their results) and the sheets' views,
// merged blocks and column widths.
xls::Workbook xlsFromBook(Book& book);

// The bytes of the .xls that `book` saves as. Throws office::Rejected (FileNotSaved) naming
// `fileName` when the workbook cannot be written as .xls.
QByteArray xlsBytes(Book& book, const QString& fileName);

}  // namespace excel
