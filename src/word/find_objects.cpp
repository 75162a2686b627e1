// Find and Replace of the embedded Word. Matching runs over each paragraph's text (its mark
// included, as "\r", or "\f" where it ends a section), across run boundaries; a replacement is
// written into the run of the first character it replaces, so the text keeps its formatting.
//
// Limits we keep: a match never spans two paragraphs, and a replacement that would remove or add
// a paragraph mark is not made (Word would join or split paragraphs there).
//
// A section break is the one mark a replacement may remove. Word then ends the section there: the
// paragraph keeps an ordinary paragraph mark, its text becomes part of the following section,
// which keeps its own properties, and the properties of the section that ended (its page setup,
// its header and footer references, its page numbering) go with the break.
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include "office/rejected.h"
#include "word/engine.h"
#include "word/find/find_pattern.h"
#include "word/oxml/paragraph_properties.h"
#include "word/oxml/section_properties.h"
#include "word/paragraph_text.h"
#include "word/run_edit.h"

namespace word {

namespace {

using office::reject;
using office::RejectCode;

class ReplacementObject : public ow::Replacement {
 public:
  void ClearFormatting() override {}
  QString Text() override { return text; }
  void SetText(const QString& t) override { text = t; }
  QString text;
};

// One paragraph of the search scope, with the part of it the scope covers.
struct Piece {
  pugi::xml_node p;
  long start;  // story position of the paragraph
  int from;    // offsets within the paragraph text plus mark
  int to;
};

class FindObject : public ow::Find {
 public:
  FindObject(DocxDocument& doc, std::shared_ptr<FindTarget> target)
      : doc_(&doc),
        target_(std::move(target)),
        replacement_(std::make_shared<ReplacementObject>()) {}

  void ClearFormatting() override { format_ = false; }
  QString Text() override { return text_; }
  void SetText(const QString& t) override { text_ = t; }
  ow::ReplacementRef Replacement() override { return replacement_; }
  bool MatchCase() override { return options_.matchCase; }
  void SetMatchCase(bool on) override { options_.matchCase = on; }
  bool MatchWholeWord() override { return options_.matchWholeWord; }
  void SetMatchWholeWord(bool on) override { options_.matchWholeWord = on; }
  bool MatchWildcards() override { return options_.matchWildcards; }
  void SetMatchWildcards(bool on) override { options_.matchWildcards = on; }
  // Paragraph text is compared character by character, so full-width and half-width forms never
  // match each other, whichever way this is set: Chinese text is the same under both settings.
  bool MatchByte() override { return matchByte_; }
  void SetMatchByte(bool on) override { matchByte_ = on; }
  bool MatchSoundsLike() override { return false; }
  void SetMatchSoundsLike(bool on) override { refuseOption(on, "Find.MatchSoundsLike"); }
  bool MatchAllWordForms() override { return false; }
  void SetMatchAllWordForms(bool on) override { refuseOption(on, "Find.MatchAllWordForms"); }
  bool Forward() override { return forward_; }
  void SetForward(bool on) override { forward_ = on; }
  int Wrap() override { return wrap_; }
  void SetWrap(int wrap) override {
    if (wrap < ow::wdFindStop || wrap > ow::wdFindAsk) {
      reject(RejectCode::ValueOutOfRange, "Find.Wrap", QStringLiteral("Value out of range"));
    }
    wrap_ = wrap;
  }
  bool Format() override { return format_; }
  void SetFormat(bool on) override { format_ = on; }
  int ReplacementsMade() override { return replaced_; }

  bool Execute(const ExecuteArgs& args) override {
    if (args.findText) text_ = *args.findText;
    if (args.replaceWith) replacement_->text = *args.replaceWith;
    const int replace = args.replace.value_or(ow::wdReplaceNone);
    if (replace < ow::wdReplaceNone || replace > ow::wdReplaceAll) {
      reject(RejectCode::ValueOutOfRange, "Find.Execute", QStringLiteral("Value out of range"));
    }
    replaced_ = 0;
    const word::find::CompiledFind compiled = word::find::CompileFind(text_, options_);
    if (!compiled.valid) reject(RejectCode::BadParameter, "Find.Execute", compiled.error);
    if (text_.isEmpty()) return false;
    if (replace != ow::wdReplaceNone) {
      const auto check = word::find::CheckReplacement(
          replacement_->text, compiled.regex.captureCount(), options_.matchWildcards);
      if (!check.valid) reject(RejectCode::BadParameter, "Find.Execute", check.error);
    }
    if (replace == ow::wdReplaceAll) return replaceAll(compiled.regex);
    return findOne(compiled.regex, replace == ow::wdReplaceOne);
  }

