#include "cli/table_options.h"

#include "cli/panel_options.h"
#include "panel/border_text.h"

namespace cli {

namespace {

// Every list of the first tab, with the panel's own texts as values.
const ListOption kLists[] = {
    {"row-height", "Combo8", ListValues::Number, "Minimum row height in cm (行高)"},
    {"width-mode", "Combo7", ListValues::Items, "Table width (表格宽度)"},
    {"width", "Combo13", ListValues::Number, "Table width in cm with --width-mode 指定宽度",
     "no width is set"},
    {"indent", "Combo6", ListValues::Number, "Left indent in cm with --width-mode 指定宽度",
     "the indent is left as it is"},
    {"line-spacing", "Combo1", ListValues::Number, "Line spacing in lines (行距)"},
    {"font", "Combo2", ListValues::Font, "Text font (文字字体)"},
    {"digit-font", "Combo12", ListValues::Font,
     "Font of digits and Latin letters, set after the text font (数字字体)"},
    {"size", "Combo3", ListValues::Items, "Font size (字号)"},
    {"right-margin", "Combo5", ListValues::Number,
     "Right cell padding in cm of the cells aligned right by --rest (单元格右边距)"},
    {"title-row", "Combo9", ListValues::Items,
     "Title row, one or two rows found by the program (标题行)"},
    {"title-column", "Combo10", ListValues::Items,
     "Title column, the first one or two columns (标题列)"},
    {"rest", "Combo11", ListValues::Items, "Cells outside the title row and column (其他区域)"},
};

struct CheckOption {
  const char* name;
  const char* control;
  bool ticks;  // true: the option ticks the box; false: it unticks it
  const char* help;
};

const CheckOption kChecks[] = {
    {"include-special", "Check3", true,
     "Also typeset tables without visible lines (包含特殊表格)."},
    {"thousands", "Check4", true,
     "Insert thousands separators in the whole document (数字加千分位符号)."},
    {"keep-blanks", "Check5", false,
     "Do not delete blanks in the tables (同时删除表格中的空格 unticked)."},
    {"no-repeat-title", "Check2", false,
     "Do not repeat the title row on every page (跨页显示标题行 unticked)."},
    {"no-center-total", "Check6", false, "Do not centre a 合计 cell in the bottom left corner."},
};

struct BorderOption {
  const char* name;
  panel::BorderGroup group;
};

const BorderOption kBorders[] = {{"top-bottom", panel::BorderGroup::TopBottom},
                                 {"left-right", panel::BorderGroup::LeftRight},
                                 {"inner", panel::BorderGroup::Inner}};

}  // namespace

void AddTableOptions(QCommandLineParser& parser, const panel::Panel& defaults) {
  AddListOptions(parser, defaults, kLists);
  for (const CheckOption& o : kChecks)
    parser.addOption({QLatin1String(o.name), QString::fromUtf8(o.help)});
  for (const BorderOption& o : kBorders) {
    parser.addOption(
        {QLatin1String(o.name),
         QStringLiteral("Border group line: none or STYLE:WIDTH, STYLE single|dot|double, "
                        "WIDTH 0.25 0.5 0.75 1 1.5 2.25 3 points (default single:1)."),
         QStringLiteral("LINE")});
  }
  AddLocaleOption(parser);
}

QString ApplyTableOptions(const QCommandLineParser& parser, panel::Panel& p) {
  if (const QString problem = ApplyListOptions(parser, kLists, p); !problem.isEmpty())
    return problem;
  for (const CheckOption& o : kChecks) {
    if (parser.isSet(QLatin1String(o.name))) p.SetValue(o.control, o.ticks ? 1 : 0);
  }
  for (const BorderOption& o : kBorders) {
    if (!parser.isSet(QLatin1String(o.name))) continue;
    const panel::BorderTextResult r =
        panel::ParseBorderText(o.group, parser.value(QLatin1String(o.name)));
    if (!r.ok()) return QStringLiteral("--%1: %2").arg(QLatin1String(o.name), r.error);
    panel::ChooseOption(p.borders(), p.previews(), r.option);
  }
  return {};
}

QStringList TableOptionsOf(const panel::Panel& settings) {
  QStringList options;
  for (const ListOption& o : kLists) {
    options << QStringLiteral("--%1=%2").arg(QLatin1String(o.name), settings.Text(o.control));
  }
  for (const CheckOption& o : kChecks) {
    if (settings.Value(o.control) == (o.ticks ? 1 : 0))
      options << QStringLiteral("--") + QLatin1String(o.name);
  }
  for (const BorderOption& o : kBorders) {
    const std::optional<int> shown = settings.previews()[o.group];
    const panel::PalettePicture* picture = shown ? panel::FindPalettePicture(*shown) : nullptr;
    if (picture) {
      options << QStringLiteral("--%1=%2").arg(QLatin1String(o.name), panel::BorderText(*picture));
    }
  }
  return options;
}

}  // namespace cli
