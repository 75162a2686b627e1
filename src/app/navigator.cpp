#include "app/navigator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/about_window.h"
#include "app/launcher_window.h"
#include "app/one_table_bar.h"
#include "app/panel_window.h"
#include "app/picker_window.h"
#include "app/prompt_window.h"
#include "app/summation_toolbar.h"
#include "app/tip_window.h"
#include "excel/embedded_excel.h"
#include "office/rejected.h"
#include "panel/paragraph_settings.h"
#include "panel/table_settings.h"
#include "paragraphs/contents_pass.h"
#include "paragraphs/heading_pass.h"
#include "paragraphs/paragraph_pass.h"
#include "schemes/scheme_file.h"
#include "schemes/scheme_io.h"
#include "summarize/summation_pass.h"
#include "tables/empty_rows.h"
#include "tables/table_pass.h"
#include "tools/embedded_worksheets.h"
#include "tools/header_rules.h"
#include "tools/open_document.h"
#include "tools/page_numbers.h"
#include "tools/section_breaks.h"
#include "tools/unlink_fields.h"

namespace app {

namespace {

const QString kDocxFilter = QStringLiteral("Word 文档 (*.docx)");
const QString kWorkbookFilter = QStringLiteral("Excel 工作簿 (*.xlsx *.xlsm *.xls)");

// The address of the help page for the Word typesetting tool.
const QUrl kHelpPage(QStringLiteral("https://github.com/tabulo-project/tabulo#the-windows"));

}  // namespace

Hooks Hooks::Defaults() {
  Hooks hooks;
  hooks.message = [](QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
  };
  hooks.openFile = [](QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  };
  hooks.saveFile = [](QWidget* parent, const QString& caption, const QString& filter,
                      const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
  };
  hooks.askClose = [](QWidget* parent, const QString& name) {
    const auto answer = QMessageBox::question(
        parent, QString::fromUtf16(kProgramTitle),
        QStringLiteral("是否将更改保存到 %1？").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return CloseAnswer::Save;
    if (answer == QMessageBox::Discard) return CloseAnswer::Discard;
    return CloseAnswer::Cancel;
  };
  hooks.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  hooks.quit = [] { QCoreApplication::exit(0); };
  return hooks;
}

Navigator::Navigator(Hooks hooks)
    : hooks_(std::move(hooks)), session_([this](const QString& caption, const QString& filter) {
        return ChooseFileToOpen(caption, filter);
      }) {
  settings_.Load();
}

Navigator::~Navigator() {
  for (auto& [name, window] : windows_) delete window.data();
}

QWidget* Navigator::Window(const QString& name) const {
  const auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* Navigator::Create(const QString& name) {
  if (name == QLatin1String("Form650")) return new LauncherWindow(*this);
  if (name == QLatin1String("Form5")) return new PromptWindow(*this);
  if (name == QLatin1String("Form4")) return new PanelWindow(*this);
  if (name == QLatin1String("Form3")) return new PickerWindow(*this);
  if (name == QLatin1String("Form1")) return new OneTableBar(*this);
  if (name == QLatin1String("Form6")) return new SummationToolbar(*this);
  if (name == QLatin1String("Form630")) return new AboutWindow(*this);
  if (name == QLatin1String("Form660")) return new TipWindow(*this);
  return nullptr;
}

QWidget* Navigator::Load(const QString& name) {
  if (QWidget* window = Window(name)) return window;
  QWidget* window = Create(name);
  if (window != nullptr) windows_[name] = window;
  return window;
}

void Navigator::Show(const QString& name) {
  if (ended_) return;
  QWidget* window = Load(name);
  if (window == nullptr) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void Navigator::Hide(const QString& name) {
  if (QWidget* window = Window(name)) window->hide();
}

bool Navigator::IsShown(const QString& name) const {
  const QWidget* window = Window(name);
  return window != nullptr && window->isVisible();
}

QWidget* Navigator::ActiveParent() const {
  for (const char* name : {"Form1", "Form4", "Form6", "Form5", "Form650"}) {
    if (QWidget* window = Window(QLatin1String(name)); window != nullptr && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

void Navigator::Start() {
  Show(QStringLiteral("Form650"));
}

void Navigator::StartWordTool() {
  Hide(QStringLiteral("Form650"));
  // Loading the panel: its size, the first tab, the settings at their start values. The Word it
  // works in is the program's own and already there; the prompt then asks for the document.
  const bool fresh = Window(QStringLiteral("Form4")) == nullptr;
  if (fresh) {
    settings_.Load();
    panelShownByTimer_ = false;
  }
  Load(QStringLiteral("Form4"));
  Show(QStringLiteral("Form5"));
}

void Navigator::StartExcelTool() {
  Show(QStringLiteral("Form6"));
  Hide(QStringLiteral("Form650"));
}

void Navigator::ReturnToLauncher() {
  Hide(QStringLiteral("Form6"));
  Show(QStringLiteral("Form650"));
}

void Navigator::ShowAbout() {
  Show(QStringLiteral("Form630"));
}

void Navigator::ShowTip() {
  Show(QStringLiteral("Form660"));
}

void Navigator::ShowPicker() {
  Show(QStringLiteral("Form3"));
}

void Navigator::OpenHelpPage() {
  hooks_.openUrl(kHelpPage);
}

QString Navigator::ChooseFileToOpen(const QString& caption, const QString& filter) {
  return hooks_.openFile(ActiveParent(), caption, filter);
}

void Navigator::ChooseDocument() {
  Hide(QStringLiteral("Form5"));
  // Word's own file-open dialog, as the panel's hidden 打开 button shows it.
  const int before = session_.DocumentCount();
  try {
    tools::OpenDocument(session_.word());
    session_.AdoptOpened(before);
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
  if (session_.DocumentCount() == 0) {
    // Word's dialog could be cancelled and a document opened later from Word's own window; the
    // program's Word has no window, so the prompt comes back instead of leaving nothing shown.
    Show(QStringLiteral("Form5"));
    return;
  }
  Q_EMIT documentChanged();
  // The panel's timer would show the panel within its interval; the dialog has just returned
  // with the document open, so it is shown now.
  PanelTimerTick();
}

void Navigator::PanelTimerTick() {
  // The timer watched a Word started beside the program, which the user could close: a failing
  // poll ended the program. The program's own Word cannot go away, so the timer only waits for
  // the first document and shows the panel then; a failure still ends the program.
  if (ended_) return;
  try {
    if (session_.DocumentCount() == 0) return;
    if (!panelShownByTimer_) {
      Show(QStringLiteral("Form4"));
      panelShownByTimer_ = true;
    }
  } catch (const office::Rejected&) {
    EndProgram();
  }
}

void Navigator::OpenAnotherDocument() {
  if (busy_ || !MayCloseDocument()) return;
  const QString path = hooks_.openFile(ActiveParent(), QStringLiteral("打开"), kDocxFilter);
  if (path.isEmpty()) return;
  try {
    session_.Open(path);
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
  Q_EMIT documentChanged();
}

bool Navigator::SaveDocument() {
  if (!session_.HasDocument()) return false;
  try {
    session_.Save();
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
    return false;
  }
  Q_EMIT documentChanged();
  return true;
}

bool Navigator::SaveDocumentAs() {
  if (!session_.HasDocument()) return false;
  QString path =
      hooks_.saveFile(ActiveParent(), QStringLiteral("另存为"), kDocxFilter, session_.FilePath());
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".docx");
  try {
    session_.SaveAs(path);
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
    return false;
  }
  Q_EMIT documentChanged();
  return true;
}

void Navigator::UndoLastOperation() {
  if (busy_ || !session_.CanUndo()) return;
  try {
    session_.Undo();
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
  Q_EMIT documentChanged();
}

void Navigator::OpenInViewer() {
  if (!session_.HasDocument()) return;
  try {
    // A copy of the document as it is now, under its own name: the desktop's program shows the
    // result at once, and the user's file changes only when the user saves.
    const QString copy = session_.WriteCopy(session_.DisplayName());
    if (!hooks_.openUrl(QUrl::fromLocalFile(copy))) {
      ShowMessage(QStringLiteral("没有找到打开 .docx 文件的程序。"));
    }
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
}

bool Navigator::MayCloseDocument() {
  if (!session_.HasDocument() || !session_.Modified()) return true;
  switch (hooks_.askClose(ActiveParent(), session_.DisplayName())) {
    case CloseAnswer::Save:
      return SaveDocument();
    case CloseAnswer::Discard:
      return true;
    case CloseAnswer::Cancel:
      break;
  }
  return false;
}

bool Navigator::MayCloseSummary() {
  if (!summary_.HasWorkbook() || !summary_.Modified()) return true;
  switch (hooks_.askClose(ActiveParent(), QFileInfo(summary_.FilePath()).fileName())) {
    case CloseAnswer::Save:
      return SaveSummaryAs();
    case CloseAnswer::Discard:
      return true;
    case CloseAnswer::Cancel:
      break;
  }
  return false;
}

void Navigator::EndProgram() {
  if (ended_) return;
  ended_ = true;
  for (auto& [name, window] : windows_) {
    if (window) {
      window->hide();
      window->deleteLater();
    }
  }
  windows_.clear();
  session_.Close();
  summary_.Close();
  hooks_.quit();
}

bool Navigator::WindowClosing(const QString& name) {
  if (busy_) return false;
  // Closing the panel, the one-table bar, the prompt or the launcher ends the program, and with it
  // the document and a summary not saved yet.
  if (name == QLatin1String("Form4") || name == QLatin1String("Form1")) {
    return MayCloseDocument() && MayCloseSummary();
  }
  if (name == QLatin1String("Form5") || name == QLatin1String("Form650")) return MayCloseSummary();
  return true;
}

void Navigator::WindowClosed(const QString& name) {
  windows_.erase(name);
  // Closing the panel or the one-table bar ends the program, and so does closing the prompt: the
  // panel waits for a document that only the prompt can open.
  if (name == QLatin1String("Form4") || name == QLatin1String("Form1") ||
      name == QLatin1String("Form5")) {
    EndProgram();
    return;
  }
  bool anyLoaded = false;
  for (const auto& [other, window] : windows_) anyLoaded = anyLoaded || !window.isNull();
  if (!anyLoaded) EndProgram();
}

void Navigator::EnterOneTableMode() {
  Hide(QStringLiteral("Form4"));
  Show(QStringLiteral("Form1"));
}

void Navigator::LeaveOneTableMode() {
  Hide(QStringLiteral("Form1"));
  Show(QStringLiteral("Form4"));
}

void Navigator::ShowError(const QString& description) {
  ShowMessage(description);
  // The operation stopped where it failed: the document keeps what was done (undo brings back
  // the state before it), and the panel comes back so that the user can go on.
  if (panelShownByTimer_ && !IsShown(QStringLiteral("Form1"))) Show(QStringLiteral("Form4"));
}

void Navigator::RunOnDocument(const std::function<bool()>& work, const QString& progress) {
  if (busy_ || ended_) return;
  busy_ = true;
  progress_ = ProgressBar(progress);
  bool completed = false;
  bool clearsUndo = false;
  try {
    session_.BeginOperation();
    clearsUndo = work();
    completed = true;
  } catch (const office::Rejected& error) {
    busy_ = false;
    ShowError(error.description());
  }
  busy_ = false;
  try {
    session_.EndOperation();
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
  // The passes that empty Word's undo list when they complete empty the program's list too.
  if (clearsUndo) session_.ClearUndo();
  // A pass that completes hides its bar; one that failed leaves it where it stopped.
  if (completed && progress_) progress_->hide();
  progress_ = nullptr;
  Q_EMIT documentChanged();
}

QProgressBar* Navigator::ProgressBar(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  QWidget* panel = Window(QStringLiteral("Form4"));
  return panel != nullptr ? panel->findChild<QProgressBar*>(name) : nullptr;
}

void Navigator::RunTablePass() {
  if (IsShown(QStringLiteral("Form1"))) {
    auto* bar = qobject_cast<OneTableBar*>(Window(QStringLiteral("Form1")));
    RunOneTablePass(bar != nullptr ? bar->ChosenTable() : 0);
    return;
  }
  const panel::SettingsRead<panel::TablePassSettings> read =
      panel::ReadTablePassSettings(settings_);
  if (!read.settings) {
    ShowMessage(read.problem);
    return;
  }
  RunOnDocument([&] {
    tables::TablePassState state;
    tables::RunTablePass(*read.settings, tables::TableScope::WholeDocument, *this, session_.word(),
                         state);
    return false;
  });
}

void Navigator::RunOneTablePass(int number) {
  const panel::SettingsRead<panel::TablePassSettings> read =
      panel::ReadTablePassSettings(settings_);
  if (!read.settings) {
    ShowMessage(read.problem);
    return;
  }
  RunOnDocument([&] {
    // The user chose the table in the bar's list; the pass works on the table holding the
    // selection, as it does on the table the user selected in Word.
    if (number > 0) session_.SelectTable(number);
    tables::TablePassState state;
    tables::RunTablePass(*read.settings, tables::TableScope::SelectedTable, *this, session_.word(),
                         state);
    return false;
  });
}

void Navigator::RunParagraphPass() {
  const panel::SettingsRead<panel::ParagraphPassSettings> read =
      panel::ReadParagraphPassSettings(settings_);
  if (!read.settings) {
    ShowMessage(read.problem);
    return;
  }
  RunOnDocument(
      [&] {
        return paragraphs::RunParagraphPass(*read.settings, *this, session_.word()) ==
               paragraphs::PassResult::Completed;
      },
      QStringLiteral("ProgressBar1"));
}

void Navigator::RunHeadingPass() {
  const panel::HeadingPassSettings settings = panel::ReadHeadingPassSettings(settings_);
  RunOnDocument(
      [&] {
        return paragraphs::RunHeadingPass(settings, *this, session_.word()) ==
               paragraphs::HeadingResult::Completed;
      },
      QStringLiteral("ProgressBar2"));
}

void Navigator::InsertContents() {
  RunOnDocument([&] {
    paragraphs::InsertTableOfContents(session_.word());
    return false;
  });
}

void Navigator::RemoveEmptyRows() {
  RunOnDocument([&] {
    tables::RemoveEmptyRows(*this, session_.word());
    return false;
  });
}

void Navigator::UnlinkFields() {
  RunOnDocument([&] {
    tools::UnlinkAllFields(*this, session_.word());
    return false;
  });
}

void Navigator::DeleteSectionBreaks() {
  RunOnDocument([&] {
    tools::DeleteSectionBreaks(session_.word());
    return false;
  });
}

void Navigator::ContinuePageNumbers() {
  RunOnDocument([&] {
    tools::ContinuePageNumbers(session_.word());
    return false;
  });
}

void Navigator::RemoveHeaderLines() {
  RunOnDocument([&] {
    tools::RemoveHeaderRules(session_.word());
    return false;
  });
}

void Navigator::RemoveFooterLines() {
  RunOnDocument([&] {
    tools::RemoveFooterRules(session_.word());
    return false;
  });
}

void Navigator::ConvertEmbeddedWorksheets() {
  RunOnDocument([&] {
    tools::ConvertEmbeddedWorksheets(*this, session_.word());
    return false;
  });
}

void Navigator::SaveScheme() {
  if (busy_) return;
  busy_ = true;
  schemes::SaveScheme(*this, settings_, excel::EmbeddedExcel::create, schemes::SchemePath());
  busy_ = false;
}

void Navigator::LoadScheme() {
  if (busy_) return;
  busy_ = true;
  const bool loaded =
      schemes::LoadScheme(*this, settings_, excel::EmbeddedExcel::create, schemes::SchemePath());
  busy_ = false;
  if (loaded) Q_EMIT settingsChanged();
}

bool Navigator::ChooseSummaryWorkbook() {
  if (busy_ || !MayCloseSummary()) return false;
  const QString path =
      hooks_.openFile(ActiveParent(), QStringLiteral("选择汇总工作簿"), kWorkbookFilter);
  if (path.isEmpty()) return false;
  try {
    summary_.Open(path);
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
    return false;
  }
  Q_EMIT summaryChanged();
  return true;
}

bool Navigator::SaveSummaryAs() {
  if (busy_ || !summary_.HasWorkbook()) return false;
  const QString suffix = QFileInfo(summary_.FilePath()).suffix();
  const QString path =
      hooks_.saveFile(ActiveParent(), QStringLiteral("保存汇总工作簿"),
                      QStringLiteral("Excel 工作簿 (*.%1)").arg(suffix), summary_.FilePath());
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
    // The workbook is written in the format it was read in; another extension would lie.
    ShowMessage(QStringLiteral("汇总工作簿须保存为 .%1 文件。").arg(suffix));
    return false;
  }
  try {
    summary_.SaveAs(path);
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
    return false;
  }
  Q_EMIT summaryChanged();
  return true;
}

void Navigator::OpenSummaryInSpreadsheet() {
  if (!summary_.HasWorkbook()) return;
  if (summary_.Modified() && !SaveSummaryAs()) return;
  if (!hooks_.openUrl(QUrl::fromLocalFile(summary_.FilePath()))) {
    ShowMessage(QStringLiteral("没有找到打开该工作簿的程序。"));
  }
}

void Navigator::RunSummation() {
  if (busy_) return;
  if (!summary_.HasWorkbook() && !ChooseSummaryWorkbook()) return;
  busy_ = true;
  Hide(QStringLiteral("Form6"));
  try {
    summary_.PrepareForPass();
    summarize::SummationPass(*this, [] { return excel::EmbeddedExcel::running(); });
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
  Show(QStringLiteral("Form6"));
  busy_ = false;
  Q_EMIT summaryChanged();
}

void Navigator::RunWorkingPaper() {
  if (busy_) return;
  if (!summary_.HasWorkbook() && !ChooseSummaryWorkbook()) return;
  busy_ = true;
  try {
    summary_.PrepareForPass();
    summarize::WorkingPaperPass(*this, [] { return excel::EmbeddedExcel::running(); });
  } catch (const office::Rejected& error) {
    ShowMessage(error.description());
  }
  busy_ = false;
  Q_EMIT summaryChanged();
}

void Navigator::ShowMessage(const QString& text, const QString& caption) {
  // Message texts break lines with single carriage returns, as Windows' message boxes do.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  hooks_.message(ActiveParent(), shown,
                 caption.isEmpty() ? QString::fromUtf16(kProgramTitle) : caption);
}

void Navigator::SetProgress(int value, int maximum) {
  if (!progress_) return;
  progress_->setMaximum(maximum);
  progress_->setValue(value);
  progress_->show();
}

void Navigator::ProcessEvents() {
  QCoreApplication::processEvents();
}

void Navigator::SetWindowVisible(const QString& form, bool visible) {
  if (visible) {
    Show(form);
  } else {
    Hide(form);
  }
}

bool Navigator::IsWindowVisible(const QString& form) const {
  return IsShown(form);
}

}  // namespace app
