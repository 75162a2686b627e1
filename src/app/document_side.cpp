#include "app/document_side.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "app/preview_pane.h"

namespace app {

namespace {

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

DocumentSide::DocumentSide(Navigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  setObjectName(QStringLiteral("DocumentSide"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("DocumentName"));
  name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(name_);
  auto* buttons = new QHBoxLayout;
  QPushButton* open = Button("OpenDocument", QStringLiteral("打开..."), this);
  save_ = Button("SaveDocument", QStringLiteral("保存"), this);
  QPushButton* saveAs = Button("SaveDocumentAs", QStringLiteral("另存为..."), this);
  undo_ = Button("UndoOperation", QStringLiteral("撤销"), this);
  undo_->setToolTip(QStringLiteral("撤销上一次排版操作"));
  QPushButton* view = Button("OpenInViewer", QStringLiteral("用其他程序查看"), this);
  view->setToolTip(
      QStringLiteral("在系统中打开 .docx 文件的程序（WPS、LibreOffice 或 Word）中查看当前结果"));
  for (QPushButton* button : {open, save_, saveAs, undo_, view}) buttons->addWidget(button);
  buttons->addStretch();
  layout->addLayout(buttons);
  preview_ = new PreviewPane(navigator.hooks().preview, this);
  layout->addWidget(preview_, 1);

  connect(open, &QPushButton::clicked, &navigator_, &Navigator::OpenAnotherDocument);
  connect(save_, &QPushButton::clicked, &navigator_, &Navigator::SaveDocument);
  connect(saveAs, &QPushButton::clicked, &navigator_, &Navigator::SaveDocumentAs);
  connect(undo_, &QPushButton::clicked, &navigator_, &Navigator::UndoLastOperation);
  connect(view, &QPushButton::clicked, &navigator_, &Navigator::OpenInViewer);
  connect(&navigator_, &Navigator::documentChanged, this, &DocumentSide::Update);
  Update();
}

void DocumentSide::Update() {
  DocumentSession& session = navigator_.session();
  if (!session.HasDocument()) {
    name_->setText(QStringLiteral("没有打开的文档"));
    save_->setEnabled(false);
    undo_->setEnabled(false);
    preview_->Clear();
    return;
  }
  name_->setText(session.Modified() ? session.DisplayName() + QStringLiteral("（未保存）")
                                    : session.DisplayName());
  name_->setToolTip(session.FilePath());
  save_->setEnabled(session.Modified());
  undo_->setEnabled(session.CanUndo());
  if (preview_->enabled()) {
    try {
      preview_->Show(session.WriteCopy(QStringLiteral("preview.docx")));
    } catch (const std::exception&) {
      preview_->Clear();
    }
  }
}

}  // namespace app
