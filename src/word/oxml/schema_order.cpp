#include "word/oxml/schema_order.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace word::oxml {

namespace {

struct Order {
  const char* parent;
  std::vector<const char*> children;
};

// Word's order of the children we write (ECMA-376 Part 1, §17, as Word writes them).
const std::vector<Order>& Orders() {
  static const std::vector<Order> orders = {
      {"w:pPr",
       {"w:pStyle",
        "w:keepNext",
        "w:keepLines",
        "w:pageBreakBefore",
        "w:framePr",
        "w:widowControl",
        "w:numPr",
        "w:suppressLineNumbers",
        "w:pBdr",
        "w:shd",
        "w:tabs",
        "w:suppressAutoHyphens",
        "w:kinsoku",
        "w:wordWrap",
        "w:overflowPunct",
        "w:topLinePunct",
        "w:autoSpaceDE",
        "w:autoSpaceDN",
        "w:bidi",
        "w:adjustRightInd",
        "w:snapToGrid",
        "w:spacing",
        "w:ind",
        "w:contextualSpacing",
        "w:mirrorIndents",
        "w:suppressOverlap",
        "w:jc",
        "w:textDirection",
        "w:textAlignment",
        "w:textboxTightWrap",
        "w:outlineLvl",
        "w:divId",
        "w:cnfStyle",
        "w:rPr",
        "w:sectPr",
        "w:pPrChange"}},
      {"w:rPr",
       {"w:rStyle",
        "w:rFonts",
        "w:b",
        "w:bCs",
        "w:i",
        "w:iCs",
        "w:caps",
        "w:smallCaps",
        "w:strike",
        "w:dstrike",
        "w:outline",
        "w:shadow",
        "w:emboss",
        "w:imprint",
        "w:noProof",
        "w:snapToGrid",
        "w:vanish",
        "w:webHidden",
        "w:color",
        "w:spacing",
        "w:w",
        "w:kern",
        "w:position",
        "w:sz",
        "w:szCs",
        "w:highlight",
        "w:u",
        "w:effect",
        "w:bdr",
        "w:shd",
        "w:fitText",
        "w:vertAlign",
        "w:rtl",
        "w:cs",
        "w:em",
        "w:lang",
        "w:eastAsianLayout",
        "w:specVanish",
        "w:oMath",
        "w:rPrChange"}},
      {"w:tblPr",
       {"w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize",
        "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd", "w:tblBorders",
        "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription",
        "w:tblPrChange"}},
      {"w:trPr",
       {"w:cnfStyle", "w:divId", "w:gridBefore", "w:gridAfter", "w:wBefore", "w:wAfter",
        "w:cantSplit", "w:trHeight", "w:tblHeader", "w:tblCellSpacing", "w:jc", "w:hidden", "w:ins",
        "w:del", "w:trPrChange"}},
      {"w:tcPr",
       {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
        "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark",
        "w:headers", "w:cellIns", "w:cellDel", "w:cellMerge", "w:tcPrChange"}},
      {"w:tblBorders",
       {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end", "w:insideH", "w:insideV"}},
      {"w:tcBorders",
       {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end", "w:insideH", "w:insideV",
        "w:tl2br", "w:tr2bl"}},
      {"w:tblCellMar", {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end"}},
      {"w:tcMar", {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end"}},
      {"w:pBdr",
       {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end", "w:between", "w:bar"}},
      {"w:tabs", {}},
      {"w:sectPr",
       {"w:headerReference",
        "w:footerReference",
        "w:footnotePr",
        "w:endnotePr",
        "w:type",
        "w:pgSz",
        "w:pgMar",
        "w:paperSrc",
        "w:pgBorders",
        "w:lnNumType",
        "w:pgNumType",
        "w:cols",
        "w:formProt",
        "w:vAlign",
        "w:noEndnote",
        "w:titlePg",
        "w:textDirection",
        "w:bidi",
        "w:rtlGutter",
        "w:docGrid",
        "w:printerSettings",
        "w:sectPrChange"}},
      {"w:settings",
       {"w:writeProtection",
        "w:view",
        "w:zoom",
        "w:removePersonalInformation",
        "w:removeDateAndTime",
        "w:doNotDisplayPageBoundaries",
        "w:displayBackgroundShape",
        "w:printPostScriptOverText",
        "w:printFractionalCharacterWidth",
        "w:printFormsData",
        "w:embedTrueTypeFonts",
        "w:embedSystemFonts",
        "w:saveSubsetFonts",
        "w:saveFormsData",
        "w:mirrorMargins",
        "w:alignBordersAndEdges",
        "w:bordersDoNotSurroundHeader",
        "w:bordersDoNotSurroundFooter",
        "w:gutterAtTop",
        "w:hideSpellingErrors",
        "w:hideGrammaticalErrors",
        "w:activeWritingStyle",
        "w:proofState",
        "w:formsDesign",
        "w:attachedTemplate",
        "w:linkStyles",
        "w:stylePaneFormatFilter",
        "w:stylePaneSortMethod",
        "w:documentType",
        "w:mailMerge",
        "w:revisionView",
        "w:trackRevisions",
        "w:doNotTrackMoves",
        "w:doNotTrackFormatting",
        "w:documentProtection",
        "w:autoFormatOverride",
        "w:styleLockTheme",
        "w:styleLockQFSet",
        "w:defaultTabStop",
        "w:autoHyphenation",
        "w:consecutiveHyphenLimit",
        "w:hyphenationZone",
        "w:doNotHyphenateCaps",
        "w:showEnvelope",
        "w:summaryLength",
        "w:clickAndTypeStyle",
        "w:defaultTableStyle",
        "w:evenAndOddHeaders",
        "w:bookFoldRevPrinting",
        "w:bookFoldPrinting",
        "w:bookFoldPrintingSheets",
        "w:drawingGridHorizontalSpacing",
        "w:drawingGridVerticalSpacing",
        "w:displayHorizontalDrawingGridEvery",
        "w:displayVerticalDrawingGridEvery",
        "w:doNotUseMarginsForDrawingGridOrigin",
        "w:drawingGridHorizontalOrigin",
        "w:drawingGridVerticalOrigin",
        "w:doNotShadeFormData",
        "w:noPunctuationKerning",
        "w:characterSpacingControl",
        "w:printTwoOnOne",
        "w:strictFirstAndLastChars",
        "w:noLineBreaksAfter",
        "w:noLineBreaksBefore",
        "w:savePreviewPicture",
        "w:doNotValidateAgainstSchema",
        "w:saveInvalidXml",
        "w:ignoreMixedContent",
        "w:alwaysShowPlaceholderText",
        "w:doNotDemarcateInvalidXml",
        "w:saveXmlDataOnly",
        "w:useXSLTWhenSaving",
        "w:saveThroughXslt",
        "w:showXMLTags",
        "w:alwaysMergeEmptyNamespace",
        "w:updateFields",
        "w:hdrShapeDefaults",
        "w:footnotePr",
        "w:endnotePr",
        "w:compat",
        "w:docVars",
        "w:rsids",
        "m:mathPr",
        "w:attachedSchema",
        "w:themeFontLang",
        "w:clrSchemeMapping",
        "w:doNotIncludeSubdocsInStats",
        "w:doNotAutoCompressPictures",
        "w:forceUpgrade",
        "w:captions",
        "w:readModeInkLockDown",
        "w:smartTagType",
        "sl:schemaLibrary",
        "w:shapeDefaults",
        "w:doNotEmbedSmartTags",
        "w:decimalSymbol",
        "w:listSeparator"}},
  };
  return orders;
}

// Property elements that stand first in their parent (after w:tblPrEx in a row).
const char* LeadingPropertyOf(const char* parent) {
  if (std::strcmp(parent, "w:p") == 0) return "w:pPr";
  if (std::strcmp(parent, "w:r") == 0) return "w:rPr";
  if (std::strcmp(parent, "w:tbl") == 0) return "w:tblPr";
  if (std::strcmp(parent, "w:tr") == 0) return "w:trPr";
  if (std::strcmp(parent, "w:tc") == 0) return "w:tcPr";
  return nullptr;
}

// Names -> numbers in a small open-addressed table: every insert asks the position of each
// child it walks past, and a formatting pass inserts a few elements into every run of a long
// document, so a look-up is one short hash of the name and one comparison.
class NameTable {
 public:
  void add(const char* name, int value) {
    entries_.push_back({name, value});
    if (entries_.size() * 2 > slots_.size())
      rehash(std::max<size_t>(16, slots_.size() * 2));
    else
      place(entries_.size() - 1);
  }
  // The number of `name`, or -1.
  int find(const char* name) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      const int e = slots_[i];
      if (e < 0) return -1;
      if (std::strcmp(entries_[static_cast<size_t>(e)].name, name) == 0)
        return entries_[static_cast<size_t>(e)].value;
    }
  }

 private:
  struct Entry {
    const char* name;
    int value;
  };
  static size_t Hash(const char* name) {
    size_t h = 14695981039346656037ULL;  // FNV-1a
    for (const char* c = name; *c != '\0'; ++c)
      h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ULL;
    return h;
  }
  void place(size_t e) {
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(entries_[e].name) & mask;
    while (slots_[i] >= 0) i = (i + 1) & mask;
    slots_[i] = static_cast<int>(e);
  }
  void rehash(size_t size) {
    slots_.assign(size, -1);
    for (size_t e = 0; e < entries_.size(); ++e) place(e);
  }
  std::vector<Entry> entries_;
  std::vector<int> slots_;  // index into entries_, -1 when free
};

struct Positions {
  NameTable parents;                // parent name -> index into children
  std::vector<NameTable> children;  // child name -> its position in the parent
};

const Positions& AllPositions() {
  static const Positions positions = [] {
    Positions out;
    for (const Order& order : Orders()) {
      if (out.parents.find(order.parent) >= 0) continue;
      out.parents.add(order.parent, static_cast<int>(out.children.size()));
      NameTable& table = out.children.emplace_back();
      for (size_t i = 0; i < order.children.size(); ++i) {
        if (table.find(order.children[i]) < 0) table.add(order.children[i], static_cast<int>(i));
      }
    }
    return out;
  }();
  return positions;
}

}  // namespace

pugi::xml_node GetOrAddChild(pugi::xml_node parent, const char* name) {
  if (pugi::xml_node existing = parent.child(name)) return existing;
  const char* lead = LeadingPropertyOf(parent.name());
  if (lead != nullptr && std::strcmp(lead, name) == 0) {
    // In a row the exceptions element w:tblPrEx comes before w:trPr.
    pugi::xml_node exceptions = parent.child("w:tblPrEx");
    return exceptions ? parent.insert_child_after(name, exceptions) : parent.prepend_child(name);
  }
  const Positions& positions = AllPositions();
  if (const int order = positions.parents.find(parent.name()); order >= 0) {
    const NameTable& children = positions.children[static_cast<size_t>(order)];
    const int mine = children.find(name);
    if (mine >= 0) {
      for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (children.find(child.name()) > mine) return parent.insert_child_before(name, child);
      }
    }
  }
  return parent.append_child(name);
}

}  // namespace word::oxml
