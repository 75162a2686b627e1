#include "excel/xml_util.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace excel::xml {

namespace {

std::string_view afterColon(const char* name) {
  const std::string_view s(name);
  const size_t colon = s.find(':');
  return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

int orderIndex(std::string_view local, ChildOrder order) {
  int i = 0;
  for (std::string_view o : order) {
    if (o == local) return i;
    ++i;
  }
  return -1;
}

}  // namespace

std::string_view localName(const pugi::xml_node& node) {
  return afterColon(node.name());
}
std::string_view localName(const pugi::xml_attribute& a) {
  return afterColon(a.name());
}

bool is(const pugi::xml_node& node, std::string_view local) {
  if (node.type() != pugi::node_element) return false;
  // Most parts are unprefixed: compare the name as it is, and look for a prefix only where
  // that fails. The matched start holds no colon (a local name has none), so the first colon
  // lies after it.
  const char* name = node.name();
  size_t i = 0;
  while (i < local.size() && name[i] == local[i]) ++i;
  if (i == local.size() && name[i] == '\0') return true;
  const char* colon = std::strchr(name + i, ':');
  return colon != nullptr && std::string_view(colon + 1) == local;
}

pugi::xml_node child(const pugi::xml_node& parent, std::string_view local) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (is(c, local)) return c;
  }
  return {};
}

pugi::xml_node next(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_node c = node.next_sibling(); c; c = c.next_sibling()) {
    if (is(c, local)) return c;
  }
  return {};
}

pugi::xml_attribute attr(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (localName(a) == local) return a;
  }
  return {};
}

QString text(const pugi::xml_node& node) {
  return QString::fromUtf8(node.child_value());
}
QString value(const pugi::xml_attribute& a) {
  return QString::fromUtf8(a.value());
}

bool boolAttr(const pugi::xml_node& node, const char* name, bool fallback) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return fallback;
  const std::string_view v(a.value());
  if (v == "1" || v == "true" || v == "on") return true;
  if (v == "0" || v == "false" || v == "off") return false;
  return fallback;
}

int intAttr(const pugi::xml_node& node, const char* name, int fallback) {
  const pugi::xml_attribute a = node.attribute(name);
  return a ? intValue(a.value(), fallback) : fallback;
}

int intValue(const char* text, int fallback) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return end == text ? fallback : static_cast<int>(n);
}

double doubleAttr(const pugi::xml_node& node, const char* name, double fallback) {
  const pugi::xml_attribute a = node.attribute(name);
  double d = 0;
  if (!a || !parseNumber(a.value(), d)) return fallback;
  return d;
}

void setAttr(pugi::xml_node node, const char* name, const char* v) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(v);
}

void setAttr(pugi::xml_node node, const char* name, const QString& v) {
  setAttr(node, name, v.toUtf8().constData());
}

void setAttr(pugi::xml_node node, const char* name, long long v) {
  setAttr(node, name, std::to_string(v).c_str());
}

void setAttrDouble(pugi::xml_node node, const char* name, double v) {
  setAttr(node, name, numberText(v));
}

std::string qualified(const pugi::xml_node& parent, std::string_view local) {
  const std::string_view name(parent.name());
  const size_t colon = name.find(':');
  std::string result;
  if (colon != std::string_view::npos) result.assign(name.substr(0, colon + 1));
  result.append(local);
  return result;
}

pugi::xml_node getOrAdd(pugi::xml_node parent, std::string_view local, ChildOrder order) {
  if (pugi::xml_node existing = child(parent, local)) return existing;
  return addInOrder(parent, local, order);
}

pugi::xml_node addInOrder(pugi::xml_node parent, std::string_view local, ChildOrder order) {
  const int p = orderIndex(local, order);
  pugi::xml_node lastBefore;
  pugi::xml_node firstAfter;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const int i = orderIndex(localName(c), order);
    if (i < 0) continue;
    if (i <= p) {
      lastBefore = c;
    } else if (!firstAfter) {
      firstAfter = c;
    }
  }
  const std::string name = qualified(parent, local);
  if (lastBefore) return parent.insert_child_after(name.c_str(), lastBefore);
  if (firstAfter) return parent.insert_child_before(name.c_str(), firstAfter);
  return parent.append_child(name.c_str());
}

QString numberText(double value) {
  char text[32];
  numberChars(value, text);
  return QString::fromLatin1(text);
}

void numberChars(double value, char (&out)[32]) {
  char* end = std::to_chars(out, out + sizeof out - 1, value).ptr;
  *end = '\0';
}

bool parseNumber(const char* text, double& out) {
  // from_chars, unlike strtod, ignores the C locale that Qt sets from the environment.
  while (*text == ' ') ++text;
  if (*text == '+') ++text;
  const char* last = text + std::strlen(text);
  while (last > text && last[-1] == ' ') --last;
  if (last == text) return false;
  const auto result = std::from_chars(text, last, out);
  return result.ec == std::errc() && result.ptr == last;
}

}  // namespace excel::xml
