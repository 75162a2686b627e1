#include "docx_builder.h"

#include <QByteArray>

#include <stdexcept>

#include "package/package.h"

namespace testing_support {

const char* const kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

QString xmlEscape(const QString& text) {
  return text.toHtmlEscaped();
}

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
      width +=
          c.startsWith(QLatin1Char('[')) ? c.mid(1, c.indexOf(QLatin1Char(']')) - 1).toInt() : 1;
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

QString OleObjectRun(const QString& progId, const QString& embedId, const QString& imageId,
                     bool linked) {
  return QStringLiteral(
             "<w:r><w:object xmlns:v=\"urn:schemas-microsoft-com:vml\" "
             "xmlns:o=\"urn:schemas-microsoft-com:office:office\" w:dxaOrig=\"2000\" "
             "w:dyaOrig=\"1000\"><v:shape id=\"_x0000_i10%1\" type=\"#_x0000_t75\" "
             "style=\"width:100pt;height:50pt\" o:ole=\"\"><v:imagedata r:id=\"%2\" "
             "o:title=\"\"/></v:shape><o:OLEObject Type=\"%3\" ProgID=\"%4\" "
             "ShapeID=\"_x0000_i10%1\" DrawAspect=\"Content\" ObjectID=\"_14975374%1\" "
             "r:id=\"%5\"/></w:object></w:r>")
      .arg(embedId.right(2), imageId, linked ? QStringLiteral("Link") : QStringLiteral("Embed"),
           progId, embedId);
}

namespace {

QString InlineGraphic(const QString& uri, const QString& graphicData, bool floating) {
  const QString place = floating ? QStringLiteral(
                                       "<wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" "
                                       "distR=\"0\" simplePos=\"0\" relativeHeight=\"1\" "
                                       "behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
                                       "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
                                       "<wp:positionH relativeFrom=\"column\"><wp:posOffset>0"
                                       "</wp:posOffset></wp:positionH><wp:positionV "
                                       "relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset>"
                                       "</wp:positionV>")
                                 : QStringLiteral("<wp:inline>");
  return QStringLiteral(
             "<w:r><w:drawing xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
             "wordprocessingDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/"
             "main\">%1<wp:extent cx=\"914400\" cy=\"457200\"/>%2<wp:docPr id=\"%3\" "
             "name=\"Object %3\"/><a:graphic><a:graphicData uri=\"%4\">%5</a:graphicData>"
             "</a:graphic>%6</w:drawing></w:r>")
      .arg(place, floating ? QStringLiteral("<wp:wrapNone/>") : QString(),
           QString::number(qHash(graphicData) % 10000 + 1), uri, graphicData,
           floating ? QStringLiteral("</wp:anchor>") : QStringLiteral("</wp:inline>"));
}

QString PictureData(const QString& imageId) {
  return QStringLiteral(
             "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
             "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"p.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
             "<pic:blipFill><a:blip r:embed=\"%1\"/><a:stretch><a:fillRect/></a:stretch>"
             "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" "
             "cy=\"457200\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
             "</pic:spPr></pic:pic>")
      .arg(imageId);
}

}  // namespace

QString InlinePictureRun(const QString& imageId) {
  return InlineGraphic(QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"),
                       PictureData(imageId), false);
}

QString FloatingPictureRun(const QString& imageId) {
  return InlineGraphic(QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"),
                       PictureData(imageId), true);
}

QString InlineChartRun(const QString& chartId) {
  return InlineGraphic(
      QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/chart"),
      QStringLiteral("<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                     "r:id=\"%1\"/>")
          .arg(chartId),
      false);
}

QByteArray TinyPng() {
  // A 1x1 white PNG.
  return QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4//8/"
      "AAX+Av4N70a4AAAAAElFTkSuQmCC");
}

Docx& Docx::related(const QString& id, const QString& type, const QString& partName,
                    const QByteArray& bytes, const QString& contentType) {
  related_.push_back({id, type, partName, bytes, contentType});
  return *this;
}

QString Docx::documentXml() const {
  const QString sect = sectPr_.isEmpty()
                           ? QStringLiteral(
                                 "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar "
                                 "w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" "
                                 "w:left=\"1800\" w:header=\"851\" w:footer=\"992\" "
                                 "w:gutter=\"0\"/></w:sectPr>")
                           : sectPr_;
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<w:document ") +
         QString::fromLatin1(kWordNamespaces) + QStringLiteral("><w:body>") + body_ + sect +
         QStringLiteral("</w:body></w:document>");
}

QString Docx::save(const QString& path) const {
  package::Package pkg;
  const QString head =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
  pkg.setPart(
      QStringLiteral("/[Content_Types].xml"),
      (head +
       QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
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
  if (!related_.empty()) {
    pugi::xml_node rels =
        pkg.xml(QStringLiteral("/word/_rels/document.xml.rels")).child("Relationships");
    for (const Related& r : related_) {
      if (!pkg.hasPart(r.partName)) pkg.setPart(r.partName, r.bytes, r.contentType);
      pugi::xml_node rel = rels.append_child("Relationship");
      rel.append_attribute("Id").set_value(r.id.toUtf8().constData());
      rel.append_attribute("Type").set_value(
          (QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
           r.type)
              .toUtf8()
              .constData());
      rel.append_attribute("Target").set_value(r.partName.mid(6).toUtf8().constData());
    }
  }
  pkg.saveAs(path);
  return path;
}

}  // namespace testing_support
