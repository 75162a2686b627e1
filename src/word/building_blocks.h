// Building blocks: the named pieces of content Word keeps in the glossary part of a template
// (word/glossary/document.xml, one w:docPart per entry) and inserts from its galleries, such as
// "自动目录 1", the automatic table of contents of a Chinese Word. Templates are read from their
// files when first asked for. Where Word's own building-blocks file cannot be found (always on a
// machine without Word) the engine offers its own, holding its own "自动目录 1".
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "office/word.h"
#include "package/package.h"
#include "word/docx_document.h"

namespace word {

// One entry: its name, its gallery, and its content (the w:docPartBody).
struct BuildingBlockEntry {
  QString name;
  QString gallery;  // "tocs" for tables of contents
  pugi::xml_node body;
};

// A template with building blocks: a .dotx file, or the engine's own.
class BuildingBlockTemplate {
 public:
  // Reads the glossary of the template at `path`. Throws office::Rejected when the file is
  // no package or holds no building blocks.
  static std::unique_ptr<BuildingBlockTemplate> Load(const QString& path);
  // The engine's own built-in building blocks, standing for Word's "Built-In Building Blocks.dotx".
  static std::unique_ptr<BuildingBlockTemplate> BuiltIn();

  const QString& fullName() const { return fullName_; }
  const std::vector<BuildingBlockEntry>& entries() const { return entries_; }
  // The styles the entries were written with (the glossary's styles part); empty for the engine's
  // own, whose entries name built-in styles by their English names instead of ids.
  pugi::xml_node styles() const { return styles_; }

 private:
  BuildingBlockTemplate() = default;
  void readEntries(pugi::xml_node glossary);

  QString fullName_;
  package::Package package_;
  pugi::xml_document own_;
  pugi::xml_node styles_;
  std::vector<BuildingBlockEntry> entries_;
};

// The templates the embedded Word has loaded, shared by the application's Templates objects.
class TemplateLibrary {
 public:
  TemplateLibrary();
  int count() const { return static_cast<int>(loaded_.size()); }
  BuildingBlockTemplate& at(int index) { return *loaded_[static_cast<size_t>(index)]; }
  // The template with this full path or file name: one loaded already, the file read now, or for
  // a built-in building-blocks file that is not there, the engine's own. Null when none.
  BuildingBlockTemplate* find(const QString& nameOrPath);

 private:
  std::vector<std::unique_ptr<BuildingBlockTemplate>> loaded_;
};

// Word's file name of its built-in building blocks.
inline const char16_t* const kBuiltInBuildingBlocksFile = u"Built-In Building Blocks.dotx";

// Inserts `entry` at [start, end) of `doc` (see ow::BuildingBlock::Insert) with the styles it
// needs, and brings the tables of contents in it up to date. Returns the inserted span.
std::pair<long, long> InsertBuildingBlock(DocxDocument& doc, long start, long end,
                                          const BuildingBlockTemplate& from,
                                          const BuildingBlockEntry& entry, bool richText);

// The Templates collection; building blocks go into the document `activeDocument` returns
// (rejected when it returns null).
office::word::TemplatesRef MakeTemplates(std::shared_ptr<TemplateLibrary> library,
                                         std::function<DocxDocument*()> activeDocument);

}  // namespace word
