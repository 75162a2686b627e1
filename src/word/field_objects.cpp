// The fields of the main text and their unlinking.
#include <set>
#include <vector>

#include "office/rejected.h"
#include "word/engine.h"
#include "word/oxml/fields.h"
#include "word/paragraph_text.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;
using oxml::FieldChar;
using oxml::SimpleField;

// One piece of the main text in reading order: a child of a run (a field mark, a field code, a
// text, a break ...), or a simple field where its content begins.
struct Piece {
  pugi::xml_node node;
  pugi::xml_node run;  // empty for a simple field
  int paragraph = 0;   // in the story index
};

using NodeSet = std::set<const void*>;

const void* Key(pugi::xml_node node) {
  return node.internal_object();
}

// The pieces of the paragraphs of the main text, tables included. Text boxes are stories of
// their own: their runs sit inside drawings, which the shown runs do not look into.
std::vector<Piece> MainTextPieces(DocxDocument& doc) {
  std::vector<Piece> pieces;
  const StoryIndex& index = doc.index();
  const int count = static_cast<int>(index.paragraphs().size());
  NodeSet listed;
  for (int i = 0; i < count; ++i) {
    const pugi::xml_node p = index.paragraphs()[i].p;
    for (pugi::xml_node r : ShownRuns(p)) {
      std::vector<pugi::xml_node> simple;  // innermost first
      for (pugi::xml_node a = r.parent(); a && a != p; a = a.parent()) {
        if (oxml::IsSimpleField(a)) simple.push_back(a);
      }
      for (auto it = simple.rbegin(); it != simple.rend(); ++it) {
        if (listed.insert(Key(*it)).second) pieces.push_back({*it, {}, i});
      }
      for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && !oxml::IsRunProperties(c))
          pieces.push_back({c, r, i});
      }
    }
  }
  return pieces;
}

FieldChar::Type MarkType(const Piece& piece) {
  if (!piece.run || !oxml::IsFieldChar(piece.node)) return FieldChar::Type::Unknown;
  return FieldChar(piece.node).type();
}

// The piece holding the end mark of the complex field that begins at `begin`, or -1 when the
// main text ends first.
int EndOf(const std::vector<Piece>& pieces, size_t begin) {
  int depth = 0;
  for (size_t j = begin; j < pieces.size(); ++j) {
    const FieldChar::Type type = MarkType(pieces[j]);
    if (type == FieldChar::Type::Begin) ++depth;
    if (type == FieldChar::Type::End && --depth == 0) return static_cast<int>(j);
  }
  return -1;
}

// Where each field starts: a simple field, or the begin mark of a complex field that ends
// somewhere in the main text. A begin mark without an end is no field Word could unlink: it is
// not listed.
std::vector<pugi::xml_node> FieldStarts(const std::vector<Piece>& pieces) {
  std::vector<pugi::xml_node> starts;
  for (size_t j = 0; j < pieces.size(); ++j) {
    if (!pieces[j].run || (MarkType(pieces[j]) == FieldChar::Type::Begin && EndOf(pieces, j) >= 0))
      starts.push_back(pieces[j].node);
  }
  return starts;
}

int PieceOf(const std::vector<Piece>& pieces, pugi::xml_node node) {
  for (size_t j = 0; j < pieces.size(); ++j) {
    if (pieces[j].node == node) return static_cast<int>(j);
  }
  return -1;
}

[[noreturn]] void FieldGone() {
  reject(RejectCode::NoSuchMember, "Field.Unlink", QStringLiteral("The field was deleted."));
}

void UnlinkAt(DocxDocument& doc, pugi::xml_node start, std::vector<pugi::xml_node>& changed);

// A simple field: the fields nested in its result go first, then its runs take its place.
void UnlinkSimple(DocxDocument& doc, pugi::xml_node field, std::vector<pugi::xml_node>& changed) {
  for (;;) {
    const std::vector<Piece> pieces = MainTextPieces(doc);
    const int at = PieceOf(pieces, field);
    if (at < 0) FieldGone();
    pugi::xml_node nested;
    for (size_t j = at + 1; j < pieces.size() && !nested; ++j) {
      bool inside = false;
      for (pugi::xml_node a = pieces[j].node.parent(); a; a = a.parent()) {
        if (a == field) inside = true;
      }
      if (!inside) break;
      if (!pieces[j].run || MarkType(pieces[j]) == FieldChar::Type::Begin) nested = pieces[j].node;
    }
    if (!nested) {
      changed.push_back(doc.index().paragraphs()[pieces[at].paragraph].p);
      break;
    }
    UnlinkAt(doc, nested, changed);
  }
  SimpleField(field).unwrap();
}

