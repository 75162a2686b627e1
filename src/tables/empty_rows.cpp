#include "tables/empty_rows.h"

#include "office/rejected.h"

namespace tables {

namespace ow = office::word;

namespace {

// Removes leading and trailing U+0020 only: a full-width space or a tab is content.
QString TrimSpaces(const QString& s) {
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && s[from] == QLatin1Char(' ')) ++from;
  while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
  return s.mid(from, to - from);
}

template <class Call>
bool Try(Call&& call) {
  return office::SkipRejected(std::forward<Call>(call));
}

}  // namespace

int RemoveEmptyRows(panel::Ui& ui, ow::Application& word) {
  ui.SetPanelVisible(false);
  qint16 deleted = 0;
  ow::DocumentRef document;
  ow::TablesRef tables;
  qint16 count = 0;
  Try([&] {
    document = word.ActiveDocument();
    tables = document->Tables();
    count = static_cast<qint16>(tables->Count());
  });
  for (qint16 t = 1; t <= count; ++t) {
    ow::TableRef table;
    qint16 rows = 0;
    qint16 columns = 0;
    Try([&] { table = tables->Item(t); });
    Try([&] { rows = static_cast<qint16>(table->Rows()->Count()); });
    Try([&] { columns = static_cast<qint16>(table->Columns()->Count()); });
    for (qint16 r = rows; r >= 3; --r) {
      QString s;
      for (qint16 c = 1; c <= columns; ++c) {
        Try([&] { s += TrimSpaces(table->Cell(r, c)->Range()->Text()); });
      }
      if (TrimSpaces(s).size() >= 2 * columns + 1) continue;
      // A row whose cells cannot be selected from column 1 to column C stays in place, and
      // nothing else is deleted in its stead.
      const bool selected = Try([&] {
        const long start = table->Cell(r, 1)->Range()->Start();
        const long end = table->Cell(r, columns)->Range()->End();
        document->Range(start, end)->Select();
      });
      if (!selected) continue;
      if (!Try([&] { (void)word.Selection()->Columns()->Count(); })) continue;
      if (Try([&] { word.Selection()->Rows()->Delete(); })) ++deleted;
    }
  }
  ui.ShowMessage(QStringLiteral("完成!共删除%1行.").arg(deleted));
  ui.SetPanelVisible(true);
  return deleted;
}

}  // namespace tables
