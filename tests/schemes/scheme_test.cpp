// Saving and loading the table scheme: the workbook as openpyxl reads it, and the panel after a
// load.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "excel/embedded_excel.h"
#include "panel/panel.h"
#include "readers.h"
#include "recording_ui.h"
#include "schemes/scheme_io.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

// Column A to C of rows 1 to 34 of the first sheet as openpyxl reads them: {"B11": 1, ...}, with
// numbers as numbers and texts as texts.
QJsonObject ReadCells(const QString& file) {
  const ProcessResult r = runPython(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in ws.iter_rows(min_row=1, max_row=40, max_col=4):
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = c.value
print(json.dumps(cells, ensure_ascii=False))
)PY"),
                                    {file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Writes cells into the first sheet with openpyxl, as a person editing the file would.
void EditCells(const QString& file, const QJsonObject& cells) {
  const ProcessResult r = runPython(QStringLiteral(R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for k, v in json.loads(sys.argv[2]).items():
    wb.worksheets[0][k] = v
wb.save(sys.argv[1])
)PY"),
                                    {file, QString::fromUtf8(QJsonDocument(cells).toJson())});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
}

class SchemeTest : public testing::Test {
 protected:
  SchemeTest() { panel.Load(); }
  bool save() { return schemes::SaveScheme(ui, panel, excel::EmbeddedExcel::create, path); }
  bool load(panel::Panel& into) {
    return schemes::LoadScheme(ui, into, excel::EmbeddedExcel::create, path);
  }
  // Picks palette picture `picture` for `group`, as the picker does.
  void pick(panel::BorderGroup group, int picture) {
    panel.previews()[group] = picture;
    const panel::PalettePicture* p = panel::FindPalettePicture(picture);
    panel.borders()[group] = {p->lineStyle, p->lineWidth};
  }

  TempDir dir;
  QString path = dir.path(QStringLiteral("scheme.xlsx"));
  panel::Panel panel;
  RecordingUi ui;
};

TEST_F(SchemeTest, TheFirstSaveCreatesTheWorkbookAndSaysWhere) {
  pick(panel::BorderGroup::Inner, 10);  // dotted, 0.5 pt
  panel.SetText("Combo13", QStringLiteral("0.50"));
  panel.SetText("Combo12", QString());
  panel.SetValue("Check3", 1);
  ASSERT_TRUE(save());
  EXPECT_EQ(ui.messages,
            QStringList{QStringLiteral("排版方案已经保存在 ") + path + QStringLiteral("文件中")});

  const QJsonObject cells = ReadCells(path);
  const QJsonObject expected = QJsonDocument::fromJson(R"({
    "A1": "变量", "B1": "值", "C1": "说明",
    "A2": "Form4.Picture21.Picture", "C2": "上线边框图片",
    "A3": "Form4.Picture22.Picture", "C3": "左右边框图片",
    "A4": "Form4.Picture23.Picture", "B4": "Form4.Picture10.Picture", "C4": "内外边框图片",
    "A5": "LineStyle1", "C5": "上下边框线形", "A6": "LineStyle2", "C6": "左右线形",
    "A7": "LineStyle3", "B7": "wdLineStyleDot", "C7": "内外线形",
    "A8": "LineWidth1", "C8": "上下线宽", "A9": "LineWidth2", "C9": "左右线宽",
    "A10": "LineWidth3", "B10": "wdLineWidth050pt", "C10": "内外线宽",
    "A11": "check3", "B11": 1, "C11": "是否包括特殊表格",
    "A12": "combo8", "B12": "不变", "C12": "行高",
    "A13": "combo7", "B13": "调整到页面宽度", "C13": "表格宽度",
    "A14": "combo13", "B14": "0.50", "C14": "指定宽度等",
    "A15": "combo6", "B15": "左缩进", "C15": "指定的宽度值或缩进",
    "A20": "combo1", "B20": "不变", "C20": "行距",
    "A21": "combo2", "B21": "不变", "C21": "文字字体",
    "A22": "combo12", "C22": "数字字体",
    "A23": "check5", "B23": 1, "C23": "是否删除表格中的空格",
    "A24": "combo3", "B24": "不变", "C24": "字号",
    "A25": "combo4", "B25": "不变", "C25": "首先缩进",
    "A26": "combo5", "B26": "不变", "C26": "单元格右边距",
    "A27": "check4", "B27": 0, "C27": "数字加千分位",
    "A30": "combo9", "B30": "不变", "C30": "标题行 对齐方式",
    "A31": "combo10", "B31": "不变", "C31": "标题列",
    "A32": "combo11", "B32": "不变", "C32": "其他区域",
    "A33": "check2", "B33": 1, "C33": "跨页显示标题行",
    "A34": "ckeck6", "B34": 1, "C34": "首列末行为合计时居中"})")
                                   .object();
  EXPECT_EQ(cells, expected) << QJsonDocument(cells).toJson().toStdString();
}

TEST_F(SchemeTest, LaterSavesOverwriteTheValuesOnlyAndSayNothing) {
  pick(panel::BorderGroup::TopBottom, 5);
  ASSERT_TRUE(save());
  EditCells(path, QJsonObject{{"A12", "行高（厘米）"}, {"D5", "备注"}, {"B17", "自己的"}});
  ui.messages.clear();

  panel::Panel fresh;  // its boxes show their design pictures: the border rows stay
  fresh.Load();
  fresh.SetText("Combo8", QStringLiteral("0.8"));
  ASSERT_TRUE(schemes::SaveScheme(ui, fresh, excel::EmbeddedExcel::create, path));
  EXPECT_TRUE(ui.messages.isEmpty());
  const QJsonObject cells = ReadCells(path);
  EXPECT_EQ(cells["B12"], QJsonValue("0.8"));
  EXPECT_EQ(cells["A12"], QJsonValue("行高（厘米）"));
  EXPECT_EQ(cells["D5"], QJsonValue("备注"));
  EXPECT_EQ(cells["B17"], QJsonValue("自己的"));
  EXPECT_EQ(cells["B2"], QJsonValue("Form4.Picture5.Picture"));
  EXPECT_EQ(cells["B8"], QJsonValue("wdLineWidth100pt"));
}

TEST_F(SchemeTest, TheNoLinePictureWritesNoWidthForTheOuterGroupsAndKeepsTheInnerRow) {
  pick(panel::BorderGroup::Inner, 12);
  ASSERT_TRUE(save());
  for (panel::BorderGroup g :
       {panel::BorderGroup::TopBottom, panel::BorderGroup::LeftRight, panel::BorderGroup::Inner}) {
    pick(g, 24);
  }
  ASSERT_TRUE(save());
  const QJsonObject cells = ReadCells(path);
  for (const char* row : {"B2", "B3", "B4"}) {
    EXPECT_EQ(cells[row], QJsonValue("Form4.Picture24.Picture")) << row;
  }
  for (const char* row : {"B5", "B6", "B7"}) EXPECT_EQ(cells[row], QJsonValue("wdLineStyleNone"));
  EXPECT_FALSE(cells.contains("B8"));
  EXPECT_FALSE(cells.contains("B9"));
  EXPECT_EQ(cells["B10"], QJsonValue("wdLineWidth100pt"));  // from the first save
}

TEST_F(SchemeTest, ASaveThenALoadBringsEverySettingBack) {
  pick(panel::BorderGroup::TopBottom, 7);
  pick(panel::BorderGroup::LeftRight, 17);
  pick(panel::BorderGroup::Inner, 24);
  const char* lists[] = {"Combo8", "Combo7", "Combo13", "Combo6", "Combo1",  "Combo2", "Combo12",
                         "Combo3", "Combo4", "Combo5",  "Combo9", "Combo10", "Combo11"};
  int n = 0;
  for (const char* list : lists) panel.SetText(list, QStringLiteral("%1.50").arg(n++));
  panel.SetText("Combo2", QStringLiteral("楷体_GB2312"));
  panel.SetText("Combo9", QString());
  for (const char* box : {"Check3", "Check5", "Check4", "Check2", "Check6"})
    panel.SetValue(box, n++ % 3);
  ASSERT_TRUE(save());

  panel::Panel loaded;
  loaded.Load();
  ASSERT_TRUE(load(loaded));
  for (const char* list : lists) EXPECT_EQ(loaded.Text(list), panel.Text(list)) << list;
  for (const char* box : {"Check3", "Check5", "Check4", "Check2", "Check6"}) {
    EXPECT_EQ(loaded.Value(box), panel.Value(box)) << box;
  }
  EXPECT_EQ(loaded.previews().Picture21, 7);
  EXPECT_EQ(loaded.previews().Picture22, 17);
  EXPECT_EQ(loaded.previews().Picture23, 24);
  EXPECT_EQ(loaded.borders().TopBottomChoice, panel.borders().TopBottomChoice);
  EXPECT_EQ(loaded.borders().LeftRightChoice, panel.borders().LeftRightChoice);
  // No line keeps the width the group had; the style says no line.
  EXPECT_EQ(loaded.borders().InnerChoice, (panel::BorderChoice{"0", "8"}));
}

TEST_F(SchemeTest, LoadingReadsOnlyThePictureRowsAndColumnB) {
  ASSERT_TRUE(save());
  EditCells(path, QJsonObject{{"B2", "form4.picture5.picture"},
                              {"B3", "Form4.Picture24.Picture"},
                              {"B4", "Form4.Picture24.Picture"},
                              {"B7", "wdLineStyleDouble"},
                              {"B11", QJsonValue()},
                              {"B12", QJsonValue()},
                              {"B13", "随便写的"},
                              {"B14", 0.5}});
  panel::Panel loaded;
  loaded.Load();
  loaded.borders().LeftRightChoice = {"2", "12"};
  loaded.SetValue("Check3", 1);
  const QByteArray before = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_TRUE(load(loaded));
  EXPECT_FALSE(loaded.previews().Picture21.has_value());  // other letter case: no match
  EXPECT_EQ(loaded.borders().TopBottomChoice, (panel::BorderChoice{"1", "8"}));
  EXPECT_EQ(loaded.previews().Picture22, 24);
  EXPECT_EQ(loaded.borders().LeftRightChoice, (panel::BorderChoice{"", "12"}));
  EXPECT_EQ(loaded.borders().InnerChoice, (panel::BorderChoice{"0", "8"}));
  EXPECT_EQ(loaded.Value("Check3"), 0);  // an empty check box row unticks
  EXPECT_EQ(loaded.Text("Combo8"), QString());
  EXPECT_EQ(loaded.Text("Combo7"), QStringLiteral("随便写的"));
  EXPECT_EQ(loaded.Text("Combo13"), QStringLiteral("0.5"));
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);  // loading never saves
}

