// Small helpers for building the parts of a new SpreadsheetML package in memory: a new workbook
// and an imported .xls are both written through them.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include <pugixml.hpp>

#include "package/package.h"

namespace excel::writer {

// A document whose root element is `root` in the SpreadsheetML namespace (with the
// relationships namespace bound to "r").
pugi::xml_node startPart(pugi::xml_document& doc, const char* root);
using PartXml = std::unique_ptr<pugi::xml_document>;

// A package with [Content_Types].xml (defaults for .rels and .xml) and the package
// relationship to /xl/workbook.xml.
package::Package newPackage(bool macroEnabled = false);

// Adds `part` with its content type and a relationship of `type` (last segment, e.g.
// "worksheet") from the workbook part; returns the relationship id.
QString addWorkbookPart(package::Package& pkg, const QString& part, const QByteArray& content,
                        const char* contentType, const char* type);
QString addWorkbookPart(package::Package& pkg, const QString& part, PartXml content,
                        const char* contentType, const char* type);

void addChild(pugi::xml_node parent, const char* name, const char* attr, const QString& value);

}  // namespace excel::writer
