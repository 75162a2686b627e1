// Inserting a building block's content into a document: where block content goes at a character
// position (before the paragraph, or into a paragraph split there), the styles it needs, and ids
// that must stay unique in the document.
#include <QHash>

#include <string>

#include "office/rejected.h"
#include "word/building_blocks.h"
#include "word/builtin_styles.h"
#include "word/oxml/identifiers.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/style.h"
#include "word/paragraph_split.h"
#include "word/paragraph_text.h"
#include "word/run_edit.h"
#include "word/table_of_contents.h"

namespace word {

namespace w = oxml::w;

namespace {

using office::reject;
using office::RejectCode;
using oxml::BookmarkMark;
using oxml::Style;

using oxml::Is;

// Every element named `name` under `root`, in document order.
pugi::xpath_node_set Descendants(pugi::xml_node root, const char* name) {
  return root.select_nodes((std::string(".//") + name).c_str());
}

// Where block content goes: into `parent`, before `before` (at the end when empty).
struct Place {
  pugi::xml_node parent;
  pugi::xml_node before;
};

// The child of `p` that holds `node`.
pugi::xml_node TopLevelIn(pugi::xml_node p, pugi::xml_node node) {
  while (node && node.parent() != p) node = node.parent();
  return node;
}

bool IsBlock(pugi::xml_node n) {
  return Is(n, w::p) || Is(n, w::tbl) || Is(n, w::sdt);
}

Place PrepareInsertion(DocxDocument& doc, long start, long end) {
  const StoryIndex& index = doc.index();
  int pi = index.paragraphAt(start);
  // A span inside one paragraph is replaced, as typing over a selection replaces it.
  if (start < end && pi >= 0 && index.paragraphAt(end - 1) == pi &&
      end <= index.paragraphs()[static_cast<size_t>(pi)].markPos) {
    const ParagraphInfo& info = index.paragraphs()[static_cast<size_t>(pi)];
    const pugi::xml_node p = info.p;
    ReplaceInParagraph(p, static_cast<int>(start - info.start), static_cast<int>(end - info.start),
                       QString());
    doc.paragraphChanged(p);
  }
  pi = doc.index().paragraphAt(start);
  if (pi < 0) {
    if (start < doc.index().length()) {
      reject(RejectCode::BadParameter, "BuildingBlock.Insert",
             QStringLiteral("A building block cannot be inserted at the end of a table row."));
    }
    return {doc.body(), doc.body().child(w::sectPr)};
  }
  const ParagraphInfo& info = doc.index().paragraphs()[static_cast<size_t>(pi)];
  const pugi::xml_node p = info.p;
  const int offset = static_cast<int>(start - info.start);
  if (offset == 0) return {p.parent(), p};
  const bool breaksSection =
      static_cast<bool>(oxml::ParagraphProperties::Of(p).sectionProperties());
  if (start >= info.markPos && !breaksSection && IsBlock(p.next_sibling()))
    return {p.parent(), p.next_sibling()};
  SplitParagraph(p, offset);
  doc.positionsChanged();
  return {p.parent(), p};
}

// Whether block content put at `place` opens a table cell: nothing but the cell's properties
// comes before it.
bool OpensCell(const Place& place) {
  if (!Is(place.parent, w::tc)) return false;
  for (pugi::xml_node n = place.before ? place.before.previous_sibling()
                                       : place.parent.last_child();
       n; n = n.previous_sibling()) {
    if (n.type() == pugi::node_element && !Is(n, w::tcPr)) return false;
  }
  return true;
}

// Entries that refer to other parts (pictures, links) would need those parts copied as well.
bool RefersToParts(pugi::xml_node body) {
  return !body.select_nodes(".//*[@r:id or @r:embed or @r:link]").empty();
}

// Maps the style ids of inserted content from the template's styles to the document's: a style
// of the same name in the document wins (as Word keeps the document's definition), a built-in
// style is added with its default definition, any other is copied over.
class StyleMapper {
 public:
  StyleMapper(DocxDocument& doc, pugi::xml_node sourceStyles) : doc_(doc), source_(sourceStyles) {}

  void apply(pugi::xml_node root) {
    for (const oxml::ValueElement& ref : oxml::StyleReferencesWithin(root)) {
      const QString target = map(QString::fromUtf8(ref.value()));
      if (target.isEmpty()) {
        ref.node().parent().remove_child(ref.node());
      } else {
        ref.setValue(target.toUtf8().constData());
      }
    }
  }

 private:
  QString map(const QString& sourceId) {
    if (const auto it = mapped_.find(sourceId); it != mapped_.end()) return it.value();
    const Style style = Style::ById(source_, sourceId.toUtf8().constData());
    const QString name = style ? QString::fromUtf8(style.name()) : sourceId;
    QString target;
    if (const Style existing{FindOrAddBuiltInStyle(doc_, name)}) {
      target = QString::fromUtf8(existing.id());
    } else if (style) {
      target = copy(style, sourceId);
    }
    mapped_.insert(sourceId, target);
    return target;
  }

  QString copy(const Style& style, const QString& sourceId) {
    QString id = sourceId;
    for (int n = 1; doc_.styles().byId(id); ++n) id = sourceId + QString::number(n);
    mapped_.insert(sourceId, id);  // a basedOn loop back to this style finds it
    const Style added(doc_.stylesRoot().append_copy(style.node()));
    added.setId(id.toUtf8().constData());
    added.clearDefault();
    doc_.stylesChanged();
    for (const Style::Link link : {Style::Link::BasedOn, Style::Link::Next, Style::Link::Linked}) {
      const oxml::ValueElement ref = added.link(link);
      if (!ref) continue;
      const QString target = map(QString::fromUtf8(ref.value()));
      if (target.isEmpty()) {
        added.removeLink(link);
      } else {
        ref.setValue(target.toUtf8().constData());
      }
    }
    return id;
  }

