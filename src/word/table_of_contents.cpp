#include "word/table_of_contents.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>

#include "word/builtin_styles.h"
#include "word/oxml/fields.h"
#include "word/oxml/identifiers.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/run_properties.h"
#include "word/oxml/section_properties.h"
#include "word/oxml/settings.h"
#include "word/oxml/style.h"
#include "word/page_estimate.h"

namespace word {

namespace w = oxml::w;

namespace {

using oxml::BookmarkMark;
using oxml::Is;
using oxml::ParagraphProperties;
using oxml::Twips;

const char* const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A field as its marks stand in the XML: the runs holding fldChar begin, separate and end.
struct Field {
  pugi::xml_node begin, separate, end;
  QString code;
};

class FieldCollector : public pugi::xml_tree_walker {
 public:
  std::vector<Field> fields;
  bool for_each(pugi::xml_node& node) override {
    if (Is(node, w::fldChar)) {
      const oxml::FieldChar::Type type = oxml::FieldChar(node).type();
      if (type == oxml::FieldChar::Type::Begin) {
        open_.push_back({node.parent(), {}, {}, {}});
      } else if (type == oxml::FieldChar::Type::Separate && !open_.empty()) {
        open_.back().separate = node.parent();
      } else if (type == oxml::FieldChar::Type::End && !open_.empty()) {
        open_.back().end = node.parent();
        fields.push_back(open_.back());
        open_.pop_back();
      }
    } else if (Is(node, w::instrText) && !open_.empty() && !open_.back().separate) {
      open_.back().code += QString::fromUtf8(node.text().get());
    }
    return true;
  }

 private:
  std::vector<Field> open_;
};

struct Switches {
  int from = 1;
  int to = 9;
  bool hyperlinks = false;
};

bool IsTocField(const QString& code) {
  static const QRegularExpression toc(QStringLiteral("^\\s*TOC(\\s|$)"),
                                      QRegularExpression::CaseInsensitiveOption);
  return toc.match(code).hasMatch();
}

Switches ReadSwitches(const QString& code) {
  Switches s;
  static const QRegularExpression levels(QStringLiteral("\\\\o\\s*\"?\\s*(\\d)\\s*-\\s*(\\d)"));
  if (const QRegularExpressionMatch m = levels.match(code); m.hasMatch()) {
    s.from = std::max(1, m.captured(1).toInt());
    s.to = std::min(9, m.captured(2).toInt());
  }
  s.hyperlinks = code.contains(QLatin1String("\\h"), Qt::CaseInsensitive);
  return s;
}

struct Heading {
  pugi::xml_node p;
  int level;
  QString text;
};

int OutlineLevelOf(DocxDocument& doc, pugi::xml_node p) {
  const pugi::xml_node lvl = doc.styles().paragraphProperty(p, w::outlineLvl);
  return ParagraphProperties(lvl.parent()).outlineLevel().value_or(10);  // 10: body text
}

// What a contents entry shows of a heading: its text, with tabs and breaks as spaces.
QString EntryText(const QString& story) {
  QString text = story;
  for (QChar& c : text) {
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  }
  return text.trimmed();
}

std::vector<Heading> CollectHeadings(DocxDocument& doc, const Switches& s, pugi::xml_node skipA,
                                     pugi::xml_node skipB) {
  std::vector<Heading> out;
  const StoryIndex& index = doc.index();
  for (const ParagraphInfo& info : index.paragraphs()) {
    if (info.p == skipA || info.p == skipB) continue;
    const int level = OutlineLevelOf(doc, info.p);
    if (level < s.from || level > s.to) continue;
    const QString text = EntryText(index.text(info.start, info.markPos));
    if (!text.isEmpty()) out.push_back({info.p, level, text});
  }
  return out;
}

// Bookmark names and ids not yet used in the main text.
class Bookmarks {
 public:
  explicit Bookmarks(pugi::xml_node body) {
    for (const BookmarkMark& b : BookmarkMark::StartsWithin(body)) {
      names_.insert(QString::fromUtf8(b.name()).toLower());
      nextId_ = std::max(nextId_, b.idNumber() + 1);
    }
  }
  // The _Toc bookmark around heading `p`: the one it has, or a new one around its content.
  QString around(pugi::xml_node p) {
    for (const BookmarkMark& start : BookmarkMark::StartsIn(p)) {
      const QString name = QString::fromUtf8(start.name());
      if (!name.startsWith(QLatin1String("_Toc"))) continue;
      if (start.endIn(p)) return name;
    }
    QString name;
    do {
      name = QStringLiteral("_Toc%1").arg(nextName_++);
    } while (names_.contains(name.toLower()));
    names_.insert(name.toLower());
    BookmarkMark::AddAround(p, nextId_, name.toUtf8().constData());
    ++nextId_;
    return name;
  }

