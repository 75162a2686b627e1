// tabulo tables: the table pass with the settings of the panel's first tab; tabulo empty-rows.
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "cli/panel_options.h"
#include "cli/terminal_ui.h"
#include "office/rejected.h"
#include "panel/border_text.h"
#include "panel/panel.h"
#include "panel/table_settings.h"
#include "tables/empty_rows.h"
#include "tables/table_pass.h"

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
  parser.addOption({QStringLiteral("table"),
                    QStringLiteral("Typeset table N only, with the whole table selected first."),
                    QStringLiteral("N")});
  AddLocaleOption(parser);
}

// Puts the options into the panel; returns an error text, or an empty one.
QString ApplyOptions(const QCommandLineParser& parser, panel::Panel& p) {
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

}  // namespace

int RunTables(const QStringList& args, Streams io) {
  panel::Panel defaults;
  defaults.Load();
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("tables"),
      QStringLiteral("Typeset every table of each document with the table settings of the "
                     "panel (表格排版): borders, width, padding, fonts, alignment by region, "
                     "thousands separators. Values are the panel's own texts; 不变 leaves a "
                     "format unchanged. Prints the pass's message (完成) once the result is "
                     "saved."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  AddTableOptions(parser, defaults);
  int status = 0;
  if (!Parse(parser, QStringLiteral("tables"), args, io.out, io.err, status)) return status;
  panel::Panel settings;
  settings.Load();
  if (const QString problem = ApplyOptions(parser, settings); !problem.isEmpty()) {
    io.err << "tabulo tables: " << problem << "\n";
    return 2;
  }
  int tableNumber = 0;
  if (parser.isSet(QStringLiteral("table"))) {
    bool ok = false;
    tableNumber = parser.value(QStringLiteral("table")).toInt(&ok);
    if (!ok || tableNumber < 1) {
      io.err << "tabulo tables: --table takes a table number from 1\n";
      return 2;
    }
  }
  return ForEachDocument(
      QStringLiteral("tables"), parser, io,
      [&](office::word::Application& word, office::word::Document& doc, TerminalUi& ui) {
        // A list that holds no number is reported before the document changes.
        const panel::SettingsRead<panel::TablePassSettings> read =
            panel::ReadTablePassSettings(settings);
        if (!read.settings) {
          ui.ShowMessage(read.problem);
          return false;
        }
        tables::TablePassState state;
        tables::TableScope scope = tables::TableScope::WholeDocument;
        if (tableNumber > 0) {
          const office::word::TablesRef all = doc.Tables();
          if (tableNumber > all->Count()) {
            throw office::Rejected(office::RejectCode::NoSuchMember, QStringLiteral("--table"),
                                   QStringLiteral("the document has %1 tables, not %2")
                                       .arg(all->Count())
                                       .arg(tableNumber));
          }
          all->Item(tableNumber)->Select();
          scope = tables::TableScope::SelectedTable;
        }
        return tables::RunTablePass(*read.settings, scope, ui, word, state) ==
               tables::PassResult::Completed;
      });
}

int RunEmptyRows(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("empty-rows"),
      QStringLiteral("Delete the empty rows of every table (删除所有表格中的空行): rows from the "
                     "third down whose cells hold only spaces; rows with merged cells stay. "
                     "Prints 完成!共删除N行. once the result is saved."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  int status = 0;
  if (!Parse(parser, QStringLiteral("empty-rows"), args, io.out, io.err, status)) return status;
  return ForEachDocument(
      QStringLiteral("empty-rows"), parser, io,
      [&](office::word::Application& word, office::word::Document&, TerminalUi& ui) {
        tables::RemoveEmptyRows(ui, word);
        return true;
      });
}

}  // namespace cli