  DocxDocument& doc_;
  pugi::xml_node source_;
  QHash<QString, QString> mapped_;
};

// Bookmarks and content controls copied from a template get ids of their own in the document;
// paragraph ids of later Word versions are dropped, Word gives new ones.
void RenumberIds(DocxDocument& doc, const std::vector<pugi::xml_node>& inserted) {
  long long next = 0;
  for (const BookmarkMark& b : BookmarkMark::StartsWithin(doc.body())) {
    next = std::max(next, b.idNumber() + 1);
  }
  for (pugi::xml_node root : inserted) {
    QHash<QString, long long> ids;
    for (const BookmarkMark& b : BookmarkMark::MarksWithin(root)) {
      const QString old = QString::fromUtf8(b.id());
      if (!ids.contains(old)) ids.insert(old, next++);
      b.setId(ids.value(old));
    }
    oxml::DropContentControlIds(root);
    oxml::DropParagraphIds(root);
  }
}

// Plain text keeps no paragraph or run properties of the template. Run properties go first, and
// each kind from the last to the first, so that nothing nested in a removed element (a paragraph
// mark's run properties, the old properties of a tracked change) is touched after it.
void StripFormatting(pugi::xml_node root) {
  for (const char* name : {w::rPr, w::pPr}) {
    std::vector<pugi::xml_node> found;
    if (Is(root, name)) found.push_back(root);
    for (pugi::xpath_node n : Descendants(root, name)) found.push_back(n.node());
    for (auto it = found.rbegin(); it != found.rend(); ++it) it->parent().remove_child(*it);
  }
}

pugi::xml_node FirstParagraph(pugi::xml_node n) {
  if (Is(n, w::p)) return n;
  const pugi::xpath_node_set all = Descendants(n, w::p);
  return all.empty() ? pugi::xml_node() : all[0].node();
}

pugi::xml_node LastParagraph(pugi::xml_node n) {
  if (Is(n, w::p)) return n;
  const pugi::xpath_node_set all = Descendants(n, w::p);
  return all.empty() ? pugi::xml_node() : all[all.size() - 1].node();
}

}  // namespace

void SplitParagraph(pugi::xml_node p, int offset) {
  SplitRunsAt(p, offset);
  pugi::xml_node firstKept;
  for (const Segment& seg : ReadParagraph(p).segments) {
    if (seg.offset >= offset) {
      firstKept = TopLevelIn(p, seg.node);
      break;
    }
  }
  pugi::xml_node front = p.parent().insert_child_before(w::p, p);
  if (const pugi::xml_node pPr = p.child(w::pPr)) {
    pugi::xml_node copy = front.append_copy(pPr);
    copy.remove_child(w::sectPr);
  }
  for (pugi::xml_node c = p.first_child(); c && c != firstKept;) {
    const pugi::xml_node next = c.next_sibling();
    if (!Is(c, w::pPr)) front.append_move(c);
    c = next;
  }
}

std::pair<long, long> InsertBuildingBlock(DocxDocument& doc, long start, long end,
                                          const BuildingBlockTemplate& from,
                                          const BuildingBlockEntry& entry, bool richText) {
  if (RefersToParts(entry.body)) {
    reject(
        RejectCode::NotSupported, "BuildingBlock.Insert",
        QStringLiteral(
            "The building block holds pictures or links, which the embedded Word cannot insert."));
  }
  const long lengthBefore = doc.index().length();
  const long at = std::min(start, end);
  Place place = PrepareInsertion(doc, at, std::max(start, end));
  std::vector<pugi::xml_node> inserted;
  const auto insert = [&](pugi::xml_node c) {
    inserted.push_back(place.before ? place.parent.insert_copy_before(c, place.before)
                                    : place.parent.append_copy(c));
  };
  // A content control (the frame of a gallery table of contents) that would open a table cell
  // goes in as its content: LibreOffice cannot open a document whose cell begins with such a
  // control around a contents field, and the field, its title and its entries are the same.
  const bool opensCell = OpensCell(place);
  for (pugi::xml_node c = entry.body.first_child(); c; c = c.next_sibling()) {
    if (Is(c, w::sectPr)) continue;
    if (opensCell && inserted.empty() && Is(c, w::sdt)) {
      for (pugi::xml_node b = c.child(w::sdtContent).first_child(); b; b = b.next_sibling()) {
        insert(b);
      }
      continue;
    }
    insert(c);
  }
  StyleMapper styles(doc, from.styles());
  for (pugi::xml_node n : inserted) {
    if (richText) {
      styles.apply(n);
    } else {
      StripFormatting(n);
    }
  }
  RenumberIds(doc, inserted);
  doc.positionsChanged();
  UpdateTablesOfContents(doc, inserted);

  long first = at;
  long last = at;
  if (!inserted.empty()) {
    const StoryIndex& index = doc.index();
    const int a = index.paragraphOf(FirstParagraph(inserted.front()));
    const int b = index.paragraphOf(LastParagraph(inserted.back()));
    if (a >= 0) first = index.paragraphs()[static_cast<size_t>(a)].start;
    if (b >= 0) last = index.paragraphs()[static_cast<size_t>(b)].markPos + 1;
  }
  // The window's selection keeps pointing at the text it held.
  const long moved = doc.index().length() - lengthBefore;
  if (doc.selectionStart >= at) doc.selectionStart += moved;
  if (doc.selectionEnd >= at) doc.selectionEnd += moved;
  return {first, last};
}

}  // namespace word
