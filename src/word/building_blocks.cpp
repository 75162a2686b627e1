/*
 * Reads building blocks from the glossary part of template packages, or from a built-in glossary,
 * and exposes them as Templates, Template, BuildingBlockEntries and BuildingBlock objects. A
 * template's entries each hold a name, a gallery and a w:docPartBody node. The surface objects
 * hold pointers to templates and entries that a shared TemplateLibrary owns. Each of those objects
 * keeps the library alive through a shared pointer, so those pointers stay valid. Insert asks for
 * the active document at the moment it is called, not when the object is made.
 */
#include "word/building_blocks.h"

#include <QFileInfo>

#include <optional>

#include "office/rejected.h"
#include "word/engine.h"
#include "word/oxml/element.h"
#include "word/table_of_contents.h"

namespace word {

namespace w = oxml::w;

namespace {

using office::reject;
using office::RejectCode;

// Turns the bytes that oxml::ValueElement reads from the node into a QString, decoding them as
// UTF-8.
QString Val(pugi::xml_node n) {
  return QString::fromUtf8(oxml::ValueElement(n).value());
}

// Paths compare as Windows compares them: either separator, any case.
QString NormalisedPath(const QString& path) {
  // For example, "C:\Dot\Blocks.DOTX" becomes "c:/dot/blocks.dotx", so either spelling finds the
  // same loaded template.
  return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).toLower();
}

// A number given where Word takes an index or a name.
std::optional<int> IndexIn(const QVariant& indexOrName) {
  // A string always counts as a name, even "2", so Item("2") searches by name; any other variant
  // is an index only when toInt succeeds.
  if (indexOrName.typeId() == QMetaType::QString) return std::nullopt;
  bool ok = false;
  const int index = indexOrName.toInt(&ok);
  return ok ? std::optional<int>(index) : std::nullopt;
}

QString FileNameOf(const QString& path) {
  // lastIndexOf gives -1 when there is no separator, so mid(0) returns the whole string;
  // "a\b\c.dotx" gives "c.dotx".
  const QString normal = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
  return normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

// ---- templates ------------------------------------------------------------------------------

std::unique_ptr<BuildingBlockTemplate> BuildingBlockTemplate::Load(const QString& path) {
  std::unique_ptr<BuildingBlockTemplate> t(new BuildingBlockTemplate());
  t->fullName_ = path;
  t->package_ = package::Package::open(path);
  // The main part is found from the package root (empty source), then the glossary from the main
  // part; a missing link at either step, or a missing target part, ends in the rejection below.
  const auto main = t->package_.relationshipOfType(QString(), "officeDocument");
  const auto glossary =
      main ? t->package_.relationshipOfType(main->targetPart, "glossaryDocument") : std::nullopt;
  if (!glossary || !t->package_.hasPart(glossary->targetPart)) {
    reject(RejectCode::NoSuchMember, "Templates.Item",
           QStringLiteral("The template %1 holds no building blocks.")
               .arg(QFileInfo(path).fileName()));
  }
  t->readEntries(t->package_.xml(glossary->targetPart).document_element());
  // Styles are optional; when the glossary has no styles relationship, or its part is absent,
  // styles_ keeps its default.
  if (const auto styles = t->package_.relationshipOfType(glossary->targetPart, "styles");
      styles && t->package_.hasPart(styles->targetPart)) {
    t->styles_ = t->package_.xml(styles->targetPart).document_element();
  }
  return t;
}

std::unique_ptr<BuildingBlockTemplate> BuildingBlockTemplate::BuiltIn() {
  std::unique_ptr<BuildingBlockTemplate> t(new BuildingBlockTemplate());
  t->fullName_ = QString::fromUtf16(kBuiltInBuildingBlocksFile);
  // The glossary XML is parsed into own_, which holds the nodes that the entries' body fields
  // point into.
  const QByteArray xml = OwnGlossaryXml().toUtf8();
  t->own_.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
  t->readEntries(t->own_.document_element());
  return t;
}

void BuildingBlockTemplate::readEntries(pugi::xml_node glossary) {
  // Entries are kept in document order, and EntriesObject's 1-based indexes follow that order.
  for (pugi::xml_node part = glossary.child(w::docParts).child(w::docPart); part;
       part = part.next_sibling(w::docPart)) {
    const pugi::xml_node props = part.child(w::docPartPr);
    entries_.push_back({Val(props.child(w::name)), Val(props.child(w::category).child(w::gallery)),
                        part.child(w::docPartBody)});
  }
}

TemplateLibrary::TemplateLibrary() {
  // The built-in template is pushed first, so it is the library's first template.
  loaded_.push_back(BuildingBlockTemplate::BuiltIn());
}

BuildingBlockTemplate* TemplateLibrary::find(const QString& nameOrPath) {
  // Lookup runs in three passes: an exact normalised full path, then loading a new file, then a
  // bare file name.
  const QString wanted = NormalisedPath(nameOrPath);
  for (const auto& t : loaded_) {
    if (NormalisedPath(t->fullName()) == wanted) return t.get();
  }
  // Word loads a building-blocks file when it is first needed; so do we.
  if (wanted.contains(QLatin1Char('/')) && QFileInfo(nameOrPath).isFile()) {
    loaded_.push_back(BuildingBlockTemplate::Load(nameOrPath));
    return loaded_.back().get();
  }
  // For example, "Blocks.dotx" matches a loaded "C:\x\blocks.dotx"; the first template in load
  // order wins.
  const QString file = FileNameOf(wanted);
  for (const auto& t : loaded_) {
    if (FileNameOf(NormalisedPath(t->fullName())) == file) return t.get();
  }
  return nullptr;
}

// ---- the surface ----------------------------------------------------------------------------

namespace {

using ActiveDocument = std::function<DocxDocument*()>;

class BuildingBlockObject : public ow::BuildingBlock {
 public:
  BuildingBlockObject(std::shared_ptr<TemplateLibrary> library, const BuildingBlockTemplate* from,
                      const BuildingBlockEntry* entry, ActiveDocument active)
      : library_(std::move(library)), from_(from), entry_(entry), active_(std::move(active)) {}
  QString Name() override { return entry_->name; }
  ow::RangeRef Insert(const ow::RangeRef& where, bool richText) override {
    // The document is fetched on every call, so the block goes into whichever document is active
    // at insert time.
    DocxDocument* doc = active_();
    if (doc == nullptr) {
      reject(RejectCode::NoDocument, "BuildingBlock.Insert",
             QStringLiteral("This command is not available because no document is open."));
    }
    if (!where)
      reject(RejectCode::BadParameter, "BuildingBlock.Insert",
             QStringLiteral("Where is required."));
    // The inserted text's start and end come back as character positions and are wrapped in a new
    // range on the same document.
    const auto [start, end] =
        InsertBuildingBlock(*doc, where->Start(), where->End(), *from_, *entry_, richText);
    return MakeRange(*doc, start, end);
  }

 private:
  std::shared_ptr<TemplateLibrary> library_;  // keeps the template alive
  const BuildingBlockTemplate* from_;
  const BuildingBlockEntry* entry_;
  ActiveDocument active_;
};

class EntriesObject : public ow::BuildingBlockEntries {
 public:
  EntriesObject(std::shared_ptr<TemplateLibrary> library, const BuildingBlockTemplate* from,
                ActiveDocument active)
      : library_(std::move(library)), from_(from), active_(std::move(active)) {}
  int Count() override { return static_cast<int>(from_->entries().size()); }
  ow::BuildingBlockRef Item(const QVariant& indexOrName) override {
    const std::vector<BuildingBlockEntry>& entries = from_->entries();
    if (const std::optional<int> index = IndexIn(indexOrName)) {
      // Indexes are 1-based; 0, negative or too-large values fall through to the rejection.
      if (*index >= 1 && *index <= Count()) return make(entries[static_cast<size_t>(*index - 1)]);
    } else {
      const QString name = indexOrName.toString();
      for (const BuildingBlockEntry& e : entries) {
        // The name match ignores case, and the first entry in document order wins over later
        // duplicates.
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return make(e);
      }
    }
    reject(RejectCode::NoSuchMember, "BuildingBlockEntries.Item",
           QStringLiteral("The requested member of the collection does not exist."));
  }

 private:
  ow::BuildingBlockRef make(const BuildingBlockEntry& e) {
    // &e points into the template's entries vector, which lives as long as the template the
    // library owns.
    return std::make_shared<BuildingBlockObject>(library_, from_, &e, active_);
  }
  std::shared_ptr<TemplateLibrary> library_;
  const BuildingBlockTemplate* from_;
  ActiveDocument active_;
};

class TemplateObject : public ow::Template {
 public:
  TemplateObject(std::shared_ptr<TemplateLibrary> library, const BuildingBlockTemplate* t,
                 ActiveDocument active)
      : library_(std::move(library)), template_(t), active_(std::move(active)) {}
  // Name is only the file name part, while FullName returns the path as it was given or loaded.
  QString Name() override { return FileNameOf(template_->fullName()); }
  QString FullName() override { return template_->fullName(); }
  ow::BuildingBlockEntriesRef BuildingBlockEntries() override {
    return std::make_shared<EntriesObject>(library_, template_, active_);
  }

 private:
  std::shared_ptr<TemplateLibrary> library_;
  const BuildingBlockTemplate* template_;
  ActiveDocument active_;
};

class TemplatesObject : public ow::Templates {
 public:
  TemplatesObject(std::shared_ptr<TemplateLibrary> library, ActiveDocument active)
      : library_(std::move(library)), active_(std::move(active)) {}
  int Count() override { return library_->count(); }
  ow::TemplateRef Item(const QVariant& indexOrName) override {
    const BuildingBlockTemplate* found = nullptr;
    if (const std::optional<int> index = IndexIn(indexOrName)) {
      // This is the same 1-based indexing as for entries, so index 1 is the built-in template.
      if (*index >= 1 && *index <= Count()) found = &library_->at(*index - 1);
    } else {
      // A name lookup can load a file from disk and append it to the library as a side effect.
      found = library_->find(indexOrName.toString());
    }
    if (found == nullptr) {
      reject(RejectCode::NoSuchMember, "Templates.Item",
             QStringLiteral("The requested member of the collection does not exist."));
    }
    return std::make_shared<TemplateObject>(library_, found, active_);
  }

 private:
  std::shared_ptr<TemplateLibrary> library_;
  ActiveDocument active_;
};

}  // namespace

ow::TemplatesRef MakeTemplates(std::shared_ptr<TemplateLibrary> library,
                               std::function<DocxDocument*()> activeDocument) {
  // Every object made from here on shares this one library, so a template loaded through one
  // Templates reference is seen by all of them.
  return std::make_shared<TemplatesObject>(std::move(library), std::move(activeDocument));
}

}  // namespace word
