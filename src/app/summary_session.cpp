#include "app/summary_session.h"

#include <QFileInfo>

#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "office/rejected.h"

namespace app {

namespace ox = office::excel;

SummarySession::~SummarySession() {
  if (HasWorkbook()) excel::EmbeddedExcel::shutdown();
}

void SummarySession::Open(const QString& path) {
  const ox::ApplicationRef app = excel::EmbeddedExcel::start();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const int before = app->Workbooks()->Count();
  const ox::WorkbookRef book = app->Workbooks()->Open(absolute);
  // The passes want the summary workbook alone; the ones opened before go without saving.
  for (int i = before; i >= 1; --i) app->Workbooks()->Item(i)->Close(false);
  book->Activate();
  path_ = absolute;
}

QString SummarySession::Where() const {
  if (!HasWorkbook()) return {};
  try {
    const ox::ApplicationRef app = excel::EmbeddedExcel::running();
    const ox::WorkbookRef book = app->Workbooks()->Item(1);
    return QStringLiteral("%1：%2!%3")
        .arg(book->Name(), book->ActiveSheet()->Name(), app->Selection()->Address(false, false));
  } catch (const office::Rejected&) {
    return QFileInfo(path_).fileName();
  }
}

bool SummarySession::Modified() const {
  if (!HasWorkbook()) return false;
  try {
    return !excel::EmbeddedExcel::running()->Workbooks()->Item(1)->Saved();
  } catch (const office::Rejected&) {
    return false;
  }
}

void SummarySession::PrepareForPass() {
  if (!HasWorkbook()) return;
  const ox::ApplicationRef app = excel::EmbeddedExcel::running();
  for (int i = app->Workbooks()->Count(); i >= 2; --i) app->Workbooks()->Item(i)->Close(false);
  app->Workbooks()->Item(1)->Activate();
}

void SummarySession::SaveAs(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const ox::WorkbookRef book = excel::EmbeddedExcel::running()->Workbooks()->Item(1);
  if (absolute == path_) {
    book->Save();
  } else {
    book->SaveAs(absolute);
  }
  path_ = absolute;
}

void SummarySession::Close() {
  if (!HasWorkbook()) return;
  excel::EmbeddedExcel::shutdown();
  path_.clear();
}

}  // namespace app
