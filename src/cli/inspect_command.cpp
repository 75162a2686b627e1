// tabulo inspect: what the embedded Word (or Excel) sees in a file.
#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "word/docx_document.h"
#include "word/inspection.h"

#if __has_include("cli/inspect_workbook.h")
#include "cli/inspect_workbook.h"
#define TABULO_HAS_WORKBOOKS 1
#endif

namespace cli {

namespace {

QString Visible(QString text) {
  text.replace(QLatin1Char('\r'), QStringLiteral("¶"));
  text.replace(QChar(0x07), QStringLiteral("¤"));
  text.replace(QLatin1Char('\t'), QStringLiteral("→"));
  return text;
}

void PrintText(const QJsonObject& doc, QTextStream& out) {
  out << "Document: " << doc.value(QStringLiteral("file")).toString() << "\n";
  const QJsonArray sections = doc.value(QStringLiteral("sections")).toArray();
  out << "Sections: " << sections.size() << "\n";
  for (const QJsonValue& s : sections) {
    const QJsonObject o = s.toObject();
    out << "  page " << o.value(QStringLiteral("page_width")).toDouble() << " x "
        << o.value(QStringLiteral("page_height")).toDouble() << " pt, margins left "
        << o.value(QStringLiteral("left_margin")).toDouble() << " right "
        << o.value(QStringLiteral("right_margin")).toDouble() << " pt, "
        << o.value(QStringLiteral("orientation")).toString() << "\n";
  }
  const QJsonArray paragraphs = doc.value(QStringLiteral("paragraphs")).toArray();
  out << "Paragraphs: " << paragraphs.size() << "\n";
  int n = 0;
  for (const QJsonValue& p : paragraphs) {
    const QJsonObject o = p.toObject();
    out << "  " << ++n << (o.value(QStringLiteral("in_table")).toBool() ? " [table]" : "") << " ["
        << o.value(QStringLiteral("style")).toString() << ", align "
        << o.value(QStringLiteral("alignment")).toInt() << "] "
        << Visible(o.value(QStringLiteral("text")).toString()) << "\n";
  }
  const QJsonArray tables = doc.value(QStringLiteral("tables")).toArray();
  out << "Tables: " << tables.size() << "\n";
  n = 0;
  for (const QJsonValue& t : tables) {
    const QJsonObject o = t.toObject();
    const QJsonObject b = o.value(QStringLiteral("borders")).toObject();
    out << "  Table " << ++n << ": " << o.value(QStringLiteral("rows")).toInt() << " rows, "
        << o.value(QStringLiteral("columns")).toInt() << " columns, "
        << (o.value(QStringLiteral("shows_lines")).toBool() ? "shows lines" : "no visible lines")
        << " (borders left " << b.value(QStringLiteral("left")).toInt() << " top "
        << b.value(QStringLiteral("top")).toInt() << " right "
        << b.value(QStringLiteral("right")).toInt() << " bottom "
        << b.value(QStringLiteral("bottom")).toInt() << " horizontal "
        << b.value(QStringLiteral("horizontal")).toInt() << " vertical "
        << b.value(QStringLiteral("vertical")).toInt() << ")\n";
    for (const QJsonValue& row : o.value(QStringLiteral("cells")).toArray()) {
      QStringList cells;
      for (const QJsonValue& c : row.toArray()) cells << Visible(c.toString());
      out << "    | " << cells.join(QStringLiteral(" | ")) << " |\n";
    }
  }
}

}  // namespace

int RunInspect(const QStringList& args, Streams io) {
  QCommandLineParser parser;
  PrepareParser(
      parser, QStringLiteral("inspect"),
      QStringLiteral("Show what the embedded Word sees in a .docx (paragraphs, tables with "
                     "cells and borders, sections), or the embedded Excel in a workbook."));
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A .docx, .xlsx, .xlsm or .xls file."));
  parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON object.")});
  parser.addOption({QStringLiteral("sheet"), QStringLiteral("Workbooks: only this sheet."),
                    QStringLiteral("NAME")});
  parser.addOption({QStringLiteral("range"),
                    QStringLiteral("Workbooks: only this range, e.g. A1:D20."),
                    QStringLiteral("RANGE")});
  parser.addOption(
      {QStringLiteral("locale"),
       QStringLiteral("Workbooks: show cells as an Excel under locale NAME does (month "
                      "names, AM/PM, [DBNum1] numerals; e.g. zh_CN, en_US); default: "
                      "the system locale (%1).")
           .arg(QLocale::system().name()),
       QStringLiteral("NAME")});
  int status = 0;
  if (!Parse(parser, QStringLiteral("inspect"), args, io.out, io.err, status)) return status;
  if (!LocaleOption(parser, QStringLiteral("inspect"), io.err)) return 2;
  if (parser.positionalArguments().size() != 1) {
    io.err << "tabulo inspect: give exactly one FILE (see 'tabulo inspect --help')\n";
    return 2;
  }
  const QString file = parser.positionalArguments().front();
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm") ||
      suffix == QLatin1String("xls")) {
#ifdef TABULO_HAS_WORKBOOKS
    return inspectWorkbook(args, io.out, io.err);
#else
    io.err << "tabulo: " << QFileInfo(file).fileName() << ": workbooks are not supported yet\n";
    return 1;
#endif
  }
  return Guarded(file, io.err, [&] {
    auto doc = word::DocxDocument::Open(file);
    const QJsonObject description = word::DescribeDocument(*doc);
    if (parser.isSet(QStringLiteral("json"))) {
      io.out << QJsonDocument(description).toJson(QJsonDocument::Indented);
    } else {
      PrintText(description, io.out);
    }
    return 0;
  });
}

}  // namespace cli
