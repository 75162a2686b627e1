#include "summarize/pass_setup.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

#include "office/excel_errors.h"
#include "summarize/source_folder.h"
#include "summarize/summation_messages.h"

namespace summarize {

namespace ox = office::excel;

void PassExcel::switchDisplayOff() {
  excel_->SetMaxChange(0);
  displayOff_ = true;
  excel_->SetScreenUpdating(false);
  excel_->SetShowWindowsInTaskbar(false);
  excel_->SetDisplayStatusBar(false);
}

void PassExcel::switchDisplayOn() {
  if (!displayOff_) return;
  displayOff_ = false;
  // Each setting on its own: one that Excel refuses must not keep the others off.
  office::SkipRejected([&] { excel_->SetScreenUpdating(true); });
  office::SkipRejected([&] { excel_->SetShowWindowsInTaskbar(true); });
  office::SkipRejected([&] { excel_->SetDisplayStatusBar(true); });
}

SummarySetup ReadSummarySetup(ox::Application& excel) {
  SummarySetup setup;
  setup.workbook = excel.Workbooks()->Item(1);
  setup.workbook->SetPrecisionAsDisplayed(false);
  setup.sheet = excel.ActiveSheet();
  const QString name = setup.sheet->Name();
  const ox::SheetsRef sheets = excel.Sheets();
  const int count = sheets->Count();
  for (int i = 1; i <= count; ++i) {
    if (sheets->Item(i)->Name() == name) {
      setup.position = Int16(i, "the sheet's position");
      break;
    }
  }
  setup.sourceFolder = SourceFolder(setup.workbook->Path());
  return setup;
}

std::optional<PassEnd> PrepareSummaryPass(panel::Ui& ui, const ExcelAttach& attach,
                                          const QString& otherWorkbooksOpen,
                                          std::optional<PassExcel>& excel, SummarySetup& setup) {
  excel.emplace(attach());
  if ((*excel)->Workbooks()->Count() > 1) {
    ui.ShowMessage(otherWorkbooksOpen);
    return PassEnd::OtherWorkbooksOpen;
  }
  excel->switchDisplayOff();
  setup = ReadSummarySetup(**excel);
  if (!QDir(setup.sourceFolder).exists()) {
    ui.ShowMessage(FolderMissing());
    return PassEnd::FolderMissing;
  }
  return std::nullopt;
}

int Int16(long long value, const char* what) {
  if (value > std::numeric_limits<qint16>::max() || value < std::numeric_limits<qint16>::min()) {
    throw office::Rejected(ox::kOverflow, QString::fromLatin1(what),
                           QStringLiteral("overflow: %1 is beyond 32767").arg(value));
  }
  return static_cast<int>(value);
}

}  // namespace summarize
