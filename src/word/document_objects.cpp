// The embedded Word's application, documents, paragraphs, styles and sections.
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

#include "office/rejected.h"
#include "office/units.h"
#include "word/building_blocks.h"
#include "word/builtin_styles.h"
#include "word/embedded_word.h"
#include "word/engine.h"
#include "word/header_footer.h"
#include "word/oxml/header_footer_references.h"
#include "word/oxml/names.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/section_properties.h"
#include "word/oxml/settings.h"
#include "word/oxml/style.h"

namespace word {

namespace w = oxml::w;

namespace {

using office::reject;
using office::RejectCode;

[[noreturn]] void NoSuchMember(const char* member) {
  reject(RejectCode::NoSuchMember, member,
         QStringLiteral("The requested member of the collection does not exist."));
}

// ---- styles ---------------------------------------------------------------------------------

class StyleObject : public ow::Style {
 public:
  StyleObject(DocxDocument& doc, pugi::xml_node style) : doc_(&doc), style_(style) {}
  QString NameLocal() override { return doc_->styles().localNameOf(style_); }
  QString Name() override { return doc_->styles().nameOf(style_); }
  bool BuiltIn() override { return !oxml::Style(style_).custom(); }
  ow::ParagraphFormatRef ParagraphFormat() override {
    return MakeStyleParagraphFormat(*doc_, style_);
  }
  ow::FontRef Font() override { return MakeStyleFont(*doc_, style_); }

 private:
  DocxDocument* doc_;
  pugi::xml_node style_;
};

class StylesObject : public ow::Styles {
 public:
  explicit StylesObject(DocxDocument& doc) : doc_(&doc) {}
  int Count() override {
    int n = 0;
    for (pugi::xml_node s = doc_->styles().root().child(w::style); s; s = s.next_sibling(w::style))
      ++n;
    return n;
  }
  ow::StyleRef Item(const QString& name) override {
    // A built-in style the file does not define yet is added, as Word's always exist.
    const pugi::xml_node style = FindOrAddBuiltInStyle(*doc_, name);
    if (!style) NoSuchMember("Styles.Item");
    return std::make_shared<StyleObject>(*doc_, style);
  }

 private:
  DocxDocument* doc_;
};

// ---- paragraphs -----------------------------------------------------------------------------

class ParagraphObject : public ow::Paragraph {
 public:
  ParagraphObject(DocxDocument& doc, pugi::xml_node p) : doc_(&doc), p_(p) {}
  ow::RangeRef Range() override {
    const ParagraphInfo& info = this->info();
    return MakeRange(*doc_, info.start, info.markPos + 1);
  }
  ow::ParagraphFormatRef Format() override { return MakeParagraphFormat(*doc_, {p_}); }
  ow::StyleRef Style() override {
    const StyleSheet& styles = doc_->styles();
    pugi::xml_node style =
        styles.byId(QString::fromUtf8(oxml::ParagraphProperties::Of(p_).styleId()));
    if (!style) style = styles.defaultStyle("paragraph");
    if (!style) NoSuchMember("Paragraph.Style");
    return std::make_shared<StyleObject>(*doc_, style);
  }
  void SetStyle(const QString& name) override {
    const pugi::xml_node style = FindOrAddBuiltInStyle(*doc_, name);
    if (!style) NoSuchMember("Paragraph.Style");
    oxml::ParagraphProperties::AddTo(p_).setStyleId(oxml::Style(style).id());
    doc_->formattingChanged();
  }
  int OutlineLevel() override { return Format()->OutlineLevel(); }

 private:
  ParagraphInfo info() {
    const int i = doc_->index().paragraphOf(p_);
    if (i < 0)
      reject(RejectCode::NoSuchMember, "Paragraph", QStringLiteral("The paragraph was deleted."));
    return doc_->index().paragraphs()[i];
  }
  DocxDocument* doc_;
  pugi::xml_node p_;
};

class ParagraphsObject : public ow::Paragraphs {
 public:
  ParagraphsObject(DocxDocument& doc, std::vector<pugi::xml_node> paragraphs)
      : doc_(&doc), paragraphs_(std::move(paragraphs)) {}
  int Count() override { return static_cast<int>(paragraphs_.size()); }
  ow::ParagraphRef Item(int index) override {
    if (index < 1 || index > Count()) NoSuchMember("Paragraphs.Item");
    return MakeParagraph(*doc_, paragraphs_[index - 1]);
  }

