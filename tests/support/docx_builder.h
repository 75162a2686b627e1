// A compact way to write small .docx files in tests.
//
//   Docx doc;
//   doc.body(P("标题") + Table({"a|b", "1|2"}) + P("end"));
//   QString path = doc.save(tmp.path("t.docx"));
//
// Table rows are written as cells separated by '|'. A cell may start with markers:
//   "[3]text"  the cell spans 3 grid columns (gridSpan);
//   "^"        the cell continues the vertical merge of the cell above (which starts it);
// Every other text is the cell's one paragraph. Table() gives a table without borders unless
// `tblPr` says otherwise; TableGrid() uses single 0.5-point borders as Word's "Table Grid".
#pragma once

#include <QString>
#include <QStringList>

#include <QByteArray>

#include <map>
#include <vector>

namespace testing_support {

QString xmlEscape(const QString& text);

// A paragraph with one run; `pPr` and `rPr` are inner XML of w:pPr and w:rPr.
QString P(const QString& text, const QString& pPr = {}, const QString& rPr = {});
// A paragraph whose runs are given as (text, rPr) pairs, for run-boundary tests.
QString PRuns(const QList<QPair<QString, QString>>& runs, const QString& pPr = {});
QString Table(const QStringList& rows, const QString& tblPr = {}, int columnTwips = 1500);
QString TableGrid(const QStringList& rows, const QString& extraTblPr = {});

// Objects in the text, as runs. An OLE object as Word writes it: a w:object whose VML shape shows
// the preview image of relationship `imageId` and whose o:OLEObject names the program and the
// embedded part of relationship `embedId` (Type="Link" when `linked`).
QString OleObjectRun(const QString& progId, const QString& embedId, const QString& imageId,
                     bool linked = false);
// A picture placed in the line (wp:inline), showing the image of relationship `imageId`.
QString InlinePictureRun(const QString& imageId);
// A chart placed in the line, of the chart part of relationship `chartId`.
QString InlineChartRun(const QString& chartId);
// A picture floating over the text (wp:anchor).
QString FloatingPictureRun(const QString& imageId);
// A tiny PNG picture, for preview images.
QByteArray TinyPng();

class Docx {
 public:
  Docx& body(const QString& xml) {
    body_ = xml;
    return *this;
  }
  Docx& styles(const QString& innerXml) {
    styles_ = innerXml;
    return *this;
  }
  Docx& settings(const QString& innerXml) {
    settings_ = innerXml;
    return *this;
  }
  // The final sectPr; the default is an A4 page with Word's default margins.
  Docx& sectPr(const QString& xml) {
    sectPr_ = xml;
    return *this;
  }
  // A header (footer) part whose content is `innerXml` (the children of w:hdr, w:ftr), reached from
  // the main part by relationship `id`: section properties name it as
  // <w:headerReference w:type="default" r:id="ID"/>. The part is /word/header-ID.xml.
  Docx& header(const QString& id, const QString& innerXml) {
    stories_[id] = {true, innerXml};
    return *this;
  }
  Docx& footer(const QString& id, const QString& innerXml) {
    stories_[id] = {false, innerXml};
    return *this;
  }
  Docx& part(const QString& name, const QString& xml) {
    extra_[name] = xml;
    return *this;
  }
  // A part in bytes (an embedded workbook, an image) that the main document part refers to by
  // the relationship `id` of type `type` (the last segment of its URI: "package", "oleObject",
  // "image", "chart").
  Docx& related(const QString& id, const QString& type, const QString& partName,
                const QByteArray& bytes, const QString& contentType);
  QString documentXml() const;
  QString save(const QString& path) const;

 private:
  QString body_;
  QString styles_;
  QString settings_;
  QString sectPr_;
  std::map<QString, QString> extra_;
  struct Story {
    bool header = true;
    QString innerXml;
  };
  std::map<QString, Story> stories_;  // by relationship id
  struct Related {
    QString id, type, partName;
    QByteArray bytes;
    QString contentType;
  };
  std::vector<Related> related_;
};

// The w: namespace declarations that our test XML snippets use.
extern const char* const kWordNamespaces;

}  // namespace testing_support
