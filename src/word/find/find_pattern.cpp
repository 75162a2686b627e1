#include "word/find/find_pattern.h"

#include <deque>
#include <tuple>

#include "word/find/find_messages.h"
#include "word/find/translate.h"

namespace word::find {
namespace {

// A refused text; its expression matches nothing, should anyone run it regardless.
CompiledFind invalid(const QString& error) {
  CompiledFind result;
  result.regex = QRegularExpression(QStringLiteral("(?!)"));
  result.valid = false;
  result.error = error;
  return result;
}

// A valid search that never matches.
CompiledFind findsNothing() {
  CompiledFind result;
  result.regex = QRegularExpression(QStringLiteral("(?!)"));
  result.valid = true;
  return result;
}

// Paragraph text is well-formed UTF-16, so half a surrogate pair in the Find What text can
// never be found; PCRE2 would refuse to compile it.
bool hasUnpairedSurrogate(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (text[i].isSurrogate()) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

CompiledFind Compile(const QString& findText, const FindOptions& options);

}  // namespace

CompiledFind CompileFind(const QString& findText, const FindOptions& options) {
  // Passes run the same few searches over and over (one per table, one per round of a rule):
  // the last texts compiled are kept, with the engine's compiled and optimised program, which
  // copies of a QRegularExpression share.
  struct Entry {
    QString text;
    FindOptions options;
    CompiledFind compiled;
  };
  static thread_local std::deque<Entry> recent;
  const auto key = [](const FindOptions& o) {
    return std::tie(o.matchCase, o.matchWholeWord, o.matchWildcards);
  };
  for (const Entry& e : recent) {
    if (e.text == findText && key(e.options) == key(options)) return e.compiled;
  }
  CompiledFind compiled = Compile(findText, options);
  recent.push_front({findText, options, compiled});
  if (recent.size() > 8) recent.pop_back();
  return compiled;
}

namespace {

CompiledFind Compile(const QString& findText, const FindOptions& options) {
  if (findText.size() > kMaxTextLength) return invalid(TooLongMessage());
  if (findText.isEmpty() || hasUnpairedSurrogate(findText)) return findsNothing();
  const bool wildcards = options.matchWildcards;
  const Translation translation =
      wildcards ? TranslateWildcards(findText) : TranslatePlain(findText);
  if (!translation.ok) return invalid(translation.error);

  QString body = translation.regex;
  if (!wildcards && options.matchWholeWord) {
    const QString boundary = QLatin1String(kWordBoundary);
    body = boundary + QStringLiteral("(?:") + body + QStringLiteral(")") + boundary;
  }
  QRegularExpression::PatternOptions patternOptions =
      QRegularExpression::UseUnicodePropertiesOption;
  if (!wildcards && !options.matchCase) {
    patternOptions |= QRegularExpression::CaseInsensitiveOption;
  }
  // Word never finds an empty stretch of text ("<" alone, "a{0}"), so neither do we; this also
  // spares the engine from stepping over empty matches in a replace-all.
  CompiledFind result;
  result.regex = QRegularExpression(QStringLiteral("(*NOTEMPTY)") + body, patternOptions);
  if (!result.regex.isValid()) return invalid(InvalidPatternMessage());
  result.regex.optimize();
  result.valid = true;
  return result;
}

}  // namespace

}  // namespace word::find
