// Saving the table settings of the panel's first tab as the scheme (保存左页设置) and bringing a
// saved scheme back (使用已存设置). Each works through a new Excel of its own, never shown; the
// workbook's layout is in scheme_rows.h. A scheme file may be .xls (the usual) or .xlsx; it is
// read in either format and saved in its own.
#pragma once

#include <QString>

#include <functional>

#include "office/excel.h"
#include "panel/panel.h"
#include "panel/ui.h"

namespace schemes {

// Starts a new Excel of the scheme operation's own.
using ExcelStart = std::function<office::excel::ApplicationRef()>;

// Saves the scheme into the workbook at `path`. The first save creates the workbook with its
// keys and descriptions and says where it is ("排版方案已经保存在 PATH文件中") before the values
// are written; later saves write the values without a word. Border groups whose boxes show no
// palette picture (the panel has just opened) keep what their rows held. A workbook that could
// not be created gives "未能建立方案保存文件"; any other failure of Excel is shown as
// "方案未能保存: " with its reason. Returns whether the values were written.
bool SaveScheme(panel::Ui& ui, const panel::Panel& panel, const ExcelStart& startExcel,
                const QString& path);

// Loads the scheme at `path` into `panel`: the border groups whose picture rows name a palette
// picture, every check box and list. Without a file: "未保存过方案", nothing changes. Every value
// is read and checked before any control changes, so a damaged file (a check box row that is no
// 0, 1 or 2) leaves the panel as it was and names the row ("方案文件第N行的值不正确: TEXT"); a
// file that cannot be opened gives "方案文件无法读取: " with the reason. Returns whether the
// scheme was applied.
bool LoadScheme(panel::Ui& ui, panel::Panel& panel, const ExcelStart& startExcel,
                const QString& path);

// One saved row as the file holds it, for showing a scheme.
struct SavedRow {
  int row;
  QString key;
  QString value;
  QString description;
};
// Every row the program writes, with what the file holds in columns A to C. Throws
// office::Rejected when the file cannot be read.
std::vector<SavedRow> ReadSchemeRows(const ExcelStart& startExcel, const QString& path);

}  // namespace schemes