 private:
  DocxDocument* doc_;
  std::vector<pugi::xml_node> paragraphs_;
};

// ---- sections -------------------------------------------------------------------------------

class PageSetupObject : public ow::PageSetup {
 public:
  explicit PageSetupObject(pugi::xml_node sectPr) : sect_(sectPr) {}
  // Without a page size or margins Word uses A4 portrait with its default margins.
  double PageWidth() override { return sect_.pageWidth().value_or(Twips(11906)).points(); }
  double PageHeight() override { return sect_.pageHeight().value_or(Twips(16838)).points(); }
  double LeftMargin() override { return margin(Margin::Left, 1800); }
  double RightMargin() override { return margin(Margin::Right, 1800); }
  double TopMargin() override { return margin(Margin::Top, 1440); }
  double BottomMargin() override { return margin(Margin::Bottom, 1440); }
  int Orientation() override { return sect_.landscape() ? 1 : 0; }

 private:
  using Margin = oxml::SectionProperties::Margin;
  using Twips = oxml::Twips;
  double margin(Margin which, double fallbackTwips) const {
    return sect_.margin(which).value_or(Twips(fallbackTwips)).points();
  }
  oxml::SectionProperties sect_;
};

struct SectionPlace {
  pugi::xml_node sectPr;
  long start;
  long end;
};

std::vector<SectionPlace> SectionsOf(DocxDocument& doc) {
  std::vector<SectionPlace> out;
  const StoryIndex& index = doc.index();
  long start = 0;
  for (const ParagraphInfo& p : index.paragraphs()) {
    if (p.endsSection && p.cell < 0) {
      out.push_back({oxml::ParagraphProperties::Of(p.p).sectionProperties(), start, p.markPos + 1});
      start = p.markPos + 1;
    }
  }
  out.push_back({doc.body().child(w::sectPr), start, index.length()});
  return out;
}

// The section at 1-based `index`, rejected when the document has no such section any more.
SectionPlace SectionAt(DocxDocument& doc, int index) {
  const std::vector<SectionPlace> all = SectionsOf(doc);
  if (index < 1 || index > static_cast<int>(all.size())) NoSuchMember("Section");
  return all[index - 1];
}

// Page numbering is a property of the section, read afresh from its w:sectPr at each call: the
// section may have ended (its break deleted) since the object was taken.
class PageNumbersObject : public ow::PageNumbers {
 public:
  PageNumbersObject(DocxDocument& doc, int section) : doc_(&doc), section_(section) {}
  bool RestartNumberingAtSection() override {
    return oxml::SectionProperties(SectionAt(*doc_, section_).sectPr).restartsNumbering();
  }
  void SetRestartNumberingAtSection(bool on) override {
    pugi::xml_node sectPr = SectionAt(*doc_, section_).sectPr;
    if (!sectPr && !on) return;
    // A body without final section properties has Word's defaults: numbering continues.
    if (!sectPr) sectPr = doc_->body().append_child(w::sectPr);
    oxml::SectionProperties(sectPr).setRestartsNumbering(on);
    doc_->formattingChanged();
  }

 private:
  DocxDocument* doc_;
  int section_;
};

// A section's primary header or footer. Its page numbers belong to the section; its story is the
// one the section shows, looked up afresh at each call since sections come and go with their
// breaks.
class HeaderFooterObject : public ow::HeaderFooter {
 public:
  HeaderFooterObject(DocxDocument& doc, int section, oxml::HeaderFooterKind kind)
      : doc_(&doc), section_(section), kind_(kind) {}
  ow::PageNumbersRef PageNumbers() override {
    return std::make_shared<PageNumbersObject>(*doc_, section_);
  }
  ow::RangeRef Range() override {
    std::vector<pugi::xml_node> sections;
    for (const SectionPlace& place : SectionsOf(*doc_)) sections.push_back(place.sectPr);
    if (section_ > static_cast<int>(sections.size())) NoSuchMember("Section");
    sections.resize(static_cast<size_t>(section_));
    const pugi::xml_node root = ShownHeaderFooter(*doc_, sections, kind_);
    return MakeHeaderFooterRange(
        *doc_, root,
        kind_ == oxml::HeaderFooterKind::Header ? "Headers(1).Range" : "Footers(1).Range");
  }
  bool LinkToPrevious() override {
    const pugi::xml_node sectPr = SectionAt(*doc_, section_).sectPr;
    return section_ > 1 && oxml::PrimaryReferenceId(sectPr, kind_).empty();
  }

