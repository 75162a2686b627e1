#include "app/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "panel/borders.h"

namespace app {

namespace {

// Points to pixels at 96 dots per inch, never thinner than one pixel so a 1/4-point line shows.
double WidthPixels(const QString& lineWidth) {
  const double points = lineWidth.toDouble() / 8.0;
  return std::max(1.0, points * 96.0 / 72.0);
}

QPixmap Blank(QSize size, const QColor& fill) {
  QPixmap pixmap(size);
  pixmap.fill(fill);
  return pixmap;
}

void DrawCross(QPainter& painter, const QRectF& box, double pen) {
  painter.setPen(QPen(Qt::white, pen, Qt::SolidLine, Qt::RoundCap));
  const double inset = std::min(box.width(), box.height()) * 0.3;
  const QRectF x = box.adjusted(inset, inset, -inset, -inset);
  painter.drawLine(x.topLeft(), x.bottomRight());
  painter.drawLine(x.topRight(), x.bottomLeft());
}

}  // namespace

QPixmap LinePicture(const QString& lineStyle, const QString& lineWidth, QSize size) {
  QPixmap pixmap = Blank(size, Qt::white);
  if (lineStyle.isEmpty() || lineStyle == QLatin1String("0")) return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = WidthPixels(lineWidth);
  const double y = size.height() / 2.0;
  const double margin = 4;
  QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap);
  if (lineStyle == QLatin1String("2")) {
    // Word's dotted line: dots as long as the line is thick, one such gap between them.
    pen.setStyle(Qt::CustomDashLine);
    pen.setDashPattern({1.0, 1.5});
  }
  painter.setPen(pen);
  if (lineStyle == QLatin1String("7")) {
    // A double line: two strokes of the width with a gap of the same width.
    const double gap = std::max(2.0, width);
    painter.drawLine(QPointF(margin, y - gap / 2 - width / 2),
                     QPointF(size.width() - margin, y - gap / 2 - width / 2));
    painter.drawLine(QPointF(margin, y + gap / 2 + width / 2),
                     QPointF(size.width() - margin, y + gap / 2 + width / 2));
  } else {
    painter.drawLine(QPointF(margin, y), QPointF(size.width() - margin, y));
  }
  return pixmap;
}

QPixmap PalettePicture(int number, QSize size) {
  const panel::PalettePicture* picture = panel::FindPalettePicture(number);
  if (picture == nullptr || picture->isNoLine()) return Blank(size, Qt::white);
  return LinePicture(picture->lineStyle, picture->lineWidth, size);
}

QPixmap PreviewDesignPicture(QSize size) {
  QPixmap pixmap = Blank(size, Qt::white);
  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(96, 96, 96), 1));
  const QRect grid(3, 3, size.width() - 7, size.height() - 7);
  painter.drawRect(grid);
  for (int i = 1; i < 4; ++i) {
    const int x = grid.left() + grid.width() * i / 4;
    painter.drawLine(x, grid.top(), x, grid.bottom());
  }
  painter.drawLine(grid.left(), grid.center().y(), grid.right(), grid.center().y());
  return pixmap;
}

QPixmap VerticalCentrePicture(QSize size) {
  QPixmap pixmap = Blank(size, Qt::white);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(2, 2, size.width() - 3, 2);
  painter.drawLine(2, size.height() - 3, size.width() - 3, size.height() - 3);
  painter.setPen(QPen(QColor(0, 0, 192), 2));
  const int y = size.height() / 2;
  painter.drawLine(size.width() / 4, y, size.width() * 3 / 4, y);
  return pixmap;
}