 private:
  QSet<QString> names_;
  long long nextId_ = 0;
  long long nextName_ = 100000001;  // Word's _Toc names carry nine digits
};

// The right tab of the entries: half a point inside the right margin of the section, as Word
// sets it, so that page numbers never wrap; at least half an inch from the left margin. What the
// section leaves unset is Word's default A4 page with margins of 90 points.
Twips TabPosition(DocxDocument& doc, pugi::xml_node p) {
  const int i = doc.index().paragraphOf(p);
  const long pos = i >= 0 ? doc.index().paragraphs()[static_cast<size_t>(i)].start : 0;
  const oxml::SectionProperties sect(doc.index().sectionPropertiesAt(pos, doc.body()));
  using Margin = oxml::SectionProperties::Margin;
  const auto points = [](std::optional<Twips> v, double fallback) {
    return v ? v->points() : fallback;
  };
  const double width = points(sect.pageWidth(), 595.3) - points(sect.margin(Margin::Left), 90) -
                       points(sect.margin(Margin::Right), 90) -
                       points(sect.margin(Margin::Gutter), 0);
  return Twips::FromPoints(std::max(36.0, width - 0.5));
}

void SetEntryProperties(DocxDocument& doc, pugi::xml_node p, int level, Twips tab) {
  const ParagraphProperties pPr = ParagraphProperties::AddTo(p);
  const oxml::Style style(FindOrAddBuiltInStyle(doc, QStringLiteral("toc %1").arg(level)));
  pPr.setStyleId(style.id());
  pPr.removeTabs();
  ParagraphProperties::AddTab(pPr.addTabs(), ParagraphProperties::TabAlignment::Right,
                              ParagraphProperties::TabLeader::Dot, tab);
  oxml::RunProperties::AddTo(p).setNoProof();
}

// The runs of one entry: the heading's text, a tab and the PAGEREF field of its bookmark.
QString EntryXml(const Heading& h, const QString& bookmark, bool hyperlink) {
  const QString hidden = QStringLiteral("<w:rPr><w:noProof/><w:webHidden/></w:rPr>");
  auto run = [&](const QString& inner) {
    return QStringLiteral("<w:r>") + hidden + inner + QStringLiteral("</w:r>");
  };
  QString runs =
      QStringLiteral("<w:r><w:rPr><w:noProof/></w:rPr><w:t xml:space=\"preserve\">%1</w:t></w:r>")
          .arg(h.text.toHtmlEscaped());
  runs += run(QStringLiteral("<w:tab/>"));
  runs += run(QStringLiteral("<w:fldChar w:fldCharType=\"begin\"/>"));
  runs += run(QStringLiteral("<w:instrText xml:space=\"preserve\"> PAGEREF %1 \\h </w:instrText>")
                  .arg(bookmark));
  runs += run(QStringLiteral("<w:fldChar w:fldCharType=\"separate\"/>"));
  runs += run(QStringLiteral("<w:t>1</w:t>"));
  runs += run(QStringLiteral("<w:fldChar w:fldCharType=\"end\"/>"));
  if (!hyperlink) return runs;
  return QStringLiteral("<w:hyperlink w:anchor=\"%1\" w:history=\"1\">%2</w:hyperlink>")
      .arg(bookmark, runs);
}

// Copies the elements of `xml` into `p` after `after` (at the end when empty); returns the last.
pugi::xml_node InsertXml(pugi::xml_node p, pugi::xml_node after, const QString& xml) {
  pugi::xml_document fragment;
  const QByteArray utf8 = (QStringLiteral("<f xmlns:w=\"%1\">").arg(QLatin1String(kWordNs)) + xml +
                           QStringLiteral("</f>"))
                              .toUtf8();
  fragment.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()));
  for (pugi::xml_node c = fragment.first_child().first_child(); c; c = c.next_sibling()) {
    after = after ? p.insert_copy_after(c, after) : p.append_copy(c);
  }
  return after;
}

void RemoveBetween(pugi::xml_node first, pugi::xml_node stop) {
  for (pugi::xml_node n = first; n && n != stop;) {
    const pugi::xml_node next = n.next_sibling();
    n.parent().remove_child(n);
    n = next;
  }
}

// Removes the shown result of the field; returns false when its marks are not where we can edit.
bool ClearResult(const Field& f) {
  const pugi::xml_node pb = f.separate.parent();
  const pugi::xml_node pe = f.end.parent();
  if (!Is(pb, w::p) || !Is(pe, w::p) || pb.parent() != pe.parent()) return false;
  if (pb == pe) {
    RemoveBetween(f.separate.next_sibling(), f.end);
    return true;
  }
  bool ordered = false;
  for (pugi::xml_node n = pb.next_sibling(); n; n = n.next_sibling()) ordered = ordered || n == pe;
  if (!ordered) return false;
  RemoveBetween(f.separate.next_sibling(), pugi::xml_node());
  RemoveBetween(pb.next_sibling(), pe);
  pugi::xml_node first = pe.first_child();
  if (Is(first, w::pPr)) first = first.next_sibling();
  RemoveBetween(first, f.end);
  return true;
}