 private:
  // What a paragraph offers to the search: its text and its mark, a section break (^b) at the
  // end of a section, a paragraph mark (^p) elsewhere.
  static QString SubjectOf(pugi::xml_node p) { return ReadParagraph(p).text + ParagraphMarkOf(p); }

  static void refuseOption(bool on, const char* member) {
    if (on) reject(RejectCode::NotSupported, member, QStringLiteral("Not supported"));
  }

  std::vector<Piece> pieces(long start, long end) {
    const Span scope(*doc_, start, end);
    const StoryIndex& index = doc_->index();
    std::vector<Piece> out;
    const bool block = scope.block().table >= 0;
    for (int i : scope.paragraphs()) {
      const ParagraphInfo& info = index.paragraphs()[i];
      const int length = static_cast<int>(info.markPos - info.start) + 1;
      int from = 0;
      int to = length;
      if (!block) {
        from = static_cast<int>(std::clamp(start - info.start, 0L, static_cast<long>(length)));
        to = static_cast<int>(std::clamp(end - info.start, 0L, static_cast<long>(length)));
      }
      if (from < to) out.push_back({info.p, info.start, from, to});
    }
    return out;
  }

  // The scope to search: the range or selection; a collapsed one searches on to the end.
  std::pair<long, long> bounds() {
    const Span scope = target_->scope();
    if (scope.start() == scope.end()) return {scope.start(), doc_->index().length()};
    return {scope.start(), scope.end()};
  }

  std::optional<std::pair<long, long>> search(const QRegularExpression& regex, long start,
                                              long end) {
    std::vector<Piece> list = pieces(start, end);
    if (!forward_) std::reverse(list.begin(), list.end());
    for (const Piece& piece : list) {
      const QString subject = SubjectOf(piece.p).left(piece.to);
      std::optional<std::pair<long, long>> found;
      for (auto it = regex.globalMatch(subject, piece.from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found = std::make_pair(piece.start + m.capturedStart(), piece.start + m.capturedEnd());
        if (forward_) break;
      }
      if (found) return found;
    }
    return std::nullopt;
  }

  bool findOne(const QRegularExpression& regex, bool replaceIt) {
    auto [start, end] = bounds();
    auto found = search(regex, start, end);
    const Span scope = target_->scope();
    if (!found && wrap_ == ow::wdFindContinue && scope.start() > 0)
      found = search(regex, 0, scope.start());
    if (!found) return false;
    target_->found(found->first, found->second);
    if (replaceIt) {
      const StoryIndex& index = doc_->index();
      const int p = index.paragraphAt(found->first);
      const ParagraphInfo& info = index.paragraphs()[p];
      const QString subject = SubjectOf(info.p);
      const QRegularExpressionMatch m = regex.match(
          subject.left(static_cast<int>(found->second - info.start)), found->first - info.start);
      if (!m.hasMatch()) return true;
      if (const std::optional<TextEdit> edit = replaceMatch(info.p, subject, m)) {
        replaced_ = 1;
        sectionsEnded();
        // The found text, selected above, becomes the replacement: its end moves with the edit.
        doc_->paragraphChanged(info.p, {Moved(*edit, info.start)});
      }
    }
    return true;
  }

  bool replaceAll(const QRegularExpression& regex) {
    auto [start, end] = bounds();
    // From an insertion point Word goes on to the end and, told to continue, round from the
    // start to where it began: the whole story.
    const Span scope = target_->scope();
    if (wrap_ == ow::wdFindContinue && scope.start() == scope.end()) start = 0;
    // Positions are brought up to date once, after the last replacement: the pieces were cut
    // before, and each paragraph is read from its XML.
    // The edits are kept in positions from before the first of them, as the selection and the
    // ranges held across the replace-all are moved over all of them at once.
    std::vector<pugi::xml_node> changed;
    std::vector<TextEdit> edits;
    for (const Piece& piece : pieces(start, end)) {
      const QString subject = SubjectOf(piece.p);
      std::vector<QRegularExpressionMatch> matches;
      for (auto it = regex.globalMatch(subject.left(piece.to), piece.from); it.hasNext();) {
        matches.push_back(it.next());
      }
      // Back to front, so that the offsets of the matches not yet replaced still hold.
      const size_t first = edits.size();
      for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        if (const std::optional<TextEdit> edit = replaceMatch(piece.p, subject, *m)) {
          edits.push_back(Moved(*edit, piece.start));
        }
      }
      if (edits.size() == first) continue;
      std::reverse(edits.begin() + static_cast<std::ptrdiff_t>(first), edits.end());
      changed.push_back(piece.p);
      replaced_ += static_cast<int>(edits.size() - first);
    }
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.at < b.at; });
    if (changed.empty()) return false;  // nothing replaced: the document is as it was
    sectionsEnded();
    doc_->paragraphsChanged(changed, edits);
    return replaced_ > 0;
  }

