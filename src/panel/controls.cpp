#include "panel/controls.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace panel {
namespace {

// One row as written below: UTF-8 texts, items in order. Kept apart from ControlInfo so that
// the table reads like the panel and is turned into QStrings once.
struct Row {
  const char* name;
  ControlKind kind;
  const char* caption;
  std::vector<const char*> items;
  const char* start;  // list: start text; check box / option button: "1" or "0"
  const char* tooltip = "";
  const char* optionGroup = "";
};

constexpr auto kList = ControlKind::List;
constexpr auto kCheck = ControlKind::CheckBox;
constexpr auto kOption = ControlKind::OptionButton;

// The region captions are shared by the check boxes of the "文字排版" tab and the heading-class
// option buttons of the "目录索引" tab.
constexpr const char* kRegion7 = "一、二、三、四、...      开始的标题或段落";
constexpr const char* kRegion8 = "（一）（二）（三）（四）.开始的标题或段落";
constexpr const char* kRegion9 = "1、2、3、4、...          开始的标题或段落";
constexpr const char* kRegion10 = "（1）（2）（3）（4）...  开始的标题或段落";
constexpr const char* kRegion11 = "第一章 第二章...         开始的标题或段落";
constexpr const char* kRegion12 = "第一节 第二节...         开始的标题或段落";

// Rows in the order the panel sets them when it loads. Combo13 and Combo6 keep their prompt
// texts, which are not numbers: the width fields show what to type instead of a value.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // "表格排版" tab.
      {"Combo1", kList, "行    距", {"不变", "1.0", "1.5"}, "不变"},
      {"Combo2", kList, "文字字体", {"不变", "宋体", "仿宋_GB2312"}, "不变"},
      {"Combo3", kList, "字    号", {"不变", "四号", "小四", "五号", "小五"}, "不变"},
      {"Combo4", kList, "首行缩进", {"不变", "0.5", "1.0"}, "不变"},
      {"Combo5",
       kList,
       "单元格右边距(厘米)",
       {"不变", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"},
       "不变",
       "想让表内数字右对齐但又要离开右框一定距离时可以在此设置。必须在下方的对齐方式中的其他区域"
       "中选定居右后设置才生效。只对标题行标题列这外的区域有效。"},
      {"Combo6",
       kList,
       "",
       {"0", "0.2", "0.4", "0.6", "0.8", "1.0"},
       "左缩进",
       "厘米 可以选择或直接输入数字"},
      {"Combo7", kList, "表格宽度", {"不变", "调整到页面宽度", "指定宽度"}, "调整到页面宽度"},
      {"Combo8",
       kList,
       "行    高",
       {"不变", "0.50", "0.55", "0.60", "0.65", "0.70", "0.75", "0.80", "0.85", "0.90", "0.95",
        "1.00", "1.05", "1.10"},
       "不变",
       "厘米  可以选择或直接输入"},
      {"Combo9",
       kList,
       "标 题 行",
       {"不变", "居中", "居中 黑体"},
       "不变",
       "有时标题行可能会是两行，程序自己判断。"},
      {"Combo10", kList, "标 题 列", {"不变", "居左"}, "不变", "最左边的一列或两列，由程序判断。"},
      {"Combo11",
       kList,
       "其他区域",
       {"不变", "居中", "居右", "数字居右,其他居中"},
       "不变",
       "标题行标题列之外的区域"},
      {"Combo12", kList, "数字字体", {"不变", "Times New Roman", "Arial Narrow"}, "不变"},
      {"Combo13",
       kList,
       "",
       {"8", "10", "12", "14", "16"},
       "指定宽度",
       "厘米 可以选择或直接输入数字 A4纸总宽21cm"},
      {"Check2", kCheck, " 跨页显示标题行", {}, "1"},
      {"Check3",
       kCheck,
       "  包含特殊表格（预览中看不到线条的表格）",
       {},
       "0",
       "指边框颜色为无色的表格,常用于固定文字位置，默认对这类表格不进行格式设置。"},
      {"Check5",
       kCheck,
       "  同时删除表格中的空格",
       {},
       "1",
       "复制的数据有时会含有大量空格可以选中本选项进行\n处理，仅对表格中标题行和标题列之外的区域"
       "有效。\n"},
      {"Check6", kCheck, " 首列末行为合计时居中", {}, "1"},
      // Check4 is not set by the load: it keeps its design state, unticked.
      {"Check4",
       kCheck,
       "数字加千分位符号",
       {},
       "0",
       "对表内表外数字都有效，所有带小数点的4位以上数字（不带小数点的数字无效）"},
      // "文字排版" tab.
      {"Combo19", kList, "行    距", {"不变", "1.0", "1.5"}, "不变"},
      {"Combo18", kList, "文字字体", {"不变", "宋体", "仿宋_GB2312"}, "不变"},
      {"Combo17", kList, "字    号", {"不变", "四号", "小四", "五号", "小五"}, "不变"},
      {"Combo16", kList, "首行缩进", {"不变", "1.0", "2.0"}, "不变"},
      {"Combo14", kList, "数字字体", {"不变", "Times New Roman", "Arial Narrow"}, "不变"},
      {"Combo15", kList, "段    前", {"不变", "0", "0.5"}, "不变"},
      {"Combo20", kList, "段    后", {"不变", "0", "0.5"}, "不变"},
      {"Combo21", kList, "黑    体", {"不变", "true", "false"}, "不变"},
      {"Check7", kCheck, kRegion7, {}, "0"},
      {"Check8", kCheck, kRegion8, {}, "0"},
      {"Check9", kCheck, kRegion9, {}, "0"},
      {"Check10", kCheck, kRegion10, {}, "0"},
      {"Check11", kCheck, kRegion11, {}, "0"},
      {"Check12", kCheck, kRegion12, {}, "0"},
      {"Check13", kCheck, "其他正文区域", {}, "0"},
      // Hidden on the panel and read by no operation; kept so that its state exists.
      {"Check15", kCheck, "  删除段前空格", {}, "0"},
      // "目录索引" tab: the heading level (Frame8) and the numbering class (Frame9). The load does
      // not touch them, so none is selected until the user picks one.
      {"Option4", kOption, "标题1", {}, "0", "", "Frame8"},
      {"Option5", kOption, "标题2", {}, "0", "", "Frame8"},
      {"Option6", kOption, "标题3", {}, "0", "", "Frame8"},
      {"Option13", kOption, "标题4", {}, "0", "", "Frame8"},
      {"Option7", kOption, kRegion7, {}, "0", "", "Frame9"},
      {"Option8", kOption, kRegion8, {}, "0", "", "Frame9"},
      {"Option9", kOption, kRegion9, {}, "0", "", "Frame9"},
      {"Option10", kOption, kRegion10, {}, "0", "", "Frame9"},
      {"Option11", kOption, kRegion11, {}, "0", "", "Frame9"},
      {"Option12", kOption, kRegion12, {}, "0", "", "Frame9"},
  };
  return rows;
}

