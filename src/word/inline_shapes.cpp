// Document.InlineShapes, InlineShape, OLEFormat and its Edit, and the parts an object leaves
// behind.
#include "word/inline_shapes.h"

#include <QFileInfo>

#include <set>

#include "excel/embedded_excel.h"
#include "office/rejected.h"
#include "word/engine.h"
#include "word/oxml/element.h"
#include "word/oxml/inline_objects.h"
#include "word/oxml/names.h"
#include "word/paragraph_text.h"

namespace word {

namespace w = oxml::w;

namespace {

using office::reject;
using office::RejectCode;
using oxml::Is;

bool TakesObjectCharacter(pugi::xml_node n) {
  return Is(n, w::drawing) || Is(n, w::pict) || Is(n, w::object) ||
         Is(n, oxml::mc::AlternateContent);
}

// The paragraph that holds a run-level element: its nearest w:p.
pugi::xml_node ParagraphOf(pugi::xml_node n) {
  while (n && !Is(n, w::p)) n = n.parent();
  return n;
}

[[noreturn]] void RejectDeleted(const char* member) {
  reject(RejectCode::NoSuchMember, member, QStringLiteral("The object has been deleted."));
}

// A name for the workbook of an object of `doc` that no open workbook has yet, as Excel names
// the workbook of an embedded object after the document that holds it.
QString WorkbookNameFor(DocxDocument& doc, const office::excel::ApplicationRef& excel) {
  const QString base = QStringLiteral("%1 中的工作表").arg(QFileInfo(doc.path()).fileName());
  const office::excel::WorkbooksRef books = excel->Workbooks();
  const auto taken = [&](const QString& name) {
    for (int i = 1; i <= books->Count(); ++i) {
      if (books->Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  };
  QString name = base;
  for (int n = 2; taken(name); ++n) name = QStringLiteral("%1 (%2)").arg(base).arg(n);
  return name;
}

// Whether any relationship of the package still leads to `part`.
bool StillReferred(package::Package& pkg, const QString& part) {
  std::vector<QString> sources = pkg.partNames();
  sources.emplace_back();  // the package's own relationships
  for (const QString& source : sources) {
    for (const package::Relationship& rel : pkg.relationships(source)) {
      if (!rel.external && rel.targetPart.compare(part, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

class OLEFormatObject : public ow::OLEFormat {
 public:
  OLEFormatObject(DocxDocument& doc, pugi::xml_node character)
      : doc_(&doc), character_(character) {}
  QString ProgId() override {
    if (PositionOfObject(*doc_, character_) < 0) RejectDeleted("OLEFormat.ProgId");
    return QString::fromUtf8(oxml::OleObject::In(ObjectElementOf(character_)).progId());
  }
  void Edit() override { EditObject(*doc_, character_); }

 private:
  DocxDocument* doc_;
  pugi::xml_node character_;
};

class InlineShapeObject : public ow::InlineShape {
 public:
  InlineShapeObject(DocxDocument& doc, pugi::xml_node character)
      : doc_(&doc), character_(character) {}
  int Type() override {
    if (PositionOfObject(*doc_, character_) < 0) RejectDeleted("InlineShape.Type");
    return oxml::InlineShapeTypeOf(ObjectElementOf(character_));
  }
  ow::RangeRef Range() override {
    const long pos = PositionOfObject(*doc_, character_);
    if (pos < 0) RejectDeleted("InlineShape.Range");
    return MakeRange(*doc_, pos, pos + 1);
  }
  ow::OLEFormatRef OLEFormat() override {
    const int type = Type();
    if (type != ow::wdInlineShapeEmbeddedOLEObject && type != ow::wdInlineShapeLinkedOLEObject &&
        type != ow::wdInlineShapeOLEControlObject) {
      reject(RejectCode::NotSupported, "InlineShape.OLEFormat",
             QStringLiteral("The shape is not an OLE object (it is a picture, a chart or another "
                            "graphic), so it has no OLEFormat."));
    }
    return std::make_shared<OLEFormatObject>(*doc_, character_);
  }

 private:
  DocxDocument* doc_;
  pugi::xml_node character_;
};

class InlineShapesObject : public ow::InlineShapes {
 public:
  explicit InlineShapesObject(DocxDocument& doc) : doc_(&doc) {}
  int Count() override { return static_cast<int>(InlineObjectsOf(*doc_).size()); }
  ow::InlineShapeRef Item(int index) override {
    const std::vector<pugi::xml_node> all = InlineObjectsOf(*doc_);
    if (index < 1 || index > static_cast<int>(all.size())) {
      reject(RejectCode::NoSuchMember, "InlineShapes.Item",
             QStringLiteral("The requested member of the collection does not exist."));
    }
    return std::make_shared<InlineShapeObject>(*doc_, all[static_cast<size_t>(index - 1)]);
  }

 private:
  DocxDocument* doc_;
};

}  // namespace

pugi::xml_node ObjectElementOf(pugi::xml_node character) {
  if (!Is(character, oxml::mc::AlternateContent)) return character;
  for (pugi::xml_node c = ChosenAlternative(character).first_child(); c; c = c.next_sibling()) {
    if (Is(c, w::drawing) || Is(c, w::pict) || Is(c, w::object)) return c;
  }
  return {};
}

std::vector<pugi::xml_node> InlineObjectsOf(DocxDocument& doc) {
  std::vector<pugi::xml_node> out;
  const StoryIndex& index = doc.index();
  for (const ParagraphInfo& info : index.paragraphs()) {
    // Most paragraphs hold no object at all: only those that do are read character by character.
    const pugi::xml_node any =
        info.p.find_node([](pugi::xml_node n) { return TakesObjectCharacter(n); });
    if (!any) continue;
    for (const Segment& seg : ReadParagraph(info.p).segments) {
      if (seg.kind != SegmentKind::Single || !TakesObjectCharacter(seg.node)) continue;
      if (oxml::InlineShapeTypeOf(ObjectElementOf(seg.node)) != 0) out.push_back(seg.node);
    }
  }
  return out;
}

long PositionOfObject(DocxDocument& doc, pugi::xml_node character) {
  if (!character) return -1;
  const pugi::xml_node p = ParagraphOf(character);
  const StoryIndex& index = doc.index();
  const int i = index.paragraphOf(p);
  if (i < 0) return -1;
  const long start = index.paragraphs()[static_cast<size_t>(i)].start;
  for (const Segment& seg : ReadParagraph(p).segments) {
    if (seg.node == character) return start + seg.offset;
  }
  return -1;
}

ActiveObject::~ActiveObject() {
  if (workbook) office::SkipRejected([this] { workbook->Close(false); });
}

void DeactivateObject(DocxDocument& doc) {
  doc.activeObject.reset();
}

void EditObject(DocxDocument& doc, pugi::xml_node character) {
  const long pos = PositionOfObject(doc, character);
  if (pos < 0) RejectDeleted("OLEFormat.Edit");
  const oxml::OleObject ole = oxml::OleObject::In(ObjectElementOf(character));
  if (!ole || ole.linked()) {
    reject(RejectCode::NotSupported, "OLEFormat.Edit",
           QStringLiteral("Only an embedded object can be opened here; a linked object is "
                          "edited in its source file."));
  }
  const QString progId = QString::fromUtf8(ole.progId());
  if (!progId.startsWith(QStringLiteral("Excel.Sheet"), Qt::CaseInsensitive)) {
    reject(RejectCode::NotSupported, "OLEFormat.Edit",
           QStringLiteral("The embedded Word can open Excel worksheets only, not \"%1\" objects.")
               .arg(progId));
  }
  package::Package& pkg = doc.package();
  const QString id = QString::fromUtf8(ole.relationshipId());
  const std::optional<package::Relationship> rel = pkg.relationship(doc.mainPart(), id);
  const QString part = rel && !rel->external ? rel->targetPart : QString();
  const QString file = QFileInfo(doc.path()).fileName();
  if (part.isEmpty() || !pkg.hasPart(part)) {
    office::rejectFile(office::RejectCode::FileNotOpened, file,
                       QStringLiteral("the embedded worksheet's part is missing (relationship "
                                      "\"%1\")")
                           .arg(id),
                       doc.mainPart());
  }
  const QByteArray bytes = pkg.partBytes(part);
  const office::excel::ApplicationRef excel = excel::EmbeddedExcel::start();
  const office::excel::WorkbookRef workbook =
      excel::EmbeddedExcel::openBytes(excel, bytes, WorkbookNameFor(doc, excel));
  // Only once the worksheet is open does the object that was active before give way.
  DeactivateObject(doc);
  auto active = std::make_shared<ActiveObject>();
  active->workbook = workbook;
  doc.activeObject = std::move(active);
  doc.selectionStart = pos;
  doc.selectionEnd = pos + 1;
}

void ReleaseObjectParts(DocxDocument& doc, const std::vector<std::string>& ids) {
  package::Package& pkg = doc.package();
  const QString main = doc.mainPart();
  std::set<std::string> used;
  for (std::string& id : oxml::RelationshipIdsWithin(doc.body().parent())) {
    used.insert(std::move(id));
  }
  std::vector<QString> released;
  for (const std::string& id : std::set<std::string>(ids.begin(), ids.end())) {
    if (id.empty() || used.count(id) != 0) continue;
    for (const package::Relationship& rel : pkg.relationships(main)) {
      if (rel.id != QString::fromStdString(id)) continue;
      pkg.removeRelationship(main, rel.id);
      if (!rel.external) released.push_back(rel.targetPart);
    }
  }
  for (const QString& part : released) {
    if (pkg.hasPart(part) && !StillReferred(pkg, part)) pkg.removePart(part);
  }
}

ow::InlineShapesRef MakeInlineShapes(DocxDocument& doc) {
  return std::make_shared<InlineShapesObject>(doc);
}

}  // namespace word