QPixmap LauncherBackground(QSize size) {
  QPixmap pixmap(size);
  QPainter painter(&pixmap);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(233, 241, 252));
  sky.setColorAt(1, QColor(200, 218, 240));
  painter.fillRect(pixmap.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  // A ruled sheet and a small table in the lower right corner: what the program works on.
  const QRectF sheet(size.width() * 0.68, size.height() * 0.42, size.width() * 0.24,
                     size.height() * 0.46);
  painter.setPen(QPen(QColor(150, 170, 200), 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(sheet, 4, 4);
  painter.setPen(QPen(QColor(180, 195, 220), 1));
  for (int i = 1; i < 4; ++i) {
    const double y = sheet.top() + i * 10.0;
    painter.drawLine(QPointF(sheet.left() + 8, y), QPointF(sheet.right() - 8, y));
  }
  const QRectF table = sheet.adjusted(8, 44, -8, -8);
  painter.setPen(QPen(QColor(60, 90, 140), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(table);
  for (int i = 1; i < 3; ++i) {
    const double x = table.left() + table.width() * i / 3;
    painter.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
    const double y = table.top() + table.height() * i / 3;
    painter.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
  }
  return pixmap;
}

QPixmap ToolbarStrip(QSize size) {
  QPixmap pixmap = Blank(size, QColor(30, 90, 190));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF square(size.width() - 30, 0, 30, 26);
  painter.fillRect(square, QColor(110, 160, 230));
  DrawCross(painter, square, 2);
  return pixmap;
}

QPixmap SumButtonFace(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient face(0, 0, 0, size.height());
  face.setColorAt(0, QColor(70, 130, 225));
  face.setColorAt(1, QColor(20, 70, 170));
  painter.setBrush(face);
  painter.setPen(QPen(QColor(200, 220, 255), 1));
  painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  QFont font(QStringLiteral("微软雅黑"));
  font.setPixelSize(size.height() / 2);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("汇    总"));
  return pixmap;
}

QPixmap CloseMark(QSize size) {
  QPixmap pixmap = Blank(size, QColor(110, 160, 230));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawCross(painter, QRectF(pixmap.rect()), 2);
  return pixmap;
}

QPixmap SaveSchemeIcon(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF disk = QRectF(pixmap.rect()).adjusted(3, 3, -3, -3);
  painter.setPen(QPen(QColor(20, 50, 110), 1));
  painter.setBrush(QColor(60, 110, 190));
  painter.drawRoundedRect(disk, 2, 2);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(disk.left() + disk.width() * 0.2, disk.top(), disk.width() * 0.6,
                          disk.height() * 0.35));
  painter.setBrush(QColor(220, 230, 245));
  painter.drawRect(QRectF(disk.left() + disk.width() * 0.15, disk.top() + disk.height() * 0.55,
                          disk.width() * 0.7, disk.height() * 0.45));
  return pixmap;
}

QPixmap LoadSchemeIcon(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  const double h = size.height();
  painter.setPen(QPen(QColor(140, 100, 20), 1));
  painter.setBrush(QColor(240, 200, 90));
  QPainterPath back;
  back.moveTo(3, h - 4);
  back.lineTo(3, 5);
  back.lineTo(w * 0.4, 5);
  back.lineTo(w * 0.5, 8);
  back.lineTo(w - 4, 8);
  back.lineTo(w - 4, h - 4);
  back.closeSubpath();
  painter.drawPath(back);
  painter.setBrush(QColor(250, 225, 130));
  QPainterPath front;
  front.moveTo(3, h - 4);
  front.lineTo(w * 0.2, h * 0.45);
  front.lineTo(w - 1, h * 0.45);
  front.lineTo(w - 4, h - 4);
  front.closeSubpath();
  painter.drawPath(front);
  return pixmap;
}

QPixmap HeadingTipPicture(QSize size) {
  QPixmap pixmap = Blank(size, QColor(252, 252, 246));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  painter.setFont(font);
  // A style gallery with "标题 1" picked and its menu open.
  const QRect gallery(20, 20, size.width() - 40, 46);
  painter.setPen(QColor(160, 160, 160));
  painter.setBrush(Qt::white);
  painter.drawRect(gallery);
  const QStringList names = {QStringLiteral("正文"), QStringLiteral("标题 1"),
                             QStringLiteral("标题 2"), QStringLiteral("标题 3")};
  const int cell = gallery.width() / static_cast<int>(names.size());
  for (int i = 0; i < names.size(); ++i) {
    const QRect box(gallery.left() + i * cell, gallery.top(), cell, gallery.height());
    if (i == 1) painter.fillRect(box.adjusted(2, 2, -2, -2), QColor(255, 226, 150));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, names[i]);
  }
  const QRect menu(gallery.left() + cell + 20, gallery.bottom() + 6, 150, 52);
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(Qt::white);
  painter.drawRect(menu);
  painter.setPen(Qt::black);
  painter.drawText(menu.adjusted(8, 4, 0, -26), Qt::AlignVCenter,
                   QStringLiteral("更新 标题 1 以匹配所选内容"));
  painter.fillRect(menu.adjusted(2, 28, -2, -2), QColor(200, 220, 255));
  painter.drawText(menu.adjusted(8, 28, 0, 0), Qt::AlignVCenter, QStringLiteral("修改(M)..."));
  // The steps, in words.
  const QRect text(20, menu.bottom() + 16, size.width() - 40, size.height() - menu.bottom() - 24);
  painter.drawText(
      text, Qt::TextWordWrap,
      QStringLiteral("在文档中打开“开始”选项卡的“样式”，右键单击“标题 1”（或其他级别），"
                     "选择“修改...”，设置字体、字号、段前段后和行距后按“确定”。"
                     "以后设置为该级别的标题都使用修改后的样式。"));
  return pixmap;
}

}  // namespace app
