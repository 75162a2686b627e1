// Writes an OLE2 compound file (version 3, 512-byte sectors): the container that Excel 97-2003
// keeps a .xls workbook in. The tree of storages and streams is given whole; streams under
// 4096 bytes go into the mini stream, larger ones into sectors of their own, as the format
// requires of every reader-compatible file.
#pragma once

#include <QByteArray>

#include "excel/xls/compound_file.h"

namespace excel::xls {

// The bytes of a compound file holding `root` (a storage; its name is ignored and written as
// "Root Entry"). Names longer than 31 characters are refused with Malformed.
QByteArray writeCompoundFile(const CompoundNode& root);

}  // namespace excel::xls
