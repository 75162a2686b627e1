// Selection.PasteAndFormat of a range copied in Excel: the cells become a Word table in place of
// the selection, with the texts Excel displays and the cells' own formatting, as Word pastes an
// Excel range keeping its source formatting.
#include <QStringList>

#include <algorithm>
#include <string>

#include "excel/embedded_excel.h"
#include "office/rejected.h"
#include "word/inline_shapes.h"
#include "word/oxml/element.h"
#include "word/oxml/fields.h"
#include "word/oxml/inline_objects.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/run_properties.h"
#include "word/oxml/table_content.h"
#include "word/oxml/table_properties.h"
#include "word/paragraph_split.h"
#include "word/paragraph_text.h"
#include "word/run_edit.h"

namespace word {

namespace w = oxml::w;
namespace ow = office::word;
namespace xl = office::excel;

namespace {

using office::reject;
using office::RejectCode;
using oxml::BorderEdge;
using oxml::CellProperties;
using oxml::Is;
using oxml::Twips;

// Word's tables have at most 63 columns.
constexpr int kMaxWordColumns = 63;

// ---- the table ------------------------------------------------------------------------------

std::string HexColor(unsigned rgb) {
  return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper().toStdString();
}

// Word's paragraph alignment for a cell: Excel's general alignment puts numbers on the right,
// truth values and errors in the middle, and text on the left, and Word pastes it so.
int ParagraphAlignment(const xl::CopiedCell& cell) {
  switch (cell.format.horizontalAlignment) {
    case xl::xlHAlignCenter:
    case xl::xlHAlignCenterAcrossSelection:
      return ow::wdAlignParagraphCenter;
    case xl::xlHAlignRight:
      return ow::wdAlignParagraphRight;
    case xl::xlHAlignJustify:
      return ow::wdAlignParagraphJustify;
    case xl::xlHAlignDistributed:
      return ow::wdAlignParagraphDistribute;
    case xl::xlHAlignGeneral:
      break;
    default:
      return ow::wdAlignParagraphLeft;
  }
  const QMetaType::Type type = static_cast<QMetaType::Type>(cell.value.typeId());
  if (type == QMetaType::Bool) return ow::wdAlignParagraphCenter;
  if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
      type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
    return ow::wdAlignParagraphRight;
  }
  if (!cell.value.isNull() && !cell.value.canConvert<QString>()) {
    return ow::wdAlignParagraphCenter;  // an error value
  }
  return ow::wdAlignParagraphLeft;
}

int VerticalAlignment(int excel) {
  switch (excel) {
    case xl::xlVAlignTop:
      return ow::wdCellAlignVerticalTop;
    case xl::xlVAlignBottom:
      return ow::wdCellAlignVerticalBottom;
    default:
      return ow::wdCellAlignVerticalCenter;
  }
}

// Word's line style for an Excel border's style; none when Excel draws no line.
int LineStyle(int excel) {
  switch (excel) {
    case xl::xlContinuous:
      return ow::wdLineStyleSingle;
    case xl::xlDash:
      return ow::wdLineStyleDashLargeGap;
    case xl::xlDot:
      return ow::wdLineStyleDot;
    case xl::xlDouble:
      return ow::wdLineStyleDouble;
    case xl::xlDashDot:
    case xl::xlSlantDashDot:
      return ow::wdLineStyleDashDot;
    case xl::xlDashDotDot:
      return ow::wdLineStyleDashDotDot;
    default:
      return ow::wdLineStyleNone;
  }
}

// Word's line width for an Excel border's weight.
oxml::EighthPoints LineWidth(int weight) {
  switch (weight) {
    case xl::xlHairline:
      return oxml::EighthPoints(ow::wdLineWidth025pt);
    case xl::xlMedium:
      return oxml::EighthPoints(ow::wdLineWidth150pt);
    case xl::xlThick:
      return oxml::EighthPoints(ow::wdLineWidth225pt);
    default:
      return oxml::EighthPoints(ow::wdLineWidth050pt);
  }
}

// The cell's edge, written only when Excel draws a line there.
void SetEdge(const CellProperties& tcPr, BorderEdge edge, int style, int weight,
             const std::optional<unsigned>& color) {
  const int word = LineStyle(style);
  if (word == ow::wdLineStyleNone) return;
  const oxml::Border border = tcPr.addBorders().addEdge(edge);
  border.setLineStyle(word, true);
  border.setWidth(word == ow::wdLineStyleDouble ? oxml::EighthPoints(ow::wdLineWidth050pt)
                                                : LineWidth(weight));
  if (color) border.setColor(HexColor(*color).c_str());
}

// Where each copied cell goes: the top-left cell of a merged area spans its columns and starts a
// vertical merge; the cells below it continue the merge; the others of the area are covered.
struct Placement {
  int span = 1;
  enum class Role { Plain, Covered, Starts, Continues } role = Role::Plain;
};

std::vector<Placement> Placements(const xl::CopiedRange& copied) {
  std::vector<Placement> out(copied.cells.size());
  const auto at = [&](int r, int c) -> Placement& {
    return out[static_cast<size_t>(r) * static_cast<size_t>(copied.columnCount) +
               static_cast<size_t>(c)];
  };
  for (const xl::CopiedRange::Merge& m : copied.merges) {
    for (int r = m.row; r < m.row + m.rowCount; ++r) {
      for (int c = m.column; c < m.column + m.columnCount; ++c) {
        Placement& p = at(r, c);
        if (c > m.column) {
          p.role = Placement::Role::Covered;
          continue;
        }
        p.span = m.columnCount;
        if (m.rowCount > 1) {
          p.role = r == m.row ? Placement::Role::Starts : Placement::Role::Continues;
        }
      }
    }
  }
  return out;
}

void WriteText(pugi::xml_node tc, const xl::CopiedCell& cell, bool withText) {
  const pugi::xml_node p = oxml::AppendParagraph(tc);
  const oxml::ParagraphProperties pPr = oxml::ParagraphProperties::AddTo(p);
  // The cell shows as Excel shows it: no space around the text, single lines, no indents that
  // the document's Normal style would otherwise lend it.
  const oxml::Spacing spacing = pPr.addSpacing();
  spacing.setSpace(oxml::Spacing::Edge::Before, Twips(0));
  spacing.setSpace(oxml::Spacing::Edge::After, Twips(0));
  spacing.setLineMultiple(oxml::LineShare::FromLines(1));
  const oxml::Indentation ind = pPr.addInd();
  ind.setSide(oxml::Side::Left, Twips(0));
  ind.setSide(oxml::Side::Right, Twips(0));
  ind.setFirstLine(Twips(0));
  pPr.setAlignment(ParagraphAlignment(cell));
  if (!withText || cell.text.isEmpty()) return;
  const pugi::xml_node run = oxml::AppendRun(p);
  const oxml::RunProperties rPr = oxml::RunProperties::AddTo(run);
  const xl::CellFormat& f = cell.format;
  if (!f.fontName.isEmpty()) {
    const QByteArray name = f.fontName.toUtf8();
    rPr.addFonts().setLatin(name.constData());
    rPr.addFonts().setEastAsia(name.constData());
  }
  if (f.bold) rPr.setBold(true);
  if (f.italic) rPr.setItalic(true);
  if (f.fontColor) rPr.setColor(HexColor(*f.fontColor).c_str());
  // Word has no accounting underlines: they arrive as the plain lines they draw.
  if (f.underline == xl::xlUnderlineStyleSingle ||
      f.underline == xl::xlUnderlineStyleSingleAccounting) {
    rPr.setUnderline("single");
  } else if (f.underline == xl::xlUnderlineStyleDouble ||
             f.underline == xl::xlUnderlineStyleDoubleAccounting) {
    rPr.setUnderline("double");
  }
  if (f.strikethrough) rPr.setStrike();
  if (f.superscript) rPr.setVerticalAlignment("superscript");
  if (f.subscript) rPr.setVerticalAlignment("subscript");
  rPr.setSize(oxml::HalfPoints::FromPoints(f.fontSize));
  const QStringList lines = cell.text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) oxml::AppendLineBreak(run);
    if (!lines[i].isEmpty()) oxml::AppendText(run, lines[i].toUtf8().constData());
  }
}

