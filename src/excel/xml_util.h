// SpreadsheetML element access by local name, and inserts in schema order.
//
// Excel writes its parts with a default namespace, but other producers prefix the elements
// ("x:row") and Strict files use another namespace URI; matching on the local name reads them
// all alike. New elements take the prefix of their parent, so a prefixed part stays consistent.
#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>

#include <pugixml.hpp>

namespace excel::xml {

// The name without its namespace prefix.
std::string_view localName(const pugi::xml_node& node);
std::string_view localName(const pugi::xml_attribute& attr);
bool is(const pugi::xml_node& node, std::string_view local);

// The first child element with the given local name, or an empty node.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local);
// The next sibling element with the given local name, or an empty node.
pugi::xml_node next(const pugi::xml_node& node, std::string_view local);
// An attribute by local name ("id" finds "r:id").
pugi::xml_attribute attr(const pugi::xml_node& node, std::string_view local);

QString text(const pugi::xml_node& node);  // the node's text content (first PCDATA child)
QString value(const pugi::xml_attribute& attr);

// A parse of an xsd:boolean attribute; `fallback` when it is absent.
bool boolAttr(const pugi::xml_node& node, const char* name, bool fallback);
int intAttr(const pugi::xml_node& node, const char* name, int fallback);
// The leading integer of an attribute's text, or `fallback` when it starts with none.
int intValue(const char* text, int fallback);
double doubleAttr(const pugi::xml_node& node, const char* name, double fallback);

void setAttr(pugi::xml_node node, const char* name, const QString& value);
void setAttr(pugi::xml_node node, const char* name, const char* value);
void setAttr(pugi::xml_node node, const char* name, long long value);
void setAttrDouble(pugi::xml_node node, const char* name, double value);

// The element name for a new child of `parent`: the local name with the parent's prefix.
std::string qualified(const pugi::xml_node& parent, std::string_view local);

// One element's children in the order its schema type requires.
using ChildOrder = std::initializer_list<std::string_view>;

// The existing child with that local name, or a new one inserted where `order` puts it: after
// the last child that the order lists earlier, before any it lists later. Unknown children
// (extensions) keep their places.
pugi::xml_node getOrAdd(pugi::xml_node parent, std::string_view local, ChildOrder order);
// Inserts a new child where `order` puts it, after existing children of the same name.
pugi::xml_node addInOrder(pugi::xml_node parent, std::string_view local, ChildOrder order);

// Writes a number as the shortest text that reads back as the same double.
QString numberText(double value);
// numberText written into `out` and terminated, for writers that make thousands of numbers.
void numberChars(double value, char (&out)[32]);
// Reads a number written in an xsd:double; false when it is not one.
bool parseNumber(const char* text, double& out);

}  // namespace excel::xml
