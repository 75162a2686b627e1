#include "summarize/summation_pass.h"

#include <QDir>

#include <cmath>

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

// Runs `step`, passing over a refusal: for the clean-ups after an interruption, which must not
// hide the message the user is about to read.
template <class Step>
void IfPossible(Step&& step) {
  try {
    step();
  } catch (const office::Rejected&) {
  }
}

}  // namespace

PassEnd SummationPass(panel::Ui& ui, const ExcelAttach& attach, const QLocale& locale) {
  std::optional<PassExcel> excel;
  SummarySetup setup;
  ox::RangeRef region;
  QStringList sources;
  try {
    excel.emplace(attach());
    if ((*excel)->Workbooks()->Count() > 1) {
      ui.ShowMessage(OtherWorkbooksOpenForSum());
      return PassEnd::OtherWorkbooksOpen;
    }
    excel->switchDisplayOff();
    setup = ReadSummarySetup(**excel);
    if (!QDir(setup.sourceFolder).exists()) {
      ui.ShowMessage(FolderMissing());
      excel->switchDisplayOn();
      return PassEnd::FolderMissing;
    }
    region = (*excel)->Selection();
    region->ClearContents();
    sources = SourceFileNames(setup.sourceFolder);
  } catch (const office::Rejected&) {
    ui.ShowMessage(NoWorkbookOpen());
    if (excel) excel->switchDisplayOn();
    return PassEnd::NoWorkbook;
  }

  const QString summaryName = setup.workbook->Name();
  int row = 0;
  int column = 0;
  Interruption at;
  try {
    const std::vector<ox::RangeRef> cells = region->EachCell();
    for (qsizetype i = 0; i < sources.size(); ++i) {
      const QString& name = sources[i];
      ui.SetProgress(static_cast<int>(i), static_cast<int>(sources.size()));
      ui.ProcessEvents();
      if (name == summaryName) {
        ui.ShowMessage(NameClash());
        excel->switchDisplayOn();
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
        ui.ShowMessage(TooFewWorksheets(setup.position));
        excel->switchDisplayOn();
        return PassEnd::TooFewWorksheets;
      }
      const ox::WorksheetRef sheet = source->Worksheets()->Item(setup.position);
      at.sheet = sheet;
      for (const ox::RangeRef& cell : cells) {
        row = Int16(cell->Row(), "Row");
        column = Int16(cell->Column(), "Column");
        const ox::RangeRef total = setup.sheet->Cells(row, column);
        const double s = ox::ValueToDouble(total->Value(), "Value", locale);
        const double v = ox::ValueToDouble(sheet->Cells(row, column)->Value(), "Value", locale);
        const double sum = v + s;
        if (!std::isfinite(sum)) {
          throw office::Rejected(ox::kOverflow, QStringLiteral("Value"),
                                 QStringLiteral("overflow: the sum is beyond a double"));
        }
        total->SetValue(sum);
      }
      source->Close(false);
      at = {};
    }
    ui.SetProgress(static_cast<int>(sources.size()), static_cast<int>(sources.size()));
  } catch (const office::Rejected&) {
    IfPossible([&] { region->ClearContents(); });
    QString text = Interrupted(row, column);
    if (!at.unopened.isEmpty()) text += QStringLiteral("\r\r") + at.unopened;
    ui.ShowMessage(text, InterruptedCaption());
    excel->switchDisplayOn();
    if (at.sheet) {
      // The user is to see the value that stopped the sum once the message is gone.
      IfPossible([&] { at.source->Activate(); });
      IfPossible([&] { at.sheet->Activate(); });
      IfPossible([&] { at.sheet->Cells(row, column)->Select(); });
    }
    return PassEnd::Interrupted;
  }
  excel->switchDisplayOn();
  return PassEnd::Completed;
}

}  // namespace summarize
