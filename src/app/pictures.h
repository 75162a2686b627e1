// The program's pictures, drawn with QPainter: the palette's line pictures and the picker's
// columns, the border preview boxes' design picture, the launcher's background, the summation
// toolbar's strip, button face and close mark, and the tip on heading styles. Each function draws
// afresh; callers keep the pixmap they need.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace app {

// One line across a picture of `size`: Word's line style code ("1" single, "2" dotted, "7"
// double; "0" or empty draws nothing) and width code (eighths of a point), at 96 dots per inch.
QPixmap LinePicture(const QString& lineStyle, const QString& lineWidth, QSize size);
// Palette picture `number` (Picture1 to Picture24) at `size`; Picture24 is the empty no-line one.
QPixmap PalettePicture(int number, QSize size);
// What a border preview box shows before any picking: a small table grid, its design picture.
QPixmap PreviewDesignPicture(QSize size);
// The fixed picture beside "上下对齐": text centred between two rules.
QPixmap VerticalCentrePicture(QSize size);
// The launcher's background: a soft gradient with a sheet of ruled paper.
QPixmap LauncherBackground(QSize size);
// The summation toolbar's strip: plain blue with a lighter square holding a white × at its right.
QPixmap ToolbarStrip(QSize size);
// The summation button's face: blue with the characters 汇 总 in white.
QPixmap SumButtonFace(QSize size);
// The toolbar's close mark: a white × on light blue.
QPixmap CloseMark(QSize size);
// The icons of the scheme buttons: a disk (save) and an opening folder (load).
QPixmap SaveSchemeIcon(QSize size);
QPixmap LoadSchemeIcon(QSize size);
// The tip on changing Word's heading styles, drawn as a small annotated sketch.
QPixmap HeadingTipPicture(QSize size);

}  // namespace app