TEST_F(SchemeTest, NoSchemeOrADamagedOneLeavesThePanelAsItWas) {
  panel::Panel loaded;
  loaded.Load();
  loaded.SetText("Combo8", QStringLiteral("0.9"));
  EXPECT_FALSE(load(loaded));
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("未保存过方案")});

  panel.SetText("Combo8", QStringLiteral("0.7"));
  ASSERT_TRUE(save());
  EditCells(path, QJsonObject{{"B27", "是"}});
  ui.messages.clear();
  EXPECT_FALSE(load(loaded));
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("方案文件第27行的值不正确: 是")});
  EXPECT_EQ(loaded.Text("Combo8"), QStringLiteral("0.9"));

  EditCells(path, QJsonObject{{"B27", 5}});
  ui.messages.clear();
  EXPECT_FALSE(load(loaded));
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("方案文件第27行的值不正确: 5")});
}

TEST_F(SchemeTest, AFileThatCannotBeCreatedIsSaidSo) {
  path = dir.path(QStringLiteral("a-file/scheme.xlsx"));
  QFile blocker(dir.path(QStringLiteral("a-file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(save());
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("未能建立方案保存文件")});
}

}  // namespace

namespace {

// The usual scheme file is an Excel 97-2003 workbook: written twice (created, then opened and
// saved in place), read back by xlrd, opened by LibreOffice, and loaded back.
TEST_F(SchemeTest, AnXlsSchemeIsWrittenInItsOwnFormatAndReadBack) {
  path = dir.path(QStringLiteral("rozorazadaz.xls"));
  panel.SetText("Combo13", QStringLiteral("0.50"));
  panel.SetValue("Check4", 1);
  ASSERT_TRUE(save());
  panel.SetText("Combo8", QStringLiteral("0.8"));
  ASSERT_TRUE(save());

  const ProcessResult r = runPython(QStringLiteral(R"PY(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for row in (0, 11, 13, 26, 33):
    print('|'.join(repr(v) for v in s.row_values(row)[:3]))
)PY"),
                                    {path});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(
      r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
      (QStringList{"'变量'|'值'|'说明'", "'combo8'|'0.8'|'行高'", "'combo13'|'0.50'|'指定宽度等'",
                   "'check4'|1.0|'数字加千分位'", "'ckeck6'|1.0|'首列末行为合计时居中'"}));
  EXPECT_FALSE(libreOfficeConvert(path, QStringLiteral("csv"), dir.root()).isEmpty());

  panel::Panel loaded;
  loaded.Load();
  ASSERT_TRUE(load(loaded));
  EXPECT_EQ(loaded.Text("Combo13"), QStringLiteral("0.50"));
  EXPECT_EQ(loaded.Text("Combo8"), QStringLiteral("0.8"));
  EXPECT_EQ(loaded.Value("Check4"), 1);
}

}  // namespace
