// The summary workbook of the summation toolbar, open in the program's own Excel. The passes
// attach to that Excel as to the one the user runs; its only workbook is the one the user chose,
// and the sheet and selection it was saved with say where the sums go.
#pragma once

#include <QString>

namespace app {

class SummarySession {
 public:
  SummarySession() = default;
  ~SummarySession();
  SummarySession(const SummarySession&) = delete;
  SummarySession& operator=(const SummarySession&) = delete;

  // Starts the program's Excel when needed and opens `path` as the summary workbook, in place of
  // any other. Throws office::Rejected naming the file when it cannot be opened.
  void Open(const QString& path);
  bool HasWorkbook() const { return !path_.isEmpty(); }
  const QString& FilePath() const { return path_; }
  // "汇总表.xlsx：Sheet1!B3:D20": the workbook, its active sheet and the selected region.
  QString Where() const;
  // Whether the workbook has changes not yet saved.
  bool Modified() const;
  // Before a pass: workbooks that an interrupted pass left open are closed unsaved, so that the
  // summary workbook is again the only one and the active one.
  void PrepareForPass();
  // Saves the workbook to `path`, which becomes its file. Throws Rejected.
  void SaveAs(const QString& path);
  // Closes the workbook without saving and ends the program's Excel.
  void Close();

 private:
  QString path_;
};

}  // namespace app