 private:
  DocxDocument* doc_;
  int section_;
  oxml::HeaderFooterKind kind_;
};

class SectionObject : public ow::Section {
 public:
  SectionObject(DocxDocument& doc, int index) : doc_(&doc), index_(index) {}
  ow::RangeRef Range() override {
    const SectionPlace place = this->place();
    return MakeRange(*doc_, place.start, place.end);
  }
  ow::PageSetupRef PageSetup() override {
    return std::make_shared<PageSetupObject>(place().sectPr);
  }
  int Index() override { return index_; }
  ow::HeaderFooterRef Headers(int index) override {
    return primary(index, "Section.Headers", oxml::HeaderFooterKind::Header);
  }
  ow::HeaderFooterRef Footers(int index) override {
    return primary(index, "Section.Footers", oxml::HeaderFooterKind::Footer);
  }

 private:
  SectionPlace place() { return SectionAt(*doc_, index_); }
  ow::HeaderFooterRef primary(int index, const char* member, oxml::HeaderFooterKind kind) {
    place();
    if (index == ow::wdHeaderFooterFirstPage || index == ow::wdHeaderFooterEvenPages) {
      office::reject(office::RejectCode::NotSupported, member,
                     kind == oxml::HeaderFooterKind::Header
                         ? QStringLiteral("Only the primary header is available")
                         : QStringLiteral("Only the primary footer is available"));
    }
    if (index != ow::wdHeaderFooterPrimary) NoSuchMember(member);
    return std::make_shared<HeaderFooterObject>(*doc_, index_, kind);
  }
  DocxDocument* doc_;
  int index_;
};

class SectionsObject : public ow::Sections {
 public:
  explicit SectionsObject(DocxDocument& doc) : doc_(&doc) {}
  int Count() override { return static_cast<int>(SectionsOf(*doc_).size()); }
  ow::SectionRef Item(int index) override {
    if (index < 1 || index > Count()) NoSuchMember("Sections.Item");
    return std::make_shared<SectionObject>(*doc_, index);
  }

 private:
  DocxDocument* doc_;
};

// ---- windows --------------------------------------------------------------------------------

// What the document's window shows besides the document; it lives as long as the document.
struct WindowState {
  bool documentMap = false;
};

class WindowObject : public ow::Window {
 public:
  explicit WindowObject(std::shared_ptr<WindowState> state) : state_(std::move(state)) {}
  bool DocumentMap() override { return state_->documentMap; }
  void SetDocumentMap(bool on) override { state_->documentMap = on; }

