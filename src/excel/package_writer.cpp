#include "excel/package_writer.h"

#include "excel/ooxml_names.h"

namespace excel::writer {

pugi::xml_node startPart(pugi::xml_document& doc, const char* root) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("UTF-8");
  decl.append_attribute("standalone").set_value("yes");
  pugi::xml_node r = doc.append_child(root);
  r.append_attribute("xmlns").set_value(mainNamespace(false).constData());
  r.append_attribute("xmlns:r").set_value(relationshipsNamespace(false).constData());
  return r;
}

package::Package newPackage(bool macroEnabled) {
  package::Package pkg;
  pkg.setPart(QStringLiteral("/[Content_Types].xml"),
              QByteArrayLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" "
                  "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"),
              QString());
  pkg.setPart(QStringLiteral("/xl/workbook.xml"), QByteArray(),
              QString::fromLatin1(macroEnabled ? kMacroWorkbookContentType : kWorkbookContentType));
  pkg.addRelationship(QString(), relationshipType(false, "officeDocument"),
                      QStringLiteral("/xl/workbook.xml"));
  return pkg;
}

QString addWorkbookPart(package::Package& pkg, const QString& part, const QByteArray& content,
                        const char* contentType, const char* type) {
  pkg.setPart(part, content, QString::fromLatin1(contentType));
  return pkg.addRelationship(QStringLiteral("/xl/workbook.xml"), relationshipType(false, type),
                             part);
}

QString addWorkbookPart(package::Package& pkg, const QString& part, PartXml content,
                        const char* contentType, const char* type) {
  pkg.setPartXml(part, std::move(content), QString::fromLatin1(contentType));
  return pkg.addRelationship(QStringLiteral("/xl/workbook.xml"), relationshipType(false, type),
                             part);
}

void addChild(pugi::xml_node parent, const char* name, const char* attr, const QString& value) {
  parent.append_child(name).append_attribute(attr).set_value(value.toUtf8().constData());
}

}  // namespace excel::writer