void FillTable(pugi::xml_node tbl, const xl::CopiedRange& copied) {
  const oxml::TableProperties tblPr = oxml::TableProperties::AddTo(tbl);
  double total = 0;
  for (double width : copied.columnWidths) total += width;
  tblPr.addWidth().setTwips(Twips::FromPoints(total));
  // The columns keep the widths Excel showed them at.
  tblPr.setFixedLayout(true);
  const oxml::TableGrid grid = oxml::TableGrid::Of(tbl);
  for (double width : copied.columnWidths) grid.addColumn(Twips::FromPoints(width));

  const std::vector<Placement> placements = Placements(copied);
  for (int r = 0; r < copied.rowCount; ++r) {
    const pugi::xml_node tr = oxml::AppendRow(tbl);
    const oxml::RowProperties trPr = oxml::RowProperties::AddTo(tr);
    trPr.setHeight(Twips::FromPoints(copied.rowHeights[static_cast<size_t>(r)]));
    trPr.setHeightRule(ow::wdRowHeightAtLeast);
    for (int c = 0; c < copied.columnCount; ++c) {
      const Placement& place =
          placements[static_cast<size_t>(r) * static_cast<size_t>(copied.columnCount) +
                     static_cast<size_t>(c)];
      if (place.role == Placement::Role::Covered) continue;
      const xl::CopiedCell& cell = copied.at(r, c);
      const xl::CellFormat& last = copied.at(r, c + place.span - 1).format;
      const pugi::xml_node tc = oxml::AppendCell(tr);
      const CellProperties tcPr = CellProperties::AddTo(tc);
      double width = 0;
      for (int k = c; k < c + place.span; ++k) width += copied.columnWidths[static_cast<size_t>(k)];
      tcPr.addWidth().setTwips(Twips::FromPoints(width));
      tcPr.setGridSpan(place.span);
      if (place.role == Placement::Role::Starts)
        tcPr.setVerticalMerge(CellProperties::Merge::Restart);
      if (place.role == Placement::Role::Continues) {
        tcPr.setVerticalMerge(CellProperties::Merge::Continue);
      }
      const xl::CellFormat& f = cell.format;
      SetEdge(tcPr, BorderEdge::Top, f.borderTop, f.borderTopWeight, f.borderTopColor);
      SetEdge(tcPr, BorderEdge::Left, f.borderLeft, f.borderLeftWeight, f.borderLeftColor);
      SetEdge(tcPr, BorderEdge::Bottom, f.borderBottom, f.borderBottomWeight, f.borderBottomColor);
      SetEdge(tcPr, BorderEdge::Right, last.borderRight, last.borderRightWeight,
              last.borderRightColor);
      if (f.fillColor) tcPr.setFill(HexColor(*f.fillColor).c_str());
      tcPr.setVerticalAlignment(VerticalAlignment(f.verticalAlignment));
      WriteText(tc, cell, place.role != Placement::Role::Continues);
    }
  }
}