 private:
  std::shared_ptr<WindowState> state_;
};

// ---- documents and the application ----------------------------------------------------------

class EmbeddedApplication;

class DocumentObject : public ow::Document {
 public:
  DocumentObject(EmbeddedApplication& app, DocxDocument& doc) : app_(&app), doc_(&doc) {}
  QString FullName() override { return doc_->path(); }
  QString Name() override { return QFileInfo(doc_->path()).fileName(); }
  ow::TablesRef Tables() override {
    const StoryIndex& index = doc_->index();
    std::vector<pugi::xml_node> tables;
    for (int t : index.topLevelTables()) tables.push_back(index.tables()[t].tbl);
    return MakeTables(*doc_, std::move(tables));
  }
  ow::ParagraphsRef Paragraphs() override {
    return MakeParagraphs(*doc_, 0, doc_->index().length());
  }
  ow::StylesRef Styles() override { return MakeStyles(*doc_); }
  ow::SectionsRef Sections() override { return MakeSections(*doc_); }
  ow::FieldsRef Fields() override { return MakeFields(*doc_); }
  ow::InlineShapesRef InlineShapes() override { return MakeInlineShapes(*doc_); }
  ow::RangeRef Content() override { return MakeRange(*doc_, 0, doc_->index().length()); }
  ow::RangeRef Range(long start, long end) override {
    if (start < 0 || end < 0)
      reject(RejectCode::ValueOutOfRange, "Document.Range", QStringLiteral("Value out of range"));
    return MakeRange(*doc_, start, end);
  }
  double DefaultTabStop() override {
    // Word's default is 0.74 cm (420 twips), two characters of its default Chinese text.
    return oxml::Settings(doc_->settings(false))
        .defaultTabStop()
        .value_or(oxml::Twips(420))
        .points();
  }
  void SetDefaultTabStop(double points) override {
    if (!(points >= 0 && points <= 1584)) {
      reject(RejectCode::ValueOutOfRange, "Document.DefaultTabStop",
             QStringLiteral("Value out of range"));
    }
    oxml::Settings(doc_->settings(true)).setDefaultTabStop(oxml::Twips::FromPoints(points));
    doc_->formattingChanged();
  }
  void UndoClear() override { doc_->clearUndo(); }
  bool Saved() override { return !doc_->modified(); }
  void Save() override { doc_->save(); }
  void SaveAs(const QString& path) override { doc_->saveAs(path); }
  void Close() override;

