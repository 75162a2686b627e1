// Which header or footer a section shows, and the Range over a header or footer story.
#include "word/header_footer.h"

#include <QFileInfo>

#include "office/rejected.h"
#include "word/engine.h"
#include "word/span.h"
#include "word/story_index.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;
using oxml::HeaderFooterKind;

// The root of the part that relationship `id` of the main document leads to.
pugi::xml_node PartRoot(DocxDocument& doc, const QString& id, HeaderFooterKind kind) {
  package::Package& package = doc.package();
  const QString file = QFileInfo(doc.path()).fileName();
  const std::optional<package::Relationship> rel = package.relationship(doc.mainPart(), id);
  if (!rel) {
    office::rejectFile(RejectCode::FileNotOpened, file,
                       QStringLiteral("a section refers to a header or footer (%1) that the "
                                      "document's relationships do not name")
                           .arg(id),
                       doc.mainPart());
  }
  if (rel->external || !package.hasPart(rel->targetPart)) {
    office::rejectFile(
        RejectCode::FileNotOpened, file,
        QStringLiteral("a section's header or footer (%1) is not in the file").arg(rel->target),
        doc.mainPart());
  }
  const pugi::xml_node root = package.xml(rel->targetPart).document_element();
  if (!oxml::IsHeaderFooterRoot(root, kind)) {
    office::rejectFile(RejectCode::FileNotOpened, file,
                       QStringLiteral("not a %1 part (its root is <%2>)")
                           .arg(kind == HeaderFooterKind::Header ? QStringLiteral("header")
                                                                 : QStringLiteral("footer"),
                                QString::fromUtf8(root.name())),
                       rel->targetPart);
  }
  return root;
}

// The whole of one header or footer story. Its positions come from an index of the story read
// afresh at each call: a header holds a few paragraphs, and an index kept beside the main one
// would have to follow every edit of it.
class HeaderFooterRangeObject : public ow::Range {
 public:
  HeaderFooterRangeObject(DocxDocument& doc, pugi::xml_node root, const char* object)
      : doc_(&doc), root_(root), object_(object) {}

  long Start() override { return 0; }
  long End() override { return index().length(); }
  QString Text() override { return DisplayText(index().text()); }
  ow::ParagraphFormatRef ParagraphFormat() override {
    return MakeParagraphFormat(*doc_, paragraphs());
  }
  // The borders of a range of paragraphs are its paragraphs' borders; a header story always ends
  // in a paragraph, so it is never a block of cells.
  ow::BordersRef Borders() override { return MakeParagraphBorders(*doc_, paragraphs()); }
  bool IsCellBlock() override { return false; }

  // What the engine serves only in the main text.
  void Select() override { unavailable("Select"); }
  ow::TablesRef Tables() override { unavailable("Tables"); }
  ow::CellsRef Cells() override { unavailable("Cells"); }
  ow::RowsRef Rows() override { unavailable("Rows"); }
  ow::ColumnsRef Columns() override { unavailable("Columns"); }
  ow::ParagraphsRef Paragraphs() override { unavailable("Paragraphs"); }
  ow::FontRef Font() override { unavailable("Font"); }
  ow::FindRef Find() override { unavailable("Find"); }

 private:
  StoryIndex index() const {
    // A null root reads as a story without paragraphs.
    StoryIndex index;
    index.build(root_);
    return index;
  }
  // Every paragraph of the story, those in its tables included, in story order.
  std::vector<pugi::xml_node> paragraphs() const {
    const StoryIndex story = index();
    std::vector<pugi::xml_node> out;
    out.reserve(story.paragraphs().size());
    for (const ParagraphInfo& p : story.paragraphs()) out.push_back(p.p);
    return out;
  }
  [[noreturn]] void unavailable(const char* member) const {
    reject(RejectCode::NotSupported,
           (QString::fromLatin1(object_) + QLatin1Char('.') + QLatin1String(member))
               .toLatin1()
               .constData(),
           QStringLiteral("This member is not available on a header or footer story: the "
                          "embedded Word serves it in the main text only."));
  }

  DocxDocument* doc_;
  pugi::xml_node root_;
  const char* object_;
};

}  // namespace

pugi::xml_node ShownHeaderFooter(DocxDocument& doc, std::span<const pugi::xml_node> sections,
                                 HeaderFooterKind kind) {
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    const std::string id = oxml::PrimaryReferenceId(*it, kind);
    if (!id.empty()) return PartRoot(doc, QString::fromStdString(id), kind);
  }
  return {};
}

ow::RangeRef MakeHeaderFooterRange(DocxDocument& doc, pugi::xml_node root, const char* object) {
  return std::make_shared<HeaderFooterRangeObject>(doc, root, object);
}

}  // namespace word