// ---- where the table goes -------------------------------------------------------------------

// Whether `p` must stay as a paragraph after the table: a table never ends a cell or the body,
// a paragraph that holds a section break keeps it, and bookmarks in it keep their place.
bool MustStay(pugi::xml_node p) {
  if (oxml::ParagraphProperties::Of(p).sectionProperties()) return true;
  if (p.find_node(
          [](pugi::xml_node n) { return Is(n, w::bookmarkStart) || Is(n, w::bookmarkEnd); })) {
    return true;
  }
  pugi::xml_node next = p.next_sibling();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  return !next || Is(next, w::sectPr) || Is(next, w::tcPr);
}

// Places a new table in paragraph `p` at character `offset` (the selection removed already):
// alone in its paragraph, the table takes the paragraph's place; at its start or end it goes
// before or after the paragraph; inside, the paragraph is split around it, each half keeping its
// properties.
pugi::xml_node PlaceTable(pugi::xml_node p, int offset) {
  const int length = static_cast<int>(ReadParagraph(p).text.size());
  pugi::xml_node parent = p.parent();
  if (length == 0) {
    const pugi::xml_node tbl = oxml::InsertTable(parent, p);
    if (!MustStay(p)) parent.remove_child(p);
    return tbl;
  }
  if (offset == 0) return oxml::InsertTable(parent, p);
  if (offset >= length && !MustStay(p)) return oxml::InsertTable(parent, p.next_sibling());
  SplitParagraph(p, offset);
  return oxml::InsertTable(parent, p);
}

