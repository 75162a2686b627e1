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

// A cell border style between its BIFF code (1 thin ... 13 slantDashDot) and its SpreadsheetML
// name: nullptr for code 0 (none) or an unknown code; 0 for a name that is none of them.
const char* BorderStyleName(int code);
int BorderStyleCode(const QString& name);

}  // namespace excel
