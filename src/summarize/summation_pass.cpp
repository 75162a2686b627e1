#include "summarize/summation_pass.h"

#include <QDir>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "office/excel_errors.h"
#include "summarize/pass_setup.h"
#include "summarize/source_folder.h"
#include "summarize/summation_messages.h"

namespace summarize {

namespace ox = office::excel;

namespace {

// Where the sum was interrupted, and what to show the user there.
struct Interruption {
  ox::WorkbookRef source;  // open, when its sheet was reached
  ox::WorksheetRef sheet;
  QString unopened;  // the name of a source that could not be opened
};

// The sums of the region's cells while the sources are added up. Each summary cell holds its
// running total, as if its value were read, added to and written back for every source; the
// totals are kept here and written into the cells once, when the pass stops with sums to keep,
// which gives the same cells and spares a write of every cell for every source.
class RunningTotals {
 public:
  // `region` has just been cleared: every total starts at 0.
  RunningTotals(ox::Worksheet& summary, ox::Range& region) : summary_(summary) {
    // Areas may overlap: a cell met twice is added to twice, as its value read back would be.
    std::map<std::pair<long long, long long>, size_t> slots;
    for (const ox::RangeRef& cell : region.EachCell()) {
      const std::pair<long long, long long> at{cell->Row(), cell->Column()};
      const auto [slot, added] = slots.emplace(at, totals_.size());
      if (added) {
        totals_.push_back(0);
        cells_.push_back(at);
      }
      visits_.push_back(slot->second);
    }
    const ox::AreasRef areas = region.Areas();
    for (int i = 1; i <= areas->Count(); ++i) {
      const ox::RangeRef area = areas->Item(i);
      areas_.push_back({area->Address(false, false),
                        area->Rows()->Count() == 1 && area->Columns()->Count() == 1});
    }
  }

  // Adds `source`'s values of the region; `row` and `column` follow the cell being added, for
  // the message when a value cannot be. Each area's values are read in one go, as a block, and
  // taken cell by cell in the order For Each visits them.
  void add(ox::Worksheet& source, const QLocale& locale, int& row, int& column) {
    size_t visit = 0;
    const auto addCell = [&](const QVariant& value) {
      const size_t slot = visits_[visit++];
      row = Int16(cells_[slot].first, "Row");
      column = Int16(cells_[slot].second, "Column");
      const double v = ox::ValueToDouble(value, "Value", locale);
      const double sum = v + totals_[slot];
      if (!std::isfinite(sum)) {
        throw office::Rejected(ox::kOverflow, QStringLiteral("Value"),
                               QStringLiteral("overflow: the sum is beyond a double"));
      }
      totals_[slot] = sum;
    };
    for (const Area& area : areas_) {
      const QVariant block = source.Range(area.address)->Value();
      if (area.singleCell) {
        addCell(block);
        continue;
      }
      for (const QVariant& rowValues : block.toList()) {
        for (const QVariant& value : rowValues.toList()) addCell(value);
      }
    }
    started_ = true;
  }

  // Writes the totals into the summary cells, once a source has been added.
  void writeBack() {
    if (!started_) return;
    for (size_t slot = 0; slot < totals_.size(); ++slot) {
      summary_.Cells(static_cast<int>(cells_[slot].first), static_cast<int>(cells_[slot].second))
          ->SetValue(totals_[slot]);
    }
  }

 private:
  ox::Worksheet& summary_;
  std::vector<std::pair<long long, long long>> cells_;  // one per distinct cell
  std::vector<double> totals_;                          // parallel to cells_
  std::vector<size_t> visits_;                          // the region's cells in Excel's order
  struct Area {
    QString address;  // "B2:F9", on whichever sheet is summed
    bool singleCell;  // its Value is the cell's, not a block
  };
  std::vector<Area> areas_;
  bool started_ = false;
};

}  // namespace

PassEnd SummationPass(panel::Ui& ui, const ExcelAttach& attach, const QLocale& locale) {
  std::optional<PassExcel> excel;
  SummarySetup setup;
  ox::RangeRef region;
  QStringList sources;
  try {
    if (const std::optional<PassEnd> end =
            PrepareSummaryPass(ui, attach, OtherWorkbooksOpenForSum(), excel, setup)) {
      return *end;
    }
    region = (*excel)->Selection();
    region->ClearContents();
    sources = SourceFileNames(setup.sourceFolder);
  } catch (const office::Rejected&) {
    ui.ShowMessage(NoWorkbookOpen());
    return PassEnd::NoWorkbook;
  }

  const QString summaryName = setup.workbook->Name();
  int row = 0;
  int column = 0;
  Interruption at;
  try {
    RunningTotals totals(*setup.sheet, *region);
    for (qsizetype i = 0; i < sources.size(); ++i) {
      const QString& name = sources[i];
      ui.SetProgress(static_cast<int>(i), static_cast<int>(sources.size()));
      ui.ProcessEvents();
      if (name == summaryName) {
        totals.writeBack();
        ui.ShowMessage(NameClash());
        return PassEnd::NameClash;
      }
      at = {};
      at.unopened = name;
      const ox::WorkbookRef source =
          (*excel)->Workbooks()->Open(QDir(setup.sourceFolder).filePath(name));
      at.unopened.clear();
      at.source = source;
      source->SetPrecisionAsDisplayed(true);
      if (source->Worksheets()->Count() < setup.position) {
        totals.writeBack();
        ui.ShowMessage(TooFewWorksheets(setup.position));
        return PassEnd::TooFewWorksheets;
      }
      const ox::WorksheetRef sheet = source->Worksheets()->Item(setup.position);
      at.sheet = sheet;
      totals.add(*sheet, locale, row, column);
      source->Close(false);
      at = {};
    }
    totals.writeBack();
    ui.SetProgress(static_cast<int>(sources.size()), static_cast<int>(sources.size()));
  } catch (const office::Rejected&) {
    office::SkipRejected([&] { region->ClearContents(); });
    QString text = Interrupted(row, column);
    if (!at.unopened.isEmpty()) text += QStringLiteral("\r\r") + at.unopened;
    ui.ShowMessage(text, InterruptedCaption());
    excel->switchDisplayOn();
    if (at.sheet) {
      // The user is to see the value that stopped the sum once the message is gone.
      office::SkipRejected([&] { at.source->Activate(); });
      office::SkipRejected([&] { at.sheet->Activate(); });
      office::SkipRejected([&] { at.sheet->Cells(row, column)->Select(); });
    }
    return PassEnd::Interrupted;
  }
  return PassEnd::Completed;
}

}  // namespace summarize
