#include "panel/table_settings.h"

#include "panel/font_sizes.h"

namespace panel {

namespace {

TableWidthMode WidthMode(const QString& text) {
  if (text == kUnchanged) return TableWidthMode::Unchanged;
  if (text == u"调整到页面宽度") return TableWidthMode::FitToPage;
  if (text == kGivenWidth) return TableWidthMode::GivenWidth;
  return TableWidthMode::NoItem;
}

TitleRowAlignment TitleRow(const QString& text) {
  if (text == kUnchanged) return TitleRowAlignment::Unchanged;
  if (text == u"居中") return TitleRowAlignment::Centre;
  if (text == u"居中 黑体") return TitleRowAlignment::CentreBold;
  return TitleRowAlignment::NoItem;
}

TitleColumnAlignment TitleColumn(const QString& text) {
  if (text == kUnchanged) return TitleColumnAlignment::Unchanged;
  if (text == u"居左") return TitleColumnAlignment::Left;
  return TitleColumnAlignment::NoItem;
}

OtherCellsAlignment OtherCells(const QString& text) {
  if (text == kUnchanged) return OtherCellsAlignment::Unchanged;
  if (text == u"居中") return OtherCellsAlignment::Centre;
  if (text == u"居右") return OtherCellsAlignment::Right;
  if (text == u"数字居右,其他居中") return OtherCellsAlignment::NumbersRightElseCentre;
  return OtherCellsAlignment::NoItem;
}

}  // namespace

SettingsRead<TablePassSettings> ReadTablePassSettings(const Panel& panel) {
  const QStringView untouched = u"表格未作任何改动。";
  TablePassSettings s;
  // The first list that holds no number names the problem; the others are read all the same.
  QString problem;
  s.rowHeightCm = ReadNumericList(panel, "Combo8", u"行高", untouched, problem);
  s.lineSpacingLines = ReadNumericList(panel, "Combo1", u"行距", untouched, problem);
  s.cellRightMarginCm = ReadNumericList(panel, "Combo5", u"单元格右边距", untouched, problem);
  if (!problem.isEmpty()) return {std::nullopt, problem};

  s.widthMode = WidthMode(panel.Text("Combo7"));
  s.widthCm = panel.Number("Combo13");
  s.leftIndentCm = panel.Number("Combo6");
  s.textFont = panel.ChosenItem("Combo2");
  s.digitFont = panel.ChosenItem("Combo12");
  if (const auto size = panel.ChosenItem("Combo3")) s.fontSizePoints = ChineseFontSizePoints(*size);
  s.titleRow = TitleRow(panel.Text("Combo9"));
  s.titleColumn = TitleColumn(panel.Text("Combo10"));
  s.otherCells = OtherCells(panel.Text("Combo11"));
  s.repeatTitleRow = panel.IsTicked("Check2");
  s.includeSpecialTables = panel.IsTicked("Check3");
  s.thousandsSeparators = panel.IsTicked("Check4");
  s.removeBlanks = panel.IsTicked("Check5");
  s.centreTotalCell = panel.IsTicked("Check6");
  s.borders = panel.borders();
  s.numberLocale = panel.locale();
  return {s, {}};
}

}  // namespace panel
