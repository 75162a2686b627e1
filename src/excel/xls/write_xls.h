// Writing a workbook as a new .xls (BIFF8 in a compound file), the way Excel 97-2003 writes
// one: the globals substream (fonts, number formats, XFs, styles, the list of sheets, the shared
// strings) and one substream per worksheet (column widths, cells, window, selection, merged
// blocks). Formulas are written as their results.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

#include "excel/xls/biff_writer.h"
#include "excel/xls/xls_workbook.h"

namespace excel::xls {

// Content that a .xls cannot hold (too many rows, a text too long for a cell, ...), described
// for the user.
class Unwritable : public std::runtime_error {
 public:
  explicit Unwritable(const QString& problem) : std::runtime_error(problem.toStdString()) {}
  QString problem() const { return QString::fromUtf8(what()); }
};

// The BIFF8 limits of a sheet.
inline constexpr int kXlsMaxRows = 65536;
inline constexpr int kXlsMaxColumns = 256;
inline constexpr int kXlsMaxTextLength = 32767;
// The most XF records (cell formats and styles together) a workbook holds.
inline constexpr int kXlsMaxXfRecords = 4050;

// A sheet substream, with the places in it that hold stream offsets counted from its start
// (its INDEX record's), to which the substream's position is added once it is known.
struct SheetStream {
  QByteArray bytes;
  std::vector<uint32_t> offsetSlots;
  // Adds `base` to every offset slot.
  void rebase(uint32_t base);
};

// What a sheet substream needs from its workbook: the file's XF index for a model format, and
// the shared string index of a text (added to the table when new).
struct SheetContext {
  std::function<int(int xf)> xf;
  std::function<uint32_t(const QString& text)> sharedString;
};

// Writes the COLINFO records of a sheet's column widths.
void writeColumns(RecordWriter& out, const Sheet& sheet, const SheetContext& context);

// Writes a worksheet substream. Throws Unwritable.
SheetStream writeWorksheet(const Sheet& sheet, const SheetContext& context);

// Checks the limits of a .xls: rows, columns, text length. Throws Unwritable naming the sheet.
void checkLimits(const Sheet& sheet);

// The BIFF8 stream of `book` as a new workbook. Its `xfs` are cell formats, index 0 the
// default one; its fonts and formats are those the XFs use. Throws Unwritable.
QByteArray writeNewBiffStream(const Workbook& book);

// The "Workbook" stream padded, as Excel needs it, to at least 4096 bytes so that it lies in
// regular sectors rather than the mini stream.
QByteArray paddedWorkbookStream(QByteArray stream);

// The bytes of an XF record's body for `xf` as a cell format (style XF 0 as its parent) or as
// a style format; `fileFont` is the font's index in the file.
QByteArray xfBody(const Xf& xf, int fileFont, bool style);
// The bytes of a FONT record's body.
QByteArray fontBody(const Font& font);

}  // namespace excel::xls
