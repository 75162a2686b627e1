// tabulo replace: Word's Find and Replace All over the main text of a document.
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "office/word.h"
#include "word/embedded_word.h"

namespace cli {

int RunReplace(const QStringList& args, Streams io) {
  namespace ow = office::word;
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("replace"),
      QStringLiteral("Find and replace all over the main text of a .docx, as Word's Replace "
                     "All does (special codes such as ^p ^t ^#, and with --wildcards Word's "
                     "wildcard syntax with \\1..\\9 in the replacement). Prints how many "
                     "replacements were made."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("The document."));
  AddOutputOptions(parser);
  parser.addOption(
      {QStringLiteral("find"), QStringLiteral("The text to find."), QStringLiteral("TEXT")});
  parser.addOption(
      {QStringLiteral("replace"), QStringLiteral("The replacement text."), QStringLiteral("TEXT")});
  parser.addOption({QStringLiteral("wildcards"), QStringLiteral("Use Word's wildcard syntax.")});
  parser.addOption({QStringLiteral("match-case"), QStringLiteral("Match upper and lower case.")});
  parser.addOption({QStringLiteral("whole-word"), QStringLiteral("Find whole words only.")});
  int status = 0;
  if (!Parse(parser, QStringLiteral("replace"), args, io.out, io.err, status)) return status;
  if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("find")) ||
      !parser.isSet(QStringLiteral("replace"))) {
    io.err << "tabulo replace: give IN.docx, --find TEXT and --replace TEXT (see 'tabulo replace "
              "--help')\n";
    return 2;
  }
  const QString input = parser.positionalArguments().front();
  const QString output = OutputPath(parser, input, io.err);
  if (output.isEmpty()) return 2;
  return Guarded(input, io.err, [&] {
    const ow::ApplicationRef word = word::CreateEmbeddedWord();
    const ow::DocumentRef doc = word->Documents()->Open(input);
    const ow::FindRef find = doc->Content()->Find();
    find->ClearFormatting();
    find->Replacement()->ClearFormatting();
    find->SetMatchWildcards(parser.isSet(QStringLiteral("wildcards")));
    find->SetMatchCase(parser.isSet(QStringLiteral("match-case")));
    find->SetMatchWholeWord(parser.isSet(QStringLiteral("whole-word")));
    find->Execute({parser.value(QStringLiteral("find")), parser.value(QStringLiteral("replace")),
                   ow::wdReplaceAll});
    doc->SaveAs(output);
    io.out << find->ReplacementsMade() << "\n";
    return 0;
  });
}

}  // namespace cli
