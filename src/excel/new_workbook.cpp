#include "excel/new_workbook.h"

#include "excel/ooxml_names.h"
#include "excel/package_writer.h"

namespace excel {

namespace {

writer::PartXml workbookPart() {
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = writer::startPart(*doc, "workbook");
  root.append_child("bookViews").append_child("workbookView");
  pugi::xml_node sheet = root.append_child("sheets").append_child("sheet");
  sheet.append_attribute("name").set_value("Sheet1");
  sheet.append_attribute("sheetId").set_value(1);
  sheet.append_attribute("r:id").set_value("rId1");
  root.append_child("calcPr").append_attribute("calcId").set_value(0);
  return doc;
}

QByteArray sheetPart() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<dimension ref=\"A1\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
      "<selection activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews>"
      "<sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData/>"
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
      "footer=\"0.3\"/></worksheet>");
}

QByteArray stylesPart() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<fonts count=\"1\"><font><sz val=\"11\"/>"
      "<name val=\"\xE5\xAE\x8B\xE4\xBD\x93\"/><family val=\"2\"/><charset val=\"134\"/></font>"
      "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\">"
      "<alignment vertical=\"center\"/></xf></cellStyleXfs>"
      "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
      "xfId=\"0\"><alignment vertical=\"center\"/></xf></cellXfs>"
      "<cellStyles count=\"1\"><cellStyle name=\"\xE5\xB8\xB8\xE8\xA7\x84\" xfId=\"0\" "
      "builtinId=\"0\"/></cellStyles></styleSheet>");
}

}  // namespace

package::Package newWorkbookPackage() {
  package::Package pkg = writer::newPackage();
  writer::addWorkbookPart(pkg, QStringLiteral("/xl/worksheets/sheet1.xml"), sheetPart(),
                          kWorksheetContentType, "worksheet");
  writer::addWorkbookPart(pkg, QStringLiteral("/xl/styles.xml"), stylesPart(), kStylesContentType,
                          "styles");
  pkg.setPartXml(QStringLiteral("/xl/workbook.xml"), workbookPart(),
                 QString::fromLatin1(kWorkbookContentType));
  return pkg;
}

}  // namespace excel