 private:
  EmbeddedApplication* app_;
  DocxDocument* doc_;
};

class EmbeddedApplication : public ow::Application,
                            public std::enable_shared_from_this<EmbeddedApplication> {
 public:
  explicit EmbeddedApplication(FileChooser chooseFile) : chooseFile_(std::move(chooseFile)) {}

  ow::DocumentsRef Documents() override;
  ow::DocumentRef ActiveDocument() override {
    if (docs_.empty()) {
      reject(RejectCode::NoDocument, "ActiveDocument",
             QStringLiteral("This command is not available because no document is open."));
    }
    return std::make_shared<DocumentObject>(*this, *docs_[active_]);
  }
  ow::SelectionRef Selection() override {
    if (docs_.empty()) {
      reject(RejectCode::NoDocument, "Selection",
             QStringLiteral("This command is not available because no document is open."));
    }
    return MakeSelection(*docs_[active_]);
  }
  ow::WindowRef ActiveWindow() override {
    if (docs_.empty()) {
      reject(RejectCode::NoDocument, "ActiveWindow",
             QStringLiteral("This command is not available because no document is open."));
    }
    std::shared_ptr<WindowState>& state = windows_[docs_[active_].get()];
    if (!state) state = std::make_shared<WindowState>();
    return std::make_shared<WindowObject>(state);
  }
  ow::TemplatesRef Templates() override {
    // Building blocks go into the active document, where the selection they are inserted at is.
    std::weak_ptr<EmbeddedApplication> self = weak_from_this();
    return MakeTemplates(templates_, [self]() -> DocxDocument* {
      const auto app = self.lock();
      return app && !app->docs_.empty() ? app->docs_[app->active_].get() : nullptr;
    });
  }
  ow::DialogsRef Dialogs() override;
  int DisplayAlerts() override { return alerts_; }
  void SetDisplayAlerts(int level) override {
    if (level != ow::wdAlertsNone && level != ow::wdAlertsAll && level != ow::wdAlertsMessageBox) {
      reject(RejectCode::ValueOutOfRange, "DisplayAlerts", QStringLiteral("Value out of range"));
    }
    alerts_ = level;
  }
  bool Visible() override { return visible_; }
  void SetVisible(bool on) override { visible_ = on; }
  void Activate() override {}

  int count() const { return static_cast<int>(docs_.size()); }
  ow::DocumentRef item(int index) {
    if (index < 1 || index > count()) NoSuchMember("Documents.Item");
    return std::make_shared<DocumentObject>(*this, *docs_[index - 1]);
  }
  // A file that cannot be read is rejected with FileNotOpened, naming the file and the problem;
  // one too large for memory is such a file too, rather than an error of another type.
  ow::DocumentRef open(const QString& path) {
    try {
      docs_.push_back(DocxDocument::Open(path));
    } catch (const std::bad_alloc&) {
      office::rejectFile(RejectCode::FileNotOpened, QFileInfo(path).fileName(),
                         QStringLiteral("the document is too large to read into memory"));
    }
    active_ = docs_.size() - 1;
    return item(count());
  }
  // The file-open dialog: the front end's chooser, then Documents.Open of the file chosen.
  int showFileOpen() {
    const QString path =
        chooseFile_ ? chooseFile_(QStringLiteral("打开"), QStringLiteral("Word 文档 (*.docx)"))
                    : QString();
    if (path.isEmpty()) return 0;
    open(path);
    return -1;
  }
  void close(DocxDocument* doc) {
    for (size_t i = 0; i < docs_.size(); ++i) {
      if (docs_[i].get() == doc) {
        windows_.erase(doc);
        docs_.erase(docs_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    active_ = docs_.empty() ? 0 : docs_.size() - 1;
  }

 private:
  std::vector<std::unique_ptr<DocxDocument>> docs_;
  std::unordered_map<const DocxDocument*, std::shared_ptr<WindowState>> windows_;
  std::shared_ptr<TemplateLibrary> templates_ = std::make_shared<TemplateLibrary>();
  size_t active_ = 0;
  FileChooser chooseFile_;
  int alerts_ = ow::wdAlertsAll;
  bool visible_ = false;
};

void DocumentObject::Close() {
  app_->close(doc_);
}

class DocumentsObject : public ow::Documents {
 public:
  explicit DocumentsObject(std::shared_ptr<EmbeddedApplication> app) : app_(std::move(app)) {}
  int Count() override { return app_->count(); }
  ow::DocumentRef Item(int index) override { return app_->item(index); }
  ow::DocumentRef Open(const QString& path) override { return app_->open(path); }

 private:
  std::shared_ptr<EmbeddedApplication> app_;
};

class FileOpenDialog : public ow::Dialog {
 public:
  explicit FileOpenDialog(std::shared_ptr<EmbeddedApplication> app) : app_(std::move(app)) {}
  int Show() override { return app_->showFileOpen(); }

 private:
  std::shared_ptr<EmbeddedApplication> app_;
};

class DialogsObject : public ow::Dialogs {
 public:
  explicit DialogsObject(std::shared_ptr<EmbeddedApplication> app) : app_(std::move(app)) {}
  ow::DialogRef Item(int index) override {
    if (index != ow::wdDialogFileOpen) {
      reject(RejectCode::NoSuchMember, "Dialogs.Item",
             QStringLiteral("The embedded Word has the file-open dialog (%1) only, not %2.")
                 .arg(ow::wdDialogFileOpen)
                 .arg(index));
    }
    return std::make_shared<FileOpenDialog>(app_);
  }

 private:
  std::shared_ptr<EmbeddedApplication> app_;
};

ow::DialogsRef EmbeddedApplication::Dialogs() {
  return std::make_shared<DialogsObject>(shared_from_this());
}

ow::DocumentsRef EmbeddedApplication::Documents() {
  return std::make_shared<DocumentsObject>(shared_from_this());
}

}  // namespace

ow::ParagraphsRef MakeParagraphs(DocxDocument& doc, long start, long end) {
  const Span span(doc, start, end);
  return std::make_shared<ParagraphsObject>(doc, ParagraphNodes(doc.index(), span.paragraphs()));
}

ow::ParagraphRef MakeParagraph(DocxDocument& doc, pugi::xml_node p) {
  return std::make_shared<ParagraphObject>(doc, p);
}

ow::StylesRef MakeStyles(DocxDocument& doc) {
  return std::make_shared<StylesObject>(doc);
}

ow::SectionsRef MakeSections(DocxDocument& doc) {
  return std::make_shared<SectionsObject>(doc);
}

office::word::ApplicationRef CreateEmbeddedWord(FileChooser chooseFile) {
  return std::make_shared<EmbeddedApplication>(std::move(chooseFile));
}

}  // namespace word