void FillPageNumbers(DocxDocument& doc,
                     const std::vector<std::pair<pugi::xml_node, pugi::xml_node>>& pages) {
  const std::vector<int> estimate = EstimatePages(doc);
  std::vector<pugi::xml_node> entries;
  for (const auto& [text, heading] : pages) {
    const int i = doc.index().paragraphOf(heading);
    const int page = i >= 0 ? estimate[static_cast<size_t>(i)] : 1;
    text.text().set(QByteArray::number(page).constData());
    pugi::xml_node entry = text.parent();
    while (entry && !Is(entry, w::p)) entry = entry.parent();
    if (entry) entries.push_back(entry);
  }
  // A page number of another length moves what follows it.
  doc.paragraphsChanged(entries);
}

void Rebuild(DocxDocument& doc, const Field& f) {
  if (!f.separate || !ClearResult(f)) return;
  doc.positionsChanged();
  const pugi::xml_node pb = f.separate.parent();
  const pugi::xml_node pe = f.end.parent();
  const Switches switches = ReadSwitches(f.code);
  const std::vector<Heading> headings = CollectHeadings(doc, switches, pb, pe);
  if (headings.empty()) {
    InsertXml(pb, f.separate,
              QStringLiteral("<w:r><w:rPr><w:b/><w:bCs/><w:noProof/></w:rPr><w:t>%1</w:t></w:r>")
                  .arg(QString::fromUtf16(kNoEntriesText)));
    doc.positionsChanged();
    return;
  }
  const Twips tab = TabPosition(doc, pb);
  Bookmarks bookmarks(doc.body());
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pageTexts;  // (page number w:t, heading)
  pugi::xml_node para = pb;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (i > 0) para = para.parent().insert_child_after(w::p, para);
    SetEntryProperties(doc, para, headings[i].level, tab);
    const QString bookmark = bookmarks.around(headings[i].p);
    const pugi::xml_node last = InsertXml(para, i == 0 ? f.separate : pugi::xml_node(),
                                          EntryXml(headings[i], bookmark, switches.hyperlinks));
    const pugi::xml_node runs = Is(last, w::hyperlink) ? last : para;
    const pugi::xpath_node pageText = runs.select_node("(w:r/w:t)[last()]");
    pageTexts.emplace_back(pageText.node(), headings[i].p);
  }
  if (pb == pe) {
    // The end of the field stands in a paragraph of its own after the entries, as Word writes it.
    pugi::xml_node tail = para.parent().insert_child_after(w::p, para);
    for (pugi::xml_node n = f.end; n;) {
      const pugi::xml_node next = n.next_sibling();
      tail.append_move(n);
      n = next;
    }
  }
  doc.positionsChanged();
  FillPageNumbers(doc, pageTexts);
}

}  // namespace

QString OwnGlossaryXml() {
  return QStringLiteral(
             "<w:glossaryDocument xmlns:w=\"%1\"><w:docParts><w:docPart><w:docPartPr>"
             "<w:name w:val=\"自动目录 1\"/><w:category><w:name w:val=\"内置\"/><w:gallery "
             "w:val=\"tocs\"/></w:category>"
             "</w:docPartPr><w:docPartBody>"
             "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/>"
             "</w:docPartObj></w:sdtPr><w:sdtContent>"
             "<w:p><w:pPr><w:pStyle w:val=\"TOC Heading\"/></w:pPr>"
             "<w:r><w:rPr><w:lang w:val=\"zh-CN\"/></w:rPr><w:t>目录</w:t></w:r></w:p>"
             "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
             "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-3\" \\h \\z \\u "
             "</w:instrText></w:r>"
             "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:fldChar "
             "w:fldCharType=\"end\"/></w:r></w:p>"
             "</w:sdtContent></w:sdt></w:docPartBody></w:docPart></w:docParts></"
             "w:glossaryDocument>")
      .arg(QLatin1String(kWordNs));
}

void UpdateTablesOfContents(DocxDocument& doc, const std::vector<pugi::xml_node>& nodes) {
  std::vector<Field> tocs;
  for (pugi::xml_node n : nodes) {
    FieldCollector collector;
    pugi::xml_node root = n;
    root.traverse(collector);
    for (const Field& f : collector.fields) {
      if (IsTocField(f.code)) tocs.push_back(f);
    }
  }
  if (tocs.empty()) return;
  for (const Field& f : tocs) Rebuild(doc, f);
  oxml::Settings(doc.settings(true)).setUpdateFields(true);
  doc.formattingChanged();
}

}  // namespace word
