// Real workbooks changed through the Excel surface (values written over constants, formulas and
// empty cells, a sheet added after the last, cell formats copied from another workbook) and
// saved: openpyxl finds the changes and every other cell, style, merge, width and sheet as it
// was; LibreOffice opens the result and shows the changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "corpus_files.h"
#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "readers.h"
#include "temp_dir.h"

using namespace office::excel;
using namespace testing_support;

namespace {

// argv: original, saved, LibreOffice's .xls of each (or ""), expected changes as JSON. openpyxl
// compares everything it can read (it cannot read Strict files); xlrd compares LibreOffice's
// view of both files, so that Strict files are checked too. Prints "ok" or the differences.
const char* const kCompareScript = R"PY(
import sys, json, datetime, openpyxl, xlrd
original, saved, lo_original, lo_saved, plan = sys.argv[1:5] + [json.loads(sys.argv[5])]
changed = {(c['sheet'], c['ref']) for c in plan['changes']}
problems = []
def style(c):
    f, a, b, fill = c.font, c.alignment, c.border, c.fill
    return (c.number_format, f.name, f.sz, f.b, f.i, f.u, f.strike, f.vertAlign,
            f.color.rgb if f.color is not None else None,
            a.horizontal, a.vertical, a.wrap_text, a.text_rotation, a.indent, a.shrink_to_fit,
            b.left.style, b.right.style, b.top.style, b.bottom.style,
            fill.fill_type, fill.fgColor.rgb if fill.fgColor is not None else None)
a = openpyxl.load_workbook(original)
b = openpyxl.load_workbook(saved)
formulas = set()
if a.sheetnames:
    if b.sheetnames != a.sheetnames + [plan['added']]:
        problems.append('sheets %r -> %r' % (a.sheetnames, b.sheetnames))
    for ws in a.worksheets:
        other = b[ws.title]
        if ws.sheet_state != other.sheet_state: problems.append(ws.title + ' state')
        if sorted(map(str, ws.merged_cells.ranges)) != sorted(map(str, other.merged_cells.ranges)):
            problems.append(ws.title + ' merges')
        for key, dim in ws.column_dimensions.items():
            if other.column_dimensions[key].width != dim.width: problems.append(ws.title + ' width ' + key)
        for rc in sorted(set(ws._cells) | set(other._cells)):
            x, y = ws.cell(*rc), other.cell(*rc)
            if x.data_type == 'f': formulas.add((ws.title, x.coordinate))
            if (ws.title, x.coordinate) in changed: continue
            if x.value != y.value: problems.append('%s!%s %r -> %r' % (ws.title, x.coordinate, x.value, y.value))
            elif style(x) != style(y): problems.append('%s!%s %r -> %r' % (ws.title, x.coordinate, style(x), style(y)))
        if len(problems) > 20: break
    for c in plan['changes']:
        got = b[c['sheet']][c['ref']].value
        if hasattr(got, 'isoformat'): got = got.isoformat()
        if got != c['value']: problems.append('openpyxl: %s!%s = %r, not %r' % (c['sheet'], c['ref'], got, c['value']))
    target = b[plan['added']][plan['formatted']]
    f, al, bd = target.font, target.alignment, target.border
    got = (target.number_format, f.name, f.sz, f.b, f.i, f.u, f.strike, f.vertAlign, al.horizontal,
           al.vertical, al.wrap_text, al.text_rotation, al.indent, al.shrink_to_fit, al.readingOrder,
           bd.left.style, bd.top.style, bd.right.style, bd.bottom.style)
    if list(got) != plan['format']: problems.append('copied format %r' % (got,))
if not lo_original or not lo_saved:
    problems.append('LibreOffice could not convert the files')
else:
    x, y = xlrd.open_workbook(lo_original), xlrd.open_workbook(lo_saved)
    if y.sheet_names() != x.sheet_names() + [plan['added']]:
        problems.append('LibreOffice sheets %r -> %r' % (x.sheet_names(), y.sheet_names()))
    def value(book, sh, r, c):
        cell = sh.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_DATE:
            return datetime.datetime(*xlrd.xldate_as_tuple(cell.value, book.datemode)).isoformat()
        return cell.value
    for sx in x.sheets():
        sy = y.sheet_by_name(sx.name)
        for r in range(max(sx.nrows, sy.nrows)):
            for c in range(max(sx.ncols, sy.ncols)):
                ref = (sx.name, xlrd.cellname(r, c))
                if ref in changed or ref in formulas: continue
                vx = value(x, sx, r, c) if r < sx.nrows and c < sx.ncols else ''
                vy = value(y, sy, r, c) if r < sy.nrows and c < sy.ncols else ''
                if vx != vy: problems.append('LibreOffice: %s!%s %r -> %r' % (ref + (vx, vy)))
    for ch in plan['changes']:
        sh = y.sheet_by_name(ch['sheet'])
        r, c = [k - 1 for k in openpyxl.utils.cell.coordinate_to_tuple(ch['ref'])]
        got = value(y, sh, r, c)
        if got != ch['value']: problems.append('LibreOffice: %s!%s = %r, not %r' % (ch['sheet'], ch['ref'], got, ch['value']))
print('ok' if not problems else '\n'.join(problems[:20]))
)PY";

