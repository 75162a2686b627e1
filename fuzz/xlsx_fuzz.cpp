// libFuzzer target for the workbook reader: whatever the bytes, opening them as an .xlsx and
// reading every sheet, cell, format and displayed text must end in values or a refusal of the file,
// within bounded time and memory.
//
// An input that starts with "PK" is the whole file (seed with the .xlsx files of the shared
// corpus). Any other input is one XML part of an otherwise sound workbook, its first byte saying
// which, so that the mutations reach the parsers instead of the zip checksums.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "excel/book.h"
#include "excel/display.h"
#include "office/rejected.h"
#include "package/package.h"
#include "package/zip_io.h"
#include "package_templates.h"

namespace {

const char* const kWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
const char* const kWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>1234.5</v></c></row>"
    "</sheetData></worksheet>";
const char* const kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" "
    "formatCode=\"#,##0.00;[Red]-#,##0.00\"/></numFmts>"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
    "<borders count=\"1\"><border/></borders>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
    "applyNumberFormat=\"1\"/></cellXfs>"
    "</styleSheet>";
const char* const kStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" "
    "uniqueCount=\"1\">"
    "<si><t>合计</t></si></sst>";

QByteArray WorkbookWithPart(const uint8_t* data, size_t size) {
  std::vector<package::ZipEntry> entries = {
      {QStringLiteral("[Content_Types].xml"),
       ContentTypesXml(
           {{"/xl/workbook.xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"},
            {"/xl/worksheets/sheet1.xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"},
            {"/xl/styles.xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"},
            {"/xl/sharedStrings.xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"}})},
      {QStringLiteral("_rels/.rels"), PackageRelsXml("xl/workbook.xml")},
      {QStringLiteral("xl/workbook.xml"), kWorkbook},
      {QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRels},
      {QStringLiteral("xl/worksheets/sheet1.xml"), kSheet},
      {QStringLiteral("xl/styles.xml"), kStyles},
      {QStringLiteral("xl/sharedStrings.xml"), kStrings},
  };
  // Which part the input replaces: the workbook, the sheet, the styles or the strings.
  const size_t part = 2 + data[0] % 4;
  entries[part].bytes = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  return package::writeZip(entries, QStringLiteral("fuzz.xlsx"));
}

void ReadEverything(excel::Book& book) {
  const bool date1904 = book.date1904();
  book.activeSheet();
  for (int s = 0; s < book.sheetCount(); ++s) {
    book.sheetName(s);
    book.sheetVisibility(s);
    excel::SheetModel& sheet = book.sheet(s);
    if (!sheet.hasCells()) continue;
    sheet.storedArea();
    sheet.selection();
    sheet.merges();
    sheet.forEachCell([&](int row, int column) {
      const excel::CellValue value = sheet.value(row, column);
      const QString code = book.styles().displayCode(sheet.styleAt(row, column));
      if (value.kind == excel::CellValue::Number)
        excel::display::number(code, value.number, date1904);
      if (value.kind == excel::CellValue::Text) excel::display::text(code, value.text);
    });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool whole = size >= 2 && data[0] == 'P' && data[1] == 'K';
  const QByteArray bytes =
      whole ? QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))
            : WorkbookWithPart(data, size);
  try {
    auto book =
        excel::Book::fromPackage(package::Package::openBytes(bytes, QStringLiteral("fuzz.xlsx")),
                                 QStringLiteral("fuzz.xlsx"));
    ReadEverything(*book);
  } catch (const office::Rejected& e) {
    // A refusal of the file is a correct answer to bad input; any other rejection is a finding.
    if (!e.namesFile()) throw;
  }
  return 0;
}