// A complex field: its marks and its code go, nested fields' marks and codes with them; what
// stays is the text of its result in the runs that held it, with their formatting.
void UnlinkComplex(DocxDocument& doc, const std::vector<Piece>& pieces, int begin,
                   std::vector<pugi::xml_node>& changed) {
  const int end = EndOf(pieces, begin);
  if (end < 0) {
    reject(RejectCode::NotSupported, "Field.Unlink",
           QStringLiteral("The field has no end in the main text."));
  }
  std::vector<bool> code;  // per open field: still in its code part
  std::vector<pugi::xml_node> gone;
  std::vector<pugi::xml_node> runs;
  std::vector<pugi::xml_node> simple;
  NodeSet paragraphs;
  for (int j = begin; j <= end; ++j) {
    const Piece& piece = pieces[j];
    if (!piece.run) {
      simple.push_back(piece.node);  // its runs are dealt with as pieces of their own
      continue;
    }
    const FieldChar::Type type = MarkType(piece);
    bool remove = false;
    if (oxml::IsFieldChar(piece.node)) {
      if (type == FieldChar::Type::Begin) code.push_back(true);
      if (type == FieldChar::Type::Separate && !code.empty()) code.back() = false;
      if (type == FieldChar::Type::End && !code.empty()) code.pop_back();
      remove = true;
    } else {
      for (bool c : code) remove = remove || c;
    }
    if (!remove) continue;
    gone.push_back(piece.node);
    runs.push_back(piece.run);
    const pugi::xml_node p = doc.index().paragraphs()[piece.paragraph].p;
    if (paragraphs.insert(Key(p)).second) changed.push_back(p);
  }
  for (pugi::xml_node n : gone) n.parent().remove_child(n);
  NodeSet seen;
  for (pugi::xml_node r : runs) {
    if (seen.insert(Key(r)).second && oxml::RunIsEmpty(r)) r.parent().remove_child(r);
  }
  for (pugi::xml_node s : simple) SimpleField(s).unwrap();
}

void UnlinkAt(DocxDocument& doc, pugi::xml_node start, std::vector<pugi::xml_node>& changed) {
  if (oxml::IsSimpleField(start)) {
    UnlinkSimple(doc, start, changed);
    return;
  }
  const std::vector<Piece> pieces = MainTextPieces(doc);
  const int at = PieceOf(pieces, start);
  if (at < 0) FieldGone();
  UnlinkComplex(doc, pieces, at, changed);
}

class FieldObject : public ow::Field {
 public:
  FieldObject(DocxDocument& doc, pugi::xml_node start) : doc_(&doc), start_(start) {}
  void Unlink() override {
    std::vector<pugi::xml_node> changed;
    UnlinkAt(*doc_, start_, changed);
    // Only runs inside paragraphs went: the paragraphs stay, their texts are told again.
    std::vector<pugi::xml_node> unique;
    NodeSet seen;
    for (pugi::xml_node p : changed) {
      if (seen.insert(Key(p)).second) unique.push_back(p);
    }
    doc_->paragraphsChanged(unique);
  }

 private:
  DocxDocument* doc_;
  pugi::xml_node start_;
};

class FieldsObject : public ow::Fields {
 public:
  explicit FieldsObject(DocxDocument& doc) : doc_(&doc) {}
  int Count() override { return static_cast<int>(FieldStarts(MainTextPieces(*doc_)).size()); }
  ow::FieldRef Item(int index) override {
    const std::vector<pugi::xml_node> starts = FieldStarts(MainTextPieces(*doc_));
    if (index < 1 || index > static_cast<int>(starts.size())) {
      reject(RejectCode::NoSuchMember, "Fields.Item",
             QStringLiteral("The requested member of the collection does not exist."));
    }
    return std::make_shared<FieldObject>(*doc_, starts[index - 1]);
  }

 private:
  DocxDocument* doc_;
};

}  // namespace

ow::FieldsRef MakeFields(DocxDocument& doc) {
  return std::make_shared<FieldsObject>(doc);
}

}  // namespace word