ControlInfo ToInfo(const Row& row) {
  ControlInfo info;
  info.name = QString::fromLatin1(row.name);
  info.kind = row.kind;
  info.caption = QString::fromUtf8(row.caption);
  info.tooltip = QString::fromUtf8(row.tooltip);
  for (const char* item : row.items) info.items.append(QString::fromUtf8(item));
  if (row.kind == ControlKind::List) {
    info.startText = QString::fromUtf8(row.start);
  } else {
    info.startValue = QByteArrayView(row.start) == "1" ? 1 : 0;
  }
  info.optionGroup = QString::fromLatin1(row.optionGroup);
  return info;
}

const std::vector<ControlInfo>& Infos() {
  static const std::vector<ControlInfo> infos = [] {
    std::vector<ControlInfo> built;
    for (const Row& row : Rows()) built.push_back(ToInfo(row));
    return built;
  }();
  return infos;
}

}  // namespace

std::span<const ControlInfo> Controls() {
  return Infos();
}

const ControlInfo* FindControl(QAnyStringView name) {
  // Passes read their settings by name for every paragraph and cell, so the name is looked up in
  // a table rather than compared with every row. Names are short ASCII words.
  static const std::unordered_map<std::string, size_t> byName = [] {
    std::unordered_map<std::string, size_t> built;
    for (size_t i = 0; i < Infos().size(); ++i) built.emplace(Infos()[i].name.toStdString(), i);
    return built;
  }();
  std::string key;
  bool ascii = true;
  name.visit([&](auto view) {
    key.reserve(static_cast<size_t>(view.size()));
    for (auto c : view) {
      char16_t unit = 0;
      if constexpr (std::is_same_v<std::decay_t<decltype(c)>, QChar>) {
        unit = c.unicode();
      } else {
        unit = static_cast<unsigned char>(c);
      }
      ascii = ascii && unit < 0x80;
      key.push_back(static_cast<char>(unit));
    }
  });
  if (!ascii) return nullptr;
  const auto it = byName.find(key);
  return it == byName.end() ? nullptr : &Infos()[it->second];
}

int ControlIndex(QAnyStringView name) {
  const ControlInfo* info = FindControl(name);
  if (info == nullptr) {
    throw std::invalid_argument("the panel has no control named " + name.toString().toStdString());
  }
  return static_cast<int>(info - Infos().data());
}

}  // namespace panel
