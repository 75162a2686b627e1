// The shared string table of a workbook (xl/sharedStrings.xml): the texts of the cells that
// refer to it by index. Rich text reads as the plain text of its runs; phonetic guides (rPh) are
// not part of the text, as Excel shows it.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

#include <pugixml.hpp>

namespace package {
class Package;
}

namespace excel {

class SharedStrings {
 public:
  // Reads the table of the workbook part's relationship, if there is one. Throws office::Rejected
  // when the part is not well-formed.
  SharedStrings(package::Package& package, const QString& workbookPart);

  int count() const { return static_cast<int>(texts_.size()); }
  // The text of item `index`; empty for an index outside the table.
  const QString& text(int index) const;
  // The index of an item that is exactly `text` in plain form, adding one when there is none.
  // Creates the part (and its relationship) on first use in a workbook without one.
  int add(const QString& text);

  // The plain text of an <si> or <is> element: its <t>, or the <t> of its runs, unescaped.
  static QString plainText(const pugi::xml_node& item);

 private:
  void createPart();
  pugi::xml_node root();

  package::Package& package_;
  QString workbookPart_;
  QString part_;
  std::vector<QString> texts_;
  QHash<QString, int> plainIndex_;  // built on the first add: plain items by text
  bool indexed_ = false;
};

}  // namespace excel
