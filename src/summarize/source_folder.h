// The folder of source workbooks beside a summary workbook, and the files in it that a summation
// visits.
#pragma once

#include <QString>
#include <QStringList>

namespace summarize {

// The folder "自动汇总" inside `summaryFolder`.
QString SourceFolder(const QString& summaryFolder);

// The names of the files of `folder` that the pattern "*.x*" matches (case-insensitively: any
// name with ".x" in it, so .xls, .xlsx, .xlsm and .xlsb alike), in the order Windows lists them:
// by the names' upper-case forms, compared code unit by code unit, as NTFS keeps its index.
// Hidden files (and on Windows system files) and folders are left out. Listing the same folder
// on any platform gives the same order, so a summation adds its sources up in the same order.
QStringList SourceFileNames(const QString& folder);

// Whether `name` sorts before `other` in that order.
bool ListsBefore(const QString& name, const QString& other);

}  // namespace summarize
