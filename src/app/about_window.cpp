#include "app/about_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

AboutWindow::AboutWindow(Navigator& navigator)
    : Form(navigator, QStringLiteral("Form630"),
           Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("关于本软件"));
  setFixedSize(420, 220);
  auto* layout = new QVBoxLayout(this);
  auto* title =
      new QLabel(QStringLiteral("Tabulo工具 %1").arg(QStringLiteral(TABULO_VERSION)), this);
  QFont font = title->font();
  font.setPointSizeF(14);
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  auto* text = new QLabel(
      QStringLiteral("一次性设置 Word 文档中所有表格和表外段落的格式，并把多个 Excel 工作簿中"
                     "同一区域的数据汇总到一个工作簿。\n\n文档和工作簿由程序自带的 Word 和 "
                     "Excel 引擎直接读写，无需安装 Office。"),
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* link = new QLabel(
      QStringLiteral("<a href=\"https://github.com/tabulo-project/tabulo\">项目主页</a>"), this);
  link->setOpenExternalLinks(true);
  layout->addWidget(link);
  layout->addStretch();
}

}  // namespace app