// The format every copy in these tests carries, built once through the surface's setters.
void formatSource(const RangeRef& cell) {
  cell->SetValue(1234.5);
  cell->SetNumberFormatLocal(QStringLiteral("#,##0.00_ "));
  cell->SetHorizontalAlignment(xlHAlignCenter);
  cell->SetVerticalAlignment(xlVAlignTop);
  cell->SetWrapText(true);
  cell->SetOrientation(45);
  cell->SetIndentLevel(2);
  cell->SetShrinkToFit(true);
  cell->SetReadingOrder(xlRTL);
  const FontRef font = cell->Font();
  font->SetName(QStringLiteral("黑体"));
  font->SetFontStyle(QStringLiteral("加粗 倾斜"));
  font->SetSize(14);
  font->SetStrikethrough(true);
  font->SetSuperscript(true);
  font->SetUnderline(xlUnderlineStyleDouble);
  cell->Borders()->SetLineStyle(xlDash);
}

const QJsonArray kExpectedFormat = {
    "#,##0.00_ ", "黑体", 14, true, true, "double", true,     "superscript", "center", "top",
    true,         45,     2,  true, 2,    "dashed", "dashed", "dashed",      "dashed"};

// Copies the twenty-one cell-format members one at a time, in the working paper's order.
void copyFormat(const RangeRef& from, const RangeRef& to) {
  to->SetNumberFormatLocal(from->NumberFormatLocal());
  to->SetHorizontalAlignment(from->HorizontalAlignment());
  to->SetVerticalAlignment(from->VerticalAlignment());
  to->SetWrapText(from->WrapText());
  to->SetOrientation(from->Orientation());
  to->SetAddIndent(from->AddIndent());
  to->SetIndentLevel(from->IndentLevel());
  to->SetShrinkToFit(from->ShrinkToFit());
  to->SetReadingOrder(from->ReadingOrder());
  const FontRef a = from->Font();
  const FontRef b = to->Font();
  b->SetName(a->Name());
  b->SetFontStyle(a->FontStyle());
  b->SetSize(a->Size());
  b->SetStrikethrough(a->Strikethrough());
  b->SetSuperscript(a->Superscript());
  b->SetSubscript(a->Subscript());
  b->SetOutlineFont(a->OutlineFont());
  b->SetShadow(a->Shadow());
  b->SetUnderline(a->Underline());
  b->SetTintAndShade(a->TintAndShade());
  b->SetThemeFont(a->ThemeFont());
  to->Borders()->SetLineStyle(from->Borders()->LineStyle());
}

QJsonObject change(const WorksheetRef& sheet, const RangeRef& cell, const QJsonValue& value) {
  return {{"sheet", sheet->Name()}, {"ref", cell->Address(false, false)}, {"value", value}};
}

// Reading a workbook through the surface changes nothing: saved again, every part is the same
// bytes as before.
TEST(UnchangedSave, KeepsEveryPartByteForByte) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  int n = 0;
  for (const char* file : {"xlsx/easypoi/manyfe.xlsx", "xlsx/poi/SampleSS.strict.xlsx",
                           "xlsx/sheetjs/BlankSheetTypes.xlsm", "xlsx/calamine/has_x000D_.xlsx"}) {
    const QString original = corpus(QString::fromLatin1(file));
    const WorkbookRef book = excel->Workbooks()->Open(original);
    for (int i = 1; i <= book->Worksheets()->Count(); ++i) {
      const WorksheetRef sheet = book->Worksheets()->Item(i);
      const RangeRef used = sheet->UsedRange();
      if (used->Count() > 100000) continue;
      for (const RangeRef& cell : used->EachCell()) {
        cell->Value();
        cell->Text();
        cell->NumberFormatLocal();
        cell->Font()->Name();
        cell->Borders()->LineStyle();
      }
    }
    const QString saved =
        tmp.path(QStringLiteral("copy%1.").arg(++n) + QFileInfo(original).suffix());
    book->SaveAs(saved);
    book->Close(false);
    const char* const compare = R"PY(
import sys, zipfile
a, b = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2])
names = [i.filename for i in a.infolist() if not i.filename.endswith('/')]
diff = [n for n in names if a.read(n) != b.read(n)]
print('ok' if not diff and len(names) == len(b.namelist()) else 'changed: %r' % diff)
)PY";
    const ProcessResult r = runPython(QString::fromUtf8(compare), {original, saved});
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("ok")) << file << r.err.toStdString();
  }
}

