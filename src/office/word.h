// The Word automation surface: the objects and members of Word's object model that Tabulo's
// operations call, with the object model's names, so that an operation reads like its steps.
//
// Handles. Every object is reached through a handle (TableRef, CellRef, RangeRef, ...; see
// office/handle.h): a cheap value that shares a small proxy holding only a pointer to its document
// and the position or XML node it stands for; copying a handle copies a reference, and only the
// document owns memory. A handle may be empty, as Visual Basic's Nothing: it is safe to hold, copy
// and test (`if (table)`), and calling a member through it raises Rejected (error 91, naming the
// object), never a crash. A handle to a table, row, cell or range stays valid while its document
// is open, but like Word's own objects it refers to what stood at that place: deleting rows or
// replacing text moves what later handles see. A handle must not be used after its document is
// closed.
//
// Errors. Every call Word would reject throws office::Rejected, and no other error type leaves a
// member of this surface. Opening or saving a file that fails is a rejection too (FileNotOpened,
// FileNotSaved), whose message names the file, the part of its package at fault and the problem.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "office/handle.h"
#include "office/word_constants.h"

namespace office::word {

class Application;
class Border;
class Borders;
class BuildingBlock;
class BuildingBlockEntries;
class Cell;
class Cells;
class Column;
class Columns;
class Dialog;
class Dialogs;
class Document;
class Documents;
class Field;
class Fields;
class Find;
class Font;
class HeaderFooter;
class InlineShape;
class InlineShapes;
class OLEFormat;
class PageNumbers;
class PageSetup;
class Paragraph;
class ParagraphFormat;
class Paragraphs;
class Range;
class Replacement;
class Row;
class Rows;
class Section;
class Sections;
class Selection;
class Style;
class Styles;
class Table;
class Tables;
class TabStops;
class Template;
class Templates;
class Window;

using ApplicationRef = office::Ref<Application, "Application">;
using BorderRef = office::Ref<Border, "Border">;
using BordersRef = office::Ref<Borders, "Borders">;
using BuildingBlockRef = office::Ref<BuildingBlock, "BuildingBlock">;
using BuildingBlockEntriesRef = office::Ref<BuildingBlockEntries, "BuildingBlockEntries">;
using CellRef = office::Ref<Cell, "Cell">;
using CellsRef = office::Ref<Cells, "Cells">;
using ColumnRef = office::Ref<Column, "Column">;
using ColumnsRef = office::Ref<Columns, "Columns">;
using DocumentRef = office::Ref<Document, "Document">;
using DocumentsRef = office::Ref<Documents, "Documents">;
using FieldRef = office::Ref<Field, "Field">;
using FieldsRef = office::Ref<Fields, "Fields">;
using FindRef = office::Ref<Find, "Find">;
using FontRef = office::Ref<Font, "Font">;
using HeaderFooterRef = office::Ref<HeaderFooter, "HeaderFooter">;
using InlineShapeRef = office::Ref<InlineShape, "InlineShape">;
using InlineShapesRef = office::Ref<InlineShapes, "InlineShapes">;
using OLEFormatRef = office::Ref<OLEFormat, "OLEFormat">;
using PageNumbersRef = office::Ref<PageNumbers, "PageNumbers">;
using PageSetupRef = office::Ref<PageSetup, "PageSetup">;
using ParagraphRef = office::Ref<Paragraph, "Paragraph">;
using ParagraphFormatRef = office::Ref<ParagraphFormat, "ParagraphFormat">;
using ParagraphsRef = office::Ref<Paragraphs, "Paragraphs">;
using RangeRef = office::Ref<Range, "Range">;
using ReplacementRef = office::Ref<Replacement, "Replacement">;
using RowRef = office::Ref<Row, "Row">;
using RowsRef = office::Ref<Rows, "Rows">;
using SectionRef = office::Ref<Section, "Section">;
using SectionsRef = office::Ref<Sections, "Sections">;
using SelectionRef = office::Ref<Selection, "Selection">;
using StyleRef = office::Ref<Style, "Style">;
using StylesRef = office::Ref<Styles, "Styles">;
using TableRef = office::Ref<Table, "Table">;
using TablesRef = office::Ref<Tables, "Tables">;
using TabStopsRef = office::Ref<TabStops, "TabStops">;
using TemplateRef = office::Ref<Template, "Template">;
using TemplatesRef = office::Ref<Templates, "Templates">;
using DialogRef = office::Ref<Dialog, "Dialog">;
using DialogsRef = office::Ref<Dialogs, "Dialogs">;
using WindowRef = office::Ref<Window, "Window">;

// One edge of a table, a block of cells or a paragraph. Styles and widths are handed over as
// Word's constants, or as text holding them ("1", "8"), converted as COM converts.
class Border {
 public:
  virtual ~Border() = default;
  // The line style; wdUndefined when the cells of a selection disagree.
  virtual int LineStyle() = 0;
  virtual void SetLineStyle(const QVariant& style) = 0;
  // The width in eighths of a point (a WdLineWidth value); wdUndefined when mixed.
  virtual int LineWidth() = 0;
  virtual void SetLineWidth(const QVariant& width) = 0;
};

class Borders {
 public:
  virtual ~Borders() = default;
  // Item by WdBorderType (wdBorderTop -1 ... wdBorderVertical -6).
  virtual BorderRef Item(int borderType) = 0;
};

class Font {
 public:
  virtual ~Font() = default;
  // The Latin font name of the first character (empty when mixed, as Word's "").
  virtual QString Name() = 0;
  // An East Asian font name sets the East Asian and the Latin font; a Latin name only the Latin.
  virtual void SetName(const QString& name) = 0;
  virtual double Size() = 0;  // wdUndefined when mixed
  virtual void SetSize(double points) = 0;
  // -1 (True), 0 (False) or wdUndefined.
  virtual int Bold() = 0;
  // True (any non-zero), False (0) or wdToggle. The toggle acts on the range as a whole: all bold
  // becomes not bold; not bold or partly bold (Bold reads wdUndefined) becomes all bold.
  virtual void SetBold(int value) = 0;
};

class TabStops {
 public:
  virtual ~TabStops() = default;
  virtual int Count() = 0;
  virtual void ClearAll() = 0;
};

// The paragraph format of a range, a selection or a style. Reads give the effective value of the
// paragraphs concerned, or wdUndefined when they differ; writes set every paragraph directly.
class ParagraphFormat {
 public:
  virtual ~ParagraphFormat() = default;
  virtual double LeftIndent() = 0;
  virtual void SetLeftIndent(double points) = 0;
  virtual double RightIndent() = 0;
  virtual void SetRightIndent(double points) = 0;
  virtual double FirstLineIndent() = 0;  // negative: hanging
  virtual void SetFirstLineIndent(double points) = 0;
  virtual double CharacterUnitLeftIndent() = 0;
  virtual void SetCharacterUnitLeftIndent(double chars) = 0;
  virtual double CharacterUnitRightIndent() = 0;
  virtual void SetCharacterUnitRightIndent(double chars) = 0;
  virtual double CharacterUnitFirstLineIndent() = 0;
  virtual void SetCharacterUnitFirstLineIndent(double chars) = 0;
  virtual double SpaceBefore() = 0;
  virtual void SetSpaceBefore(double points) = 0;
  virtual double SpaceAfter() = 0;
  virtual void SetSpaceAfter(double points) = 0;
  virtual bool SpaceBeforeAuto() = 0;
  virtual void SetSpaceBeforeAuto(bool on) = 0;
  virtual bool SpaceAfterAuto() = 0;
  virtual void SetSpaceAfterAuto(bool on) = 0;
  virtual double LineUnitBefore() = 0;
  virtual void SetLineUnitBefore(double lines) = 0;
  virtual double LineUnitAfter() = 0;
  virtual void SetLineUnitAfter(double lines) = 0;
  virtual int LineSpacingRule() = 0;
  virtual void SetLineSpacingRule(int rule) = 0;
  virtual double LineSpacing() = 0;  // points
  virtual void SetLineSpacing(double points) = 0;
  virtual bool WordWrap() = 0;
  virtual void SetWordWrap(bool on) = 0;
  virtual int Alignment() = 0;
  virtual void SetAlignment(int alignment) = 0;
  virtual int OutlineLevel() = 0;  // 1..9, 10 for body text
  virtual TabStopsRef TabStops() = 0;
  virtual BordersRef Borders() = 0;
};

class Replacement {
 public:
  virtual ~Replacement() = default;
  virtual void ClearFormatting() = 0;
  virtual QString Text() = 0;
  virtual void SetText(const QString& text) = 0;
};

// Word's Find on a range, a selection or a whole document.
class Find {
 public:
  virtual ~Find() = default;
  struct ExecuteArgs {
    std::optional<QString> findText;
    std::optional<QString> replaceWith;
    std::optional<int> replace;  // WdReplace
  };
  virtual void ClearFormatting() = 0;
  virtual QString Text() = 0;
  virtual void SetText(const QString& text) = 0;
  virtual ReplacementRef Replacement() = 0;
  virtual bool MatchCase() = 0;
  virtual void SetMatchCase(bool on) = 0;
  virtual bool MatchWholeWord() = 0;
  virtual void SetMatchWholeWord(bool on) = 0;
  virtual bool MatchWildcards() = 0;
  virtual void SetMatchWildcards(bool on) = 0;
  // Whether full-width and half-width forms are told apart. The embedded engine always tells them
  // apart; the option is kept for the callers that set it and read it back.
  virtual bool MatchByte() = 0;
  virtual void SetMatchByte(bool on) = 0;
  // Sounds-like and all-word-forms matching (English only in Word): the embedded engine has
  // neither, so setting one on is rejected (NotSupported); off is the default.
  virtual bool MatchSoundsLike() = 0;
  virtual void SetMatchSoundsLike(bool on) = 0;
  virtual bool MatchAllWordForms() = 0;
  virtual void SetMatchAllWordForms(bool on) = 0;
  virtual bool Forward() = 0;
  virtual void SetForward(bool on) = 0;
  virtual int Wrap() = 0;
  virtual void SetWrap(int wrap) = 0;
  virtual bool Format() = 0;
  virtual void SetFormat(bool on) = 0;
  // Runs the search. Without a replacement, a match moves the range (or the selection) onto it.
  // Returns whether anything was found. A wildcard pattern Word would refuse is rejected.
  virtual bool Execute(const ExecuteArgs& args) = 0;
  bool Execute() { return Execute(ExecuteArgs{}); }
  // How many replacements the last Execute made (the embedded engine counts them; Word's own
  // object model does not say).
  virtual int ReplacementsMade() = 0;
};

// A contiguous span of a story between two character positions.
class Range {
 public:
  virtual ~Range() = default;
  virtual long Start() = 0;
  virtual long End() = 0;
  // The text, with "\r" for paragraph marks and "\r\a" for end-of-cell and end-of-row marks.
  virtual QString Text() = 0;
  virtual void Select() = 0;
  virtual TablesRef Tables() = 0;
  virtual CellsRef Cells() = 0;  // rejected outside tables
  virtual RowsRef Rows() = 0;
  virtual ColumnsRef Columns() = 0;
  virtual ParagraphsRef Paragraphs() = 0;
  virtual ParagraphFormatRef ParagraphFormat() = 0;
  virtual FontRef Font() = 0;
  virtual BordersRef Borders() = 0;
  virtual FindRef Find() = 0;
  // Whether the span is a rectangular block of cells of one table.
  virtual bool IsCellBlock() = 0;
};

// The selection of the document's window: a range, or a block of cells.
class Selection : public Range {
 public:
  virtual RangeRef Range() = 0;
  // Pastes what the program's Excel copied last (Range.Copy) in place of the selection, as a
  // table with the cells' displayed texts and formats, in one of the WdRecoveryType formats
  // wdPasteDefault, wdTableOriginalFormatting or wdFormatOriginalFormatting (Excel's cells keep
  // their own formatting in each). A selection inside one paragraph (an object Word activated,
  // some text, or the insertion point) is replaced; the paragraph is split around the table.
  // Rejected when nothing was copied, when the selection reaches over several paragraphs, or
  // for a block wider than Word's 63 table columns.
  virtual void PasteAndFormat(int type) = 0;
};

class Cell {
 public:
  virtual ~Cell() = default;
  virtual RangeRef Range() = 0;
  virtual void Select() = 0;
  virtual int RowIndex() = 0;
  virtual int ColumnIndex() = 0;
  virtual double RightPadding() = 0;
  virtual void SetRightPadding(double points) = 0;
  virtual int VerticalAlignment() = 0;
  virtual void SetVerticalAlignment(int alignment) = 0;
};

class Cells {
 public:
  virtual ~Cells() = default;
  virtual int Count() = 0;
  virtual CellRef Item(int index) = 0;  // 1-based, in Word's order: row by row
  virtual int VerticalAlignment() = 0;
  virtual void SetVerticalAlignment(int alignment) = 0;
};

class Row {
 public:
  virtual ~Row() = default;
  virtual RangeRef Range() = 0;
  virtual CellsRef Cells() = 0;
  virtual void Select() = 0;
  virtual void Delete() = 0;
  virtual int Index() = 0;
};

class Rows {
 public:
  virtual ~Rows() = default;
  virtual int Count() = 0;
  virtual RowRef Item(int index) = 0;
  virtual void Select() = 0;
  virtual void Delete() = 0;
  virtual int HeightRule() = 0;
  virtual void SetHeightRule(int rule) = 0;
  virtual double Height() = 0;
  virtual void SetHeight(double points) = 0;
  virtual bool HeadingFormat() = 0;
  virtual void SetHeadingFormat(bool on) = 0;
  virtual double LeftIndent() = 0;
  virtual void SetLeftIndent(double points) = 0;
};

class Column {
 public:
  virtual ~Column() = default;
  virtual CellsRef Cells() = 0;
  virtual void Select() = 0;
  virtual int Index() = 0;
};

class Columns {
 public:
  virtual ~Columns() = default;
  virtual int Count() = 0;
  virtual ColumnRef Item(int index) = 0;
};

class Table {
 public:
  virtual ~Table() = default;
  virtual RangeRef Range() = 0;
  virtual void Select() = 0;
  virtual RowsRef Rows() = 0;
  virtual ColumnsRef Columns() = 0;
  virtual CellRef Cell(int row, int column) = 0;
  virtual TablesRef Tables() = 0;  // tables nested in this one, one level down
  virtual BordersRef Borders() = 0;
  virtual int NestingLevel() = 0;
  virtual int PreferredWidthType() = 0;
  virtual void SetPreferredWidthType(int type) = 0;
  virtual double PreferredWidth() = 0;  // points, or percent for wdPreferredWidthPercent
  virtual void SetPreferredWidth(double value) = 0;
  virtual void AutoFitBehavior(int behavior) = 0;
  virtual bool AllowAutoFit() = 0;
  virtual void SetAllowAutoFit(bool on) = 0;
  virtual double TopPadding() = 0;
  virtual void SetTopPadding(double points) = 0;
  virtual double BottomPadding() = 0;
  virtual void SetBottomPadding(double points) = 0;
  virtual double LeftPadding() = 0;
  virtual void SetLeftPadding(double points) = 0;
  virtual double RightPadding() = 0;
  virtual void SetRightPadding(double points) = 0;
};

class Tables {
 public:
  virtual ~Tables() = default;
  virtual int Count() = 0;
  virtual TableRef Item(int index) = 0;
};

class Style {
 public:
  virtual ~Style() = default;
  virtual QString NameLocal() = 0;  // the Chinese name of a built-in style, as a Chinese Word
  virtual QString Name() = 0;       // the name written in the file ("heading 1")
  virtual bool BuiltIn() = 0;
  virtual ParagraphFormatRef ParagraphFormat() = 0;
  virtual FontRef Font() = 0;
};

class Styles {
 public:
  virtual ~Styles() = default;
  virtual int Count() = 0;
  // By name: the file's name, its aliases, or the Chinese name of a built-in style.
  virtual StyleRef Item(const QString& name) = 0;
};

class Paragraph {
 public:
  virtual ~Paragraph() = default;
  virtual RangeRef Range() = 0;
  virtual ParagraphFormatRef Format() = 0;
  virtual StyleRef Style() = 0;
  virtual void SetStyle(const QString& name) = 0;
  virtual int OutlineLevel() = 0;
};

class Paragraphs {
 public:
  virtual ~Paragraphs() = default;
  virtual int Count() = 0;
  virtual ParagraphRef Item(int index) = 0;
};

class PageSetup {
 public:
  virtual ~PageSetup() = default;
  virtual double PageWidth() = 0;
  virtual double PageHeight() = 0;
  virtual double LeftMargin() = 0;
  virtual double RightMargin() = 0;
  virtual double TopMargin() = 0;
  virtual double BottomMargin() = 0;
  virtual int Orientation() = 0;  // 0 portrait, 1 landscape
};

// The page numbers shown in a section's headers and footers. They belong to the section
// (w:sectPr/w:pgNumType), so every header and footer of a section reaches the same ones.
class PageNumbers {
 public:
  virtual ~PageNumbers() = default;
  // Whether the section starts its numbering anew (at StartingNumber) instead of continuing from
  // the previous section. Turning it off keeps the number format.
  virtual bool RestartNumberingAtSection() = 0;
  virtual void SetRestartNumberingAtSection(bool on) = 0;
};

// One header or footer of a section. The embedded engine has the primary ones only
// (wdHeaderFooterPrimary).
//
// Linked headers. A section whose properties name no primary header (footer) of its own shows the
// previous section's, as Word's LinkToPrevious; the first section without one shows none. Like
// Word, a linked header IS the previous section's story: its Range covers that story, and writing
// to it writes the story that both sections show. Where no section up to this one has a header,
// the story is empty: its Range is empty, reads answer for no paragraphs, and writes change
// nothing in the file (Word's result looks the same: an empty header draws nothing).
class HeaderFooter {
 public:
  virtual ~HeaderFooter() = default;
  virtual PageNumbersRef PageNumbers() = 0;
  // The whole story, with positions from 0 within it. Start, End, Text, ParagraphFormat (over
  // every paragraph of the story, those in its tables too) and Borders (the paragraphs' borders)
  // are served; the other members of Range are rejected (NotSupported) on a header or footer story
  // in the embedded engine, which serves them in the main text only.
  virtual RangeRef Range() = 0;
  // Whether the section shows the previous section's header or footer, having none of its own
  // (false for the first section).
  virtual bool LinkToPrevious() = 0;
};

class Section {
 public:
  virtual ~Section() = default;
  virtual RangeRef Range() = 0;
  virtual PageSetupRef PageSetup() = 0;
  virtual int Index() = 0;
  // A header or footer by WdHeaderFooterIndex; the embedded engine has the primary ones only
  // (1): first-page and even-page ones are rejected (NotSupported), other indices NoSuchMember.
  virtual HeaderFooterRef Headers(int index) = 0;
  virtual HeaderFooterRef Footers(int index) = 0;
};

class Sections {
 public:
  virtual ~Sections() = default;
  virtual int Count() = 0;
  virtual SectionRef Item(int index) = 0;
};

// The OLE side of an inline shape that is an embedded or linked object.
class OLEFormat {
 public:
  virtual ~OLEFormat() = default;
  // The programmatic identifier of the object's program: "Excel.Sheet.12", "Excel.Sheet.8",
  // "Word.Document.12", ...
  virtual QString ProgId() = 0;
  // Opens the object in its program for editing, as double-clicking it does, and makes the object
  // the selection of the document's window. The embedded Word knows one program: an embedded
  // Excel worksheet opens in the program's Excel as its active workbook, and stays open there
  // until the object is deactivated (pasted over, another object activated, or the document
  // closed), which closes it without saving. Rejected for other programs, for linked objects and
  // for an embedding that cannot be read; nothing changes then.
  virtual void Edit() = 0;
};

// An object in the text layer of the main story: a picture, chart, SmartArt, OLE object ... that
// takes one character of the text. Floating shapes are not inline shapes. The handle stands for
// the object's XML; it goes stale when the object is deleted.
class InlineShape {
 public:
  virtual ~InlineShape() = default;
  virtual int Type() = 0;  // WdInlineShapeType
  // The one character the object occupies.
  virtual RangeRef Range() = 0;
  // Rejected for a shape that is not an OLE object (a picture, a chart ...).
  virtual OLEFormatRef OLEFormat() = 0;
};

// The inline shapes of the main story in document order, as they are at the time of each call.
class InlineShapes {
 public:
  virtual ~InlineShapes() = default;
  virtual int Count() = 0;
  virtual InlineShapeRef Item(int index) = 0;  // 1-based
};

class Document {
 public:
  virtual ~Document() = default;
  virtual QString FullName() = 0;
  virtual QString Name() = 0;
  virtual TablesRef Tables() = 0;
  virtual ParagraphsRef Paragraphs() = 0;
  virtual StylesRef Styles() = 0;
  virtual SectionsRef Sections() = 0;
  virtual RangeRef Content() = 0;              // the whole main text
  virtual FieldsRef Fields() = 0;              // the fields of the main text
  virtual InlineShapesRef InlineShapes() = 0;  // of the main text
  virtual RangeRef Range(long start, long end) = 0;
  virtual double DefaultTabStop() = 0;
  virtual void SetDefaultTabStop(double points) = 0;
  virtual void UndoClear() = 0;
  virtual bool Saved() = 0;
  virtual void Save() = 0;
  virtual void SaveAs(const QString& path) = 0;
  virtual void Close() = 0;
};

// A field of the main text: a simple field or one written as field characters, nested ones
// included, listed in the order of their beginnings.
class Field {
 public:
  virtual ~Field() = default;
  // Replaces the field by its current result, kept as plain text with its formatting; fields
  // nested in the result go with it. A field without a result leaves nothing.
  virtual void Unlink() = 0;
};

class Fields {
 public:
  virtual ~Fields() = default;
  virtual int Count() = 0;
  virtual FieldRef Item(int index) = 0;  // 1-based
};

class Documents {
 public:
  virtual ~Documents() = default;
  virtual int Count() = 0;
  virtual DocumentRef Item(int index) = 0;
  virtual DocumentRef Open(const QString& path) = 0;
};

// The window that shows a document.
class Window {
 public:
  virtual ~Window() = default;
  // Whether the document map (Word's navigation pane of headings) is shown.
  virtual bool DocumentMap() = 0;
  virtual void SetDocumentMap(bool on) = 0;
};

// One entry of a template's building blocks (a named piece of content, such as a table of
// contents), inserted into documents as Word inserts it from its galleries.
class BuildingBlock {
 public:
  virtual ~BuildingBlock() = default;
  virtual QString Name() = 0;
  // Inserts the entry at `where` (an insertion point, or a span within one paragraph that it
  // replaces), with its formatting and the styles it needs when `richText` is set; returns the
  // range of what was inserted. A table of contents in it is brought up to date on insertion.
  virtual RangeRef Insert(const RangeRef& where, bool richText) = 0;
};

class BuildingBlockEntries {
 public:
  virtual ~BuildingBlockEntries() = default;
  virtual int Count() = 0;
  // By 1-based index or by name ("自动目录 1"); rejected when there is no such entry.
  virtual BuildingBlockRef Item(const QVariant& indexOrName) = 0;
};

// A template Word has loaded: the Normal template, an attached one, or a building-blocks file.
class Template {
 public:
  virtual ~Template() = default;
  virtual QString Name() = 0;
  virtual QString FullName() = 0;
  virtual BuildingBlockEntriesRef BuildingBlockEntries() = 0;
};

class Templates {
 public:
  virtual ~Templates() = default;
  virtual int Count() = 0;
  // By 1-based index, by file name, or by full path; rejected when there is no such template.
  virtual TemplateRef Item(const QVariant& indexOrName) = 0;
};

// One of Word's built-in dialog boxes.
class Dialog {
 public:
  virtual ~Dialog() = default;
  // Shows the dialog and carries out what the user chose in it; -1 when the user confirmed it,
  // 0 when the user cancelled it, as Word's Show returns.
  virtual int Show() = 0;
};

// Word's built-in dialog boxes by WdWordDialog number. The embedded Word has the file-open
// dialog (wdDialogFileOpen, 80), which asks the front end for a file; another number is
// rejected.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual DialogRef Item(int index) = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual DocumentsRef Documents() = 0;
  virtual DocumentRef ActiveDocument() = 0;  // rejected when no document is open
  virtual SelectionRef Selection() = 0;      // of the active document's window
  virtual WindowRef ActiveWindow() = 0;      // the active document's window; rejected without one
  virtual TemplatesRef Templates() = 0;      // the templates Word has loaded
  virtual DialogsRef Dialogs() = 0;
  virtual int DisplayAlerts() = 0;
  virtual void SetDisplayAlerts(int level) = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool on) = 0;
  virtual void Activate() = 0;
};

}  // namespace office::word