// The relationship ids that the objects in [from, to) of paragraph `p` refer to.
std::vector<std::string> ObjectReferences(pugi::xml_node p, int from, int to) {
  std::vector<std::string> ids;
  for (const Segment& seg : ReadParagraph(p).segments) {
    if (seg.kind != SegmentKind::Single || seg.offset < from || seg.offset >= to) continue;
    for (std::string& id : oxml::RelationshipIdsWithin(seg.node)) ids.push_back(std::move(id));
  }
  return ids;
}

// Removes the characters [from, to) of `p`. A single object is taken out of its run directly,
// which keeps the nodes around it as they are.
void RemoveSelected(pugi::xml_node p, int from, int to) {
  if (to == from + 1) {
    for (const Segment& seg : ReadParagraph(p).segments) {
      if (seg.offset != from || seg.kind != SegmentKind::Single) continue;
      pugi::xml_node run = seg.run;
      run.remove_child(seg.node);
      if (oxml::RunIsEmpty(run)) run.parent().remove_child(run);
      return;
    }
  }
  // Nothing has changed yet when the text cannot be taken out (part of an equation): the paste
  // is refused as a whole rather than leaving the selection beside the table.
  if (to > from && !ReplaceInParagraph(p, from, to, QString())) {
    reject(RejectCode::NotSupported, "Selection.PasteAndFormat",
           QStringLiteral("The selection holds part of an equation; a table cannot replace it."));
  }
}

xl::CopiedRange Clipboard() {
  std::optional<xl::CopiedRange> copied;
  office::SkipRejected([&] { copied = excel::EmbeddedExcel::running()->Clipboard(); });
  if (!copied || copied->rowCount <= 0 || copied->columnCount <= 0) {
    reject(RejectCode::NotSupported, "Selection.PasteAndFormat",
           QStringLiteral("There is nothing to paste: no Excel range has been copied."));
  }
  if (copied->columnCount > kMaxWordColumns) {
    reject(RejectCode::ValueOutOfRange, "Selection.PasteAndFormat",
           QStringLiteral("The copied range has %1 columns; a Word table can have at most %2.")
               .arg(copied->columnCount)
               .arg(kMaxWordColumns));
  }
  return std::move(*copied);
}

}  // namespace

void PasteCopiedRange(DocxDocument& doc, int type) {
  if (type != ow::wdPasteDefault && type != ow::wdTableOriginalFormatting &&
      type != ow::wdFormatOriginalFormatting) {
    reject(RejectCode::NotSupported, "Selection.PasteAndFormat",
           QStringLiteral("The embedded Word pastes Excel ranges with their own formatting only "
                          "(wdPasteDefault, wdTableOriginalFormatting, "
                          "wdFormatOriginalFormatting), not as type %1.")
               .arg(type));
  }
  const xl::CopiedRange copied = Clipboard();
  const long start = std::min(doc.selectionStart, doc.selectionEnd);
  const long end = std::max(doc.selectionStart, doc.selectionEnd);
  const StoryIndex& index = doc.index();
  const int pi = index.paragraphAt(start);
  if (pi < 0 || (end > start && index.paragraphAt(end - 1) != pi) ||
      end > index.paragraphs()[static_cast<size_t>(pi)].markPos) {
    reject(RejectCode::NotSupported, "Selection.PasteAndFormat",
           QStringLiteral("A table can be pasted only over a selection within one paragraph."));
  }
  const ParagraphInfo info = index.paragraphs()[static_cast<size_t>(pi)];
  const long lengthBefore = index.length();
  const int from = static_cast<int>(start - info.start);
  const int to = static_cast<int>(end - info.start);

  const std::vector<std::string> released = ObjectReferences(info.p, from, to);
  RemoveSelected(info.p, from, to);
  const pugi::xml_node tbl = PlaceTable(info.p, from);
  FillTable(tbl, copied);

  // The object Excel had open is deactivated, and what the document no longer shows leaves the
  // package.
  DeactivateObject(doc);
  ReleaseObjectParts(doc, released);

  doc.positionsChanged();
  const long grown = doc.index().length() - lengthBefore;
  doc.keptPositionsMoved({TextEdit{start, end - start, end - start + grown}});
  // The insertion point goes after the table, as after Word's paste.
  const int t = doc.index().tableOf(tbl);
  const long after = t >= 0 ? doc.index().tables()[static_cast<size_t>(t)].end : start;
  doc.selectionStart = after;
  doc.selectionEnd = after;
}

}  // namespace word