  // Replaces one match in paragraph `p`; the edit made, in offsets within the paragraph, or
  // nothing when Word would not make this replacement.
  std::optional<TextEdit> replaceMatch(pugi::xml_node p, const QString& subject,
                                       const QRegularExpressionMatch& m) {
    QString text = word::find::ExpandReplacement(replacement_->text, m, options_.matchWildcards);
    if (!options_.matchCase && !options_.matchWildcards) {
      text = word::find::ApplyFoundCase(text, m.captured(0));
    }
    int from = static_cast<int>(m.capturedStart());
    int to = static_cast<int>(m.capturedEnd());
    const int mark = static_cast<int>(subject.size()) - 1;
    bool endsBreak = false;
    if (to > mark) {
      // The match takes the paragraph mark: only a replacement that puts the same mark back is
      // made, or one that removes a section break (the paragraph mark stays).
      if (text.endsWith(subject.back())) {
        text.chop(1);
      } else if (subject.back() == QChar(0x0C)) {
        endsBreak = true;
      } else {
        return std::nullopt;
      }
      to = mark;
    }
    if (text.contains(QLatin1Char('\r')) || from > to) return std::nullopt;
    if (from == to && text.isEmpty() && !endsBreak) return std::nullopt;
    if ((from < to || !text.isEmpty()) && !ReplaceInParagraph(p, from, to, text)) {
      return std::nullopt;
    }
    if (endsBreak) {
      oxml::SectionProperties(oxml::ParagraphProperties::Of(p).sectionProperties()).remove();
      sectionBreaksRemoved_ = true;
    }
    return TextEdit{from, to - from, static_cast<long>(text.size())};
  }

  // A removed section break turns its '\f' mark into '\r': the same positions, but the story's
  // paragraphs and sections are read anew.
  void sectionsEnded() {
    if (!sectionBreaksRemoved_) return;
    sectionBreaksRemoved_ = false;
    doc_->positionsChanged();
  }

  // An edit within a paragraph, in positions of the story.
  static TextEdit Moved(TextEdit edit, long paragraphStart) {
    edit.at += paragraphStart;
    return edit;
  }

  DocxDocument* doc_;
  std::shared_ptr<FindTarget> target_;
  std::shared_ptr<ReplacementObject> replacement_;
  QString text_;
  word::find::FindOptions options_;
  bool forward_ = true;
  int wrap_ = ow::wdFindStop;
  bool format_ = false;
  bool matchByte_ = false;
  bool sectionBreaksRemoved_ = false;
  int replaced_ = 0;
};

}  // namespace

ow::FindRef MakeFind(DocxDocument& doc, std::shared_ptr<FindTarget> target) {
  return std::make_shared<FindObject>(doc, std::move(target));
}

}  // namespace word
