// A legacy .xls workbook brought into the workbook model: the values, formats, sheets and views
// that the .xls reader found, written as the SpreadsheetML package an .xlsx of the same content
// would be, in memory. Formulas come in as their cached results.
#pragma once

#include <QString>

#include "package/package.h"

namespace excel::xls {
struct Workbook;
}

namespace excel {

package::Package packageFromXls(const xls::Workbook& workbook);

}  // namespace excel