struct Case {
  QString file;
  QString alsoOverwrite;  // a cell written over besides the first constant and formula
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.file.toStdString();
}

class EditRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(EditRoundTrip, ChangesArriveAndEverythingElseStays) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  const QString original = corpus(GetParam().file);
  const ApplicationRef excel = excel::EmbeddedExcel::create();
  excel->SetDisplayAlerts(false);

  const WorkbookRef source = excel->Workbooks()->Add();
  formatSource(source->Sheets()->Item(1)->Range(QStringLiteral("C3")));

  const WorkbookRef book = excel->Workbooks()->Open(original);
  const WorksheetRef sheet = book->Worksheets()->Item(1);
  const RangeRef used = sheet->UsedRange();
  QJsonArray changes;
  RangeRef constant;
  if (office::SkipRejected([&] { constant = used->SpecialCells(xlCellTypeConstants); })) {
    const RangeRef cell = constant->EachCell().front();
    cell->SetValue(12345.678);
    changes.append(change(sheet, cell, 12345.678));
  }
  RangeRef formulas;
  if (office::SkipRejected([&] { formulas = used->SpecialCells(xlCellTypeFormulas); })) {
    const RangeRef cell = formulas->EachCell().front();
    cell->SetValue(QStringLiteral("替换公式"));
    changes.append(change(sheet, cell, QStringLiteral("替换公式")));
  }
  if (!GetParam().alsoOverwrite.isEmpty()) {
    const RangeRef cell = sheet->Range(GetParam().alsoOverwrite);
    cell->SetValue(-1);
    changes.append(change(sheet, cell, -1));
  }
  const int below = used->Row() + static_cast<int>(used->Rows()->Count()) + 1;
  const RangeRef empty = sheet->Cells(below, 2);
  empty->SetValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0), QTimeZone::utc()));
  changes.append(change(sheet, empty, QStringLiteral("2024-03-01T00:00:00")));

  const SheetsRef sheets = book->Sheets();
  const WorksheetRef added = sheets->Add(sheets->Item(sheets->Count()));
  added->Range(QStringLiteral("A1"))->SetValue(QStringLiteral("汇总底稿"));
  added->Range(QStringLiteral("B2"))
      ->SetValue(source->Sheets()->Item(1)->Range(QStringLiteral("C3"))->Value());
  copyFormat(source->Sheets()->Item(1)->Range(QStringLiteral("C3")),
             added->Range(QStringLiteral("B2")));
  changes.append(change(added, added->Range(QStringLiteral("A1")), QStringLiteral("汇总底稿")));
  changes.append(change(added, added->Range(QStringLiteral("B2")), 1234.5));

  const QString saved = tmp.path(QStringLiteral("saved.") + QFileInfo(original).suffix());
  book->SaveAs(saved);
  const QString out = tmp.path(QStringLiteral("lo"));
  QDir().mkpath(out);
  QFile::copy(original, tmp.path(QStringLiteral("original.") + QFileInfo(original).suffix()));
  const QString loOriginal =
      libreOfficeConvert(tmp.path(QStringLiteral("original.") + QFileInfo(original).suffix()),
                         QStringLiteral("xls"), out);
  const QString loSaved = libreOfficeConvert(saved, QStringLiteral("xls"), out);

  const QJsonObject plan{{"changes", changes},
                         {"added", added->Name()},
                         {"formatted", "B2"},
                         {"format", kExpectedFormat}};
  const ProcessResult r =
      runPython(QString::fromUtf8(kCompareScript),
                {original, saved, loOriginal, loSaved,
                 QString::fromUtf8(QJsonDocument(plan).toJson(QJsonDocument::Compact))});
  EXPECT_EQ(r.out.trimmed(), QStringLiteral("ok")) << r.err.toStdString();
}

// The shared formula of Test_Issue_11773 starts at E3: writing over it hands the formula on.
INSTANTIATE_TEST_SUITE_P(
    Corpus, EditRoundTrip,
    testing::Values(Case{QStringLiteral("xlsx/easypoi/manyfe.xlsx"), {}},
                    Case{QStringLiteral("xlsx/exceldatareader/Test_Issue_11773_Exponential.xlsx"),
                         QStringLiteral("E3")},
                    Case{QStringLiteral("xlsx/poi/stress020.xlsx"), {}},
                    Case{QStringLiteral("xlsx/poi/SampleSS.strict.xlsx"), {}},
                    Case{QStringLiteral("xlsx/sheetjs/BlankSheetTypes.xlsm"), {}}),
    [](const testing::TestParamInfo<Case>& param) {
      std::string name = QFileInfo(param.param.file).completeBaseName().toStdString();
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
