#include "app/preview_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#ifdef TABULO_HAVE_QTPDF
#include <QPdfDocument>
#include <QPdfView>
#endif

namespace app {

PreviewPane::PreviewPane(bool enabled, QWidget* parent)
    : QStackedWidget(parent), enabled_(enabled) {
  setObjectName(QStringLiteral("Preview"));
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("PreviewMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  addWidget(message_);
#ifdef TABULO_HAVE_QTPDF
  auto* document = new QPdfDocument(this);
  auto* view = new QPdfView(this);
  view->setObjectName(QStringLiteral("PreviewPages"));
  view->setDocument(document);
  view->setPageMode(QPdfView::PageMode::MultiPage);
  view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  addWidget(view);
  pages_ = view;
  document_ = document;
#endif
  Clear();
}

PreviewPane::~PreviewPane() {
  if (process_) {
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(3000);
  }
}

QString PreviewPane::Renderer() {
  return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool PreviewPane::CanShowPages() {
#ifdef TABULO_HAVE_QTPDF
  return true;
#else
  return false;
#endif
}

void PreviewPane::Say(const QString& text) {
  message_->setText(text);
  setCurrentWidget(message_);
}

void PreviewPane::Clear() {
  Say(enabled_ ? QStringLiteral("打开文档后，这里显示它的页面。") : QString());
}

void PreviewPane::Show(const QString& docx) {
  if (!enabled_) return;
  if (!CanShowPages()) {
    Say(
        QStringLiteral("预览需要 Qt 的 PDF 模块：安装 qt6-pdf-dev（sudo apt install "
                       "qt6-pdf-dev）后重新编译本程序。"));
    Q_EMIT rendered();
    return;
  }
  const QString soffice = Renderer();
  if (soffice.isEmpty()) {
    Say(QStringLiteral("预览需要 LibreOffice：sudo apt install libreoffice-writer-nogui"));
    Q_EMIT rendered();
    return;
  }
  if (process_) {
    // One rendering at a time: the newest document waits for the running one to end.
    pending_ = docx;
    return;
  }
  if (currentWidget() == message_) Say(QStringLiteral("正在生成预览..."));
  const QString outDir = work_.filePath(QStringLiteral("pdf"));
  QDir().mkpath(outDir);
  const QString pdf =
      QDir(outDir).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
  QFile::remove(pdf);
  auto* process = new QProcess(this);
  process_ = process;
  // A profile of our own: a LibreOffice the user has open, or a second preview, does not clash.
  const QString profile = QUrl::fromLocalFile(work_.filePath(QStringLiteral("profile"))).toString();
  connect(process, &QProcess::finished, this, [this, process, pdf](int exitCode) {
    process->deleteLater();
    process_ = nullptr;
    Rendered(exitCode, pdf);
    if (!pending_.isEmpty()) {
      const QString next = pending_;
      pending_.clear();
      Show(next);
    }
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    process_ = nullptr;
    Say(QStringLiteral("无法启动 LibreOffice 生成预览。"));
    Q_EMIT rendered();
  });
  process->start(soffice, {QStringLiteral("-env:UserInstallation=") + profile,
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, docx});
}

void PreviewPane::Rendered(int exitCode, const QString& pdf) {
#ifdef TABULO_HAVE_QTPDF
  auto* document = static_cast<QPdfDocument*>(document_);
  if (exitCode == 0 && QFileInfo::exists(pdf)) {
    document->close();
    if (document->load(pdf) == QPdfDocument::Error::None) {
      setCurrentWidget(pages_);
      Q_EMIT rendered();
      return;
    }
  }
#else
  Q_UNUSED(pdf);
#endif
  Say(QStringLiteral("LibreOffice 未能生成预览（退出码 %1）。").arg(exitCode));
  Q_EMIT rendered();
}

}  // namespace app
