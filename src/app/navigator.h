// The program's windows and the ways between them. The navigator owns every window by its name
// ("Form650" the launcher, "Form4" the main panel, ...), creates it on first use, shows and hides
// it, and ends the program; it holds the panel's settings, the document session and the running
// operation. It is the operations' user interface (panel::Ui): their message boxes, progress
// bars and the hiding and showing of the panel go through it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "app/document_session.h"
#include "app/summary_session.h"
#include "panel/panel.h"
#include "panel/ui.h"

namespace app {

// The caption of message boxes that have none of their own.
inline const char16_t* const kProgramTitle = u"Tabulo工具";

// What the user answers when a document with unsaved changes is about to close.
enum class CloseAnswer { Save, Discard, Cancel };

// The places where the program waits for the user outside its own windows. The defaults are
// Qt's dialogs; tests put recorders in their place, since a modal dialog would wait for a user.
struct Hooks {
  // A message box with an OK button only.
  std::function<void(QWidget* parent, const QString& text, const QString& caption)> message;
  // A file to open; empty when the user cancelled.
  std::function<QString(QWidget* parent, const QString& caption, const QString& filter)> openFile;
  // A file to save to, starting at `suggested`; empty when the user cancelled.
  std::function<QString(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& suggested)>
      saveFile;
  // The question before closing a document with unsaved changes.
  std::function<CloseAnswer(QWidget* parent, const QString& name)> askClose;
  // Opens a file or web page with the desktop's program for it.
  std::function<bool(const QUrl& url)> openUrl;
  // Ends the event loop.
  std::function<void()> quit;
  // Whether the panel shows a preview of the document's pages (rendered by LibreOffice).
  bool preview = true;

  // Qt's dialogs, the desktop's programs and the application's event loop.
  static Hooks Defaults();
};

class Navigator : public QObject, public panel::Ui {
  Q_OBJECT
 public:
  explicit Navigator(Hooks hooks = Hooks::Defaults());
  ~Navigator() override;

  // The window `name` when it is loaded, else nullptr.
  QWidget* Window(const QString& name) const;
  // The window `name`, created (hidden) when it is not loaded yet.
  QWidget* Load(const QString& name);
  void Show(const QString& name);
  void Hide(const QString& name);
  bool IsShown(const QString& name) const;
  // Whether the program has ended.
  bool Ended() const { return ended_; }

  panel::Panel& settings() { return settings_; }
  DocumentSession& session() { return session_; }
  SummarySession& summary() { return summary_; }
  const Hooks& hooks() const { return hooks_; }
  // Whether an operation is running (further clicks are ignored until it ends).
  bool Busy() const { return busy_; }

  // Program start: the launcher alone.
  void Start();
  // The launcher's "Wrod文档排版": the panel is loaded hidden and the prompt shown.
  void StartWordTool();
  // The launcher's "Excel文件汇总": the summation toolbar instead of the launcher.
  void StartExcelTool();
  // The toolbar's close mark: back to the launcher.
  void ReturnToLauncher();
  void ShowAbout();
  void ShowTip();
  void ShowPicker();
  void OpenHelpPage();

  // The prompt's "打开要排版的word文件": a file dialog, then the file opened in the program's Word.
  void ChooseDocument();
  // The panel's timer: shows the panel once the Word holds a document.
  void PanelTimerTick();
  // Opens another document in place of the open one (asking about unsaved changes first).
  void OpenAnotherDocument();
  // Save and save as; false when nothing was written (cancelled or failed).
  bool SaveDocument();
  bool SaveDocumentAs();
  // Brings back the document as it was before the last operation that changed it.
  void UndoLastOperation();
  // Shows the document as it is now in the desktop's program for .docx files.
  void OpenInViewer();
  // Asks what to do with unsaved changes; false when the user chose to stay.
  bool MayCloseDocument();
  // Ends the program: every window goes, the event loop ends.
  void EndProgram();

  // The panel's "1": the one-table bar instead of the panel; its "返 回" goes back.
  void EnterOneTableMode();
  void LeaveOneTableMode();
  // The table pass on table `number` (1-based) of the document, as the one-table bar runs it.
  void RunOneTablePass(int number);

  // The panel's operations, one per button.
  void RunTablePass();
  void RunParagraphPass();
  void RunHeadingPass();
  void InsertContents();
  void RemoveEmptyRows();
  void UnlinkFields();
  void DeleteSectionBreaks();
  void ContinuePageNumbers();
  void RemoveHeaderLines();
  void RemoveFooterLines();
  void ConvertEmbeddedWorksheets();
  void SaveScheme();
  void LoadScheme();

  // The toolbar's summary workbook: chosen by the user, saved where the user says, shown in the
  // desktop's spreadsheet program. Choosing returns false when the user cancelled.
  bool ChooseSummaryWorkbook();
  bool SaveSummaryAs();
  // Asks before sums not saved yet are dropped: save them, drop them, or stay (false).
  bool MayCloseSummary();
  void OpenSummaryInSpreadsheet();
  // The toolbar's passes: "汇总" with the toolbar hidden meanwhile, and "记录".
  void RunSummation();
  void RunWorkingPaper();

  // Tells the windows that the settings changed outside their widgets (the picker's choice).
  void NotifySettingsChanged() { Q_EMIT settingsChanged(); }

  // panel::Ui
  void ShowMessage(const QString& text, const QString& caption = {}) override;
  void SetProgress(int value, int maximum) override;
  void ProcessEvents() override;
  void SetWindowVisible(const QString& form, bool visible) override;
  bool IsWindowVisible(const QString& form) const override;
  QString ChooseFileToOpen(const QString& caption, const QString& filter) override;

  // A window is being closed by its title bar: false keeps it open. Called by the windows.
  bool WindowClosing(const QString& name);
  // A window was closed by its title bar and unloads.
  void WindowClosed(const QString& name);

 Q_SIGNALS:
  // The document changed, was opened, saved or undone: titles and the preview follow.
  void documentChanged();
  // The border choices or other settings changed outside the panel's widgets.
  void settingsChanged();
  // The summary workbook was chosen, changed or saved.
  void summaryChanged();

 private:
  // Runs one operation on the document: kept for undo, errors shown, the preview refreshed.
  // `work` returns whether it emptied Word's undo list. `progress` names the progress bar the
  // operation moves ("" for none).
  void RunOnDocument(const std::function<bool()>& work, const QString& progress = {});
  // Shows an error that no operation handled, and hides a progress bar it left.
  void ShowError(const QString& description);
  QProgressBar* ProgressBar(const QString& name) const;
  QWidget* Create(const QString& name);
  QWidget* ActiveParent() const;

  Hooks hooks_;
  panel::Panel settings_;
  DocumentSession session_;
  SummarySession summary_;
  std::map<QString, QPointer<QWidget>> windows_;
  QPointer<QProgressBar> progress_;
  bool panelShownByTimer_ = false;
  bool busy_ = false;
  bool ended_ = false;
};

}  // namespace app
