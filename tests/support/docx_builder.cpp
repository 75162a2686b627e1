#include "docx_builder.h"

#include <QByteArray>

#include <stdexcept>

#include "package/package.h"

namespace testing_support {

const char* const kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

QString xmlEscape(const QString& text) { return text.toHtmlEscaped(); }

QString P(const QString& text, const QString& pPr, const QString& rPr) {
  QString xml = QStringLiteral("<w:p>");
  if (!pPr.isEmpty()) xml += QStringLiteral("<w:pPr>") + pPr + QStringLiteral("</w:pPr>");
  if (!text.isEmpty()) {
    xml += QStringLiteral("<w:r>");
    if (!rPr.isEmpty()) xml += QStringLiteral("<w:rPr>") + rPr + QStringLiteral("</w:rPr>");
    xml += QStringLiteral("<w:t xml:space=\"preserve\">") + xmlEscape(text) +
           QStringLiteral("</w:t></w:r>");
  }
  return xml + QStringLiteral("</w:p>");
}

QString PRuns(const QList<QPair<QString, QString>>& runs, const QString& pPr) {
  QString xml = QStringLiteral("<w:p>");
  if (!pPr.isEmpty()) xml += QStringLiteral("<w:pPr>") + pPr + QStringLiteral("</w:pPr>");
  for (const auto& [text, rPr] : runs) {
    xml += QStringLiteral("<w:r>");
    if (!rPr.isEmpty()) xml += QStringLiteral("<w:rPr>") + rPr + QStringLiteral("</w:rPr>");
    xml += QStringLiteral("<w:t xml:space=\"preserve\">") + xmlEscape(text) +
           QStringLiteral("</w:t></w:r>");
  }
  return xml + QStringLiteral("</w:p>");
}

QString Table(const QStringList& rows, const QString& tblPr, int columnTwips) {
  // Grid columns: the widest row, counting spans.
  int gridColumns = 0;
  QList<QStringList> cells;
  for (const QString& row : rows) {
    QStringList parts = row.split(QLatin1Char('|'));
    int width = 0;
    for (const QString& c : parts) {
      width += c.startsWith(QLatin1Char('[')) ? c.mid(1, c.indexOf(QLatin1Char(']')) - 1).toInt()
                                              : 1;
    }
    gridColumns = std::max(gridColumns, width);
    cells.append(parts);
  }
  QString xml = QStringLiteral("<w:tbl><w:tblPr>") + tblPr +
                QStringLiteral("<w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>");
  for (int i = 0; i < gridColumns; ++i) {
    xml += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(columnTwips);
  }
  xml += QStringLiteral("</w:tblGrid>");
  for (qsizetype r = 0; r < cells.size(); ++r) {
    xml += QStringLiteral("<w:tr>");
    for (qsizetype c = 0; c < cells[r].size(); ++c) {
      QString text = cells[r][c];
      int span = 1;
      if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        span = text.mid(1, close - 1).toInt();
        text = text.mid(close + 1);
      }
      QString tcPr = QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(columnTwips * span);
      if (span > 1) tcPr += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(span);
      const bool continues = text == QLatin1String("^");
      const bool starts = !continues && r + 1 < cells.size() && c < cells[r + 1].size() &&
                          cells[r + 1][c] == QLatin1String("^");
      if (continues) tcPr += QStringLiteral("<w:vMerge/>");
      if (starts) tcPr += QStringLiteral("<w:vMerge w:val=\"restart\"/>");
      xml += QStringLiteral("<w:tc><w:tcPr>") + tcPr + QStringLiteral("</w:tcPr>") +
             P(continues ? QString() : text) + QStringLiteral("</w:tc>");
    }
    xml += QStringLiteral("</w:tr>");
  }
  return xml + QStringLiteral("</w:tbl>");
}

QString TableGrid(const QStringList& rows, const QString& extraTblPr) {
  const QString borders = QStringLiteral(
      "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/></w:tblBorders>");
  // tblBorders comes after tblW in the schema; Table() puts tblW last, so build the order here.
  QString xml = Table(rows, extraTblPr);
  xml.replace(QStringLiteral("<w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>"),
              QStringLiteral("<w:tblW w:w=\"0\" w:type=\"auto\"/>") + borders +
                  QStringLiteral("</w:tblPr>"));
  return xml;
}

QString Docx::documentXml() const {
  const QString sect = sectPr_.isEmpty()
                           ? QStringLiteral(
                                 "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar "
                                 "w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" "
                                 "w:left=\"1800\" w:header=\"851\" w:footer=\"992\" "
                                 "w:gutter=\"0\"/></w:sectPr>")
                           : sectPr_;
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<w:document ") +
         QString::fromLatin1(kWordNamespaces) + QStringLiteral("><w:body>") + body_ + sect +
         QStringLiteral("</w:body></w:document>");
}

QString Docx::save(const QString& path) const {
  package::Package pkg;
  const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
  pkg.setPart(QStringLiteral("/[Content_Types].xml"),
              (head + QStringLiteral(
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                          "content-types\"><Default Extension=\"rels\" "
                          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"))
                  .toUtf8(),
              {});
  pkg.setPart(QStringLiteral("/word/document.xml"), documentXml().toUtf8(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml."
                             "document.main+xml"));
  pkg.addRelationship(QString(),
                      QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/officeDocument"),
                      QStringLiteral("/word/document.xml"));
  const QString ns = QString::fromLatin1(kWordNamespaces);
  pkg.setPart(QStringLiteral("/word/styles.xml"),
              (head + QStringLiteral("<w:styles ") + ns + QStringLiteral(">") + styles_ +
               QStringLiteral("</w:styles>"))
                  .toUtf8(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml."
                             "styles+xml"));
  pkg.addRelationship(QStringLiteral("/word/document.xml"),
                      QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/styles"),
                      QStringLiteral("/word/styles.xml"));
  pkg.setPart(QStringLiteral("/word/settings.xml"),
              (head + QStringLiteral("<w:settings ") + ns + QStringLiteral(">") + settings_ +
               QStringLiteral("</w:settings>"))
                  .toUtf8(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml."
                             "settings+xml"));
  pkg.addRelationship(QStringLiteral("/word/document.xml"),
                      QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/settings"),
                      QStringLiteral("/word/settings.xml"));
  for (const auto& [id, story] : stories_) {
    const QString kind = story.header ? QStringLiteral("header") : QStringLiteral("footer");
    const QString root = story.header ? QStringLiteral("w:hdr") : QStringLiteral("w:ftr");
    const QString name = QStringLiteral("/word/%1-%2.xml").arg(kind, id);
    pkg.setPart(name,
                (head + QStringLiteral("<%1 ").arg(root) + ns + QStringLiteral(">") +
                 story.innerXml + QStringLiteral("</%1>").arg(root))
                    .toUtf8(),
                QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.") +
                    kind + QStringLiteral("+xml"));
    const QString given = pkg.addRelationship(
        QStringLiteral("/word/document.xml"),
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
            kind,
        name);
    // The relationship takes the id the test's section properties name.
    pkg.xml(QStringLiteral("/word/_rels/document.xml.rels"))
        .child("Relationships")
        .find_child_by_attribute("Relationship", "Id", given.toUtf8().constData())
        .attribute("Id")
        .set_value(id.toUtf8().constData());
  }
  for (const auto& [name, xml] : extra_) pkg.setPart(name, xml.toUtf8(), {});
  pkg.saveAs(path);
  return path;
}

}  // namespace testing_support
