// tabulo contents: inserts Word's automatic table of contents ("自动目录 1").
#include <QCommandLineParser>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/document_batch.h"
#include "office/rejected.h"
#include "paragraphs/contents_pass.h"

namespace cli {

int RunContents(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(parser, QStringLiteral("contents"),
                QStringLiteral(
                    "Insert Word's automatic table of contents (自动目录 1: the title 目录 and the "
                    "headings of levels 1 to 3 with links and page numbers) at the start of the "
                    "document or before a paragraph (自动生成目录). The entries come from the "
                    "heading styles that 'tabulo headings' gives. Page numbers are estimated; the "
                    "document asks Word to update its fields when it is opened."));
  parser.addPositionalArgument(QStringLiteral("IN.docx"), QStringLiteral("One or more documents."),
                               QStringLiteral("IN.docx..."));
  AddDocumentOutputOptions(parser);
  parser.addOption(
      {QStringLiteral("at-paragraph"),
       QStringLiteral("Insert before paragraph N (1-based, paragraphs in tables counted as Word "
                      "counts them); default: the start of the document."),
       QStringLiteral("N")});
  parser.addOption(
      {QStringLiteral("building-blocks"),
       QStringLiteral("Take 自动目录 1 from this building-blocks template (.dotx) instead of "
                      "Word's (%1); the environment variable TABULO_BUILDING_BLOCKS does the "
                      "same. Without Word's file the program's own 自动目录 1 is used.")
           .arg(paragraphs::BuildingBlocksTemplatePath()),
       QStringLiteral("FILE")});
  int status = 0;
  if (!Parse(parser, QStringLiteral("contents"), args, io.out, io.err, status)) return status;
  int at = 0;
  if (parser.isSet(QStringLiteral("at-paragraph"))) {
    bool ok = false;
    at = parser.value(QStringLiteral("at-paragraph")).toInt(&ok);
    if (!ok || at < 1) {
      io.err << "tabulo contents: --at-paragraph takes a paragraph number from 1\n";
      return 2;
    }
  }
  const QString templatePath = parser.isSet(QStringLiteral("building-blocks"))
                                   ? parser.value(QStringLiteral("building-blocks"))
                                   : paragraphs::BuildingBlocksTemplatePath();
  return ForEachDocument(
      QStringLiteral("contents"), parser, io,
      [&](office::word::Application& word, office::word::Document& doc, TerminalUi&) {
        long start = 0;
        if (at > 0) {
          const office::word::ParagraphsRef all = doc.Paragraphs();
          if (at > all->Count()) {
            throw office::Rejected(
                office::RejectCode::NoSuchMember, QStringLiteral("--at-paragraph"),
                QStringLiteral("the document has %1 paragraphs, not %2").arg(all->Count()).arg(at));
          }
          start = all->Item(at)->Range()->Start();
        }
        doc.Range(start, start)->Select();
        paragraphs::InsertTableOfContents(word, templatePath);
        return true;
      });
}

}  // namespace cli
