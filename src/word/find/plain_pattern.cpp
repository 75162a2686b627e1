// Plain-text Find: the text is literal except for Word's caret codes.
#include "word/find/find_messages.h"
#include "word/find/special_codes.h"
#include "word/find/translate.h"

namespace word::find {
namespace {

// The expression for one caret code that Word takes in a plain search.
QString codeRegex(const SpecialCode& code) {
  switch (code.kind) {
    case CodeKind::AnyCharacter:
      return QLatin1String(kAnyCharacter);
    case CodeKind::AnyDigit:
      return QStringLiteral("[0-9]");
    case CodeKind::AnyLetter:
      return QStringLiteral("\\p{L}");
    case CodeKind::WhiteSpace:
      // Word's ^w is any run of spaces, no-break spaces and tabs, taken whole.
      return QStringLiteral("[ \\t\\x{a0}]+");
    case CodeKind::SectionBreak:
      // A section break shows as "\f" in place of its paragraph's mark, the last character the
      // search sees of a paragraph; a manual page break shows the same character inside the text.
      return QStringLiteral("\\x{0c}(?![\\s\\S])");
    case CodeKind::Character:
    case CodeKind::FoundText:
    case CodeKind::Clipboard:
      break;
  }
  return RegexLiteral(code.character);
}

}  // namespace

Translation TranslatePlain(const QString& text) {
  Translation result;
  qsizetype pos = 0;
  while (pos < text.size()) {
    if (text[pos] == u'^') {
      const SpecialCode code = ReadSpecialCode(text, pos, CodeContext::PlainFind);
      if (!code.valid) {
        return Translation{{}, false, InvalidFindCodeMessage(text.mid(pos, code.length))};
      }
      result.regex += codeRegex(code);
      pos += code.length;
      continue;
    }
    const char32_t character =
        text.at(pos).isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text[pos], text[pos + 1])
            : text[pos].unicode();
    result.regex += RegexLiteral(character);
    pos += character > 0xFFFF ? 2 : 1;
  }
  return result;
}

}  // namespace word::find
