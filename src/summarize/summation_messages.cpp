#include "summarize/summation_messages.h"

namespace summarize {

namespace {

// Old message boxes break lines with carriage returns alone; the texts keep them.
const QString kBreak = QStringLiteral("\r\r");

}  // namespace

QString InterruptedCaption() {
  return QStringLiteral("计算中断");
}

QString OtherWorkbooksOpenForSum() {
  return QStringLiteral("只能打开一个excel文件，") + OtherWorkbooksOpenForPaper();
}

QString OtherWorkbooksOpenForPaper() {
  return QStringLiteral(
      "请关闭除当前工作簿以外的excel文件,如果只有当前工作簿,请点击菜单-窗口-取消隐藏,"
      "然后关闭个人宏工作簿,再重新开始.");
}

QString FolderMissing() {
  return QString(39, QLatin1Char(' ')) + QStringLiteral("未找到文件夹\"自动汇总\",") + kBreak +
         QStringLiteral(
             "请首先在本文件所在的文件夹内新建一个名为\"自动汇总\"的文件夹,"
             "然后把要汇总的文件放入该文件夹内,再重新运行宏.");
}

QString NameClash() {
  return QStringLiteral("汇总文件与被汇总文件名称重复，发生打开错误，请修改文件名后重新开始。");
}

QString TooFewWorksheets(int k) {
  return QStringLiteral(
             "当前汇总文件位置是在第%1个工作表，被汇总的文件中工作表少于%1个，发生对应错误！")
      .arg(k);
}

QString NoWorkbookOpen() {
  return QStringLiteral(
      "提示：没有找到打开的excel文件。要先完成前三步，并打开一个excel文件,"
      "选中要汇总的区域后再执行汇总操作。");
}

QString Interrupted(int row, int column) {
  return QStringLiteral("正在被汇总的文件的以下位置的数据格式可能不正确:  第%1行第%2列的数据.")
             .arg(row)
             .arg(column) +
         kBreak + QStringLiteral("按\"确定\"键打开该文件,并选中可能存在问题的区域,以便核对.") +
         kBreak + QStringLiteral("由于计算中断会造成结果不正确,请在核对后重新执行汇总.");
}

}  // namespace summarize
