// Real documents written by Word, WPS, LibreOffice and others: the engine must open every one of
// them, and see the same tables, rows, cells and texts as an independent reader (lxml).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "office/rejected.h"
#include "readers.h"
#include "temp_dir.h"
#include "word/docx_document.h"
#include "word/inspection.h"

using namespace testing_support;

namespace {

// Tables, rows and cells as lxml finds them. Cell texts are compared for plain cells only (text,
// tabs and paragraphs), where the reading of Word's text needs no knowledge of fields or objects.
const char* const kReader = R"PY(
import json, sys, zipfile
from lxml import etree
out = {}
for path in sys.argv[1:]:
    z = zipfile.ZipFile(path)
    root = etree.fromstring(z.read('word/document.xml'))
    W = root.nsmap.get('w')
    def q(n): return '{%s}%s' % (W, n)
    body = root.find(q('body'))
    def own(node, tag):
        # descendants with this tag that do not lie inside a nested table or a text box
        found = []
        def walk(n):
            for c in n:
                if c.tag == q(tag):
                    found.append(c)
                elif c.tag in (q('tbl'), q('txbxContent')) or not isinstance(c.tag, str):
                    continue
                elif c.tag in (q('sdt'), q('sdtContent'), q('customXml')):
                    walk(c)
        walk(node)
        return found
    plain_tags = {q('r'), q('t'), q('rPr'), q('pPr'), q('tab'), q('proofErr'), q('bookmarkStart'),
                  q('bookmarkEnd'), q('lastRenderedPageBreak')}
    def text(tc):
        paras = []
        for p in own(tc, 'p'):
            s = ''
            for e in p.iter():
                if e.tag == q('t'): s += e.text or ''
                elif e.tag == q('tab') and e.getparent().tag == q('r'): s += '\t'
            paras.append(s)
        return '\r'.join(paras)
    def plain(tc):
        for e in tc.iter():
            if not isinstance(e.tag, str): continue
            if e.tag in (q('tc'), q('tcPr'), q('p')) or e.tag in plain_tags: continue
            if any(a.tag == q('pPr') or a.tag == q('rPr') or a.tag == q('tcPr') for a in e.iterancestors()): continue
            return False
        return True
    tables = []
    for tbl in own(body, 'tbl'):
        rows = []
        for tr in own(tbl, 'tr'):
            rows.append([text(tc) if plain(tc) else None for tc in own(tr, 'tc')])
        tables.append(rows)
    out[path] = tables
print(json.dumps(out))
)PY";

QStringList CorpusDocuments() {
  QStringList files;
  QDirIterator it(corpus(QStringLiteral("docx")), {QStringLiteral("*.docx")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    if (!f.contains(QStringLiteral("/malformed/"))) files << f;
  }
  files.sort();
  return files;
}

}  // namespace

TEST(WordCorpus, EveryDocumentOpensAndItsTablesAgreeWithLxml) {
  TABULO_NEEDS_CORPUS();
  const QStringList files = CorpusDocuments();
  ASSERT_GT(files.size(), 50);
  const ProcessResult r = runPython(QString::fromLatin1(kReader), files);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();
  int comparedCells = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    std::unique_ptr<word::DocxDocument> doc;
    try {
      doc = word::DocxDocument::Open(file);
    } catch (const office::Rejected& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    const QJsonArray tables =
        word::DescribeDocument(*doc).value(QStringLiteral("tables")).toArray();
    const QJsonArray want = expected.value(file).toArray();
    ASSERT_EQ(tables.size(), want.size());
    for (qsizetype t = 0; t < tables.size(); ++t) {
      const QJsonArray rows = tables[t].toObject().value(QStringLiteral("cells")).toArray();
      const QJsonArray wantRows = want[t].toArray();
      ASSERT_EQ(rows.size(), wantRows.size()) << "table " << t + 1;
      EXPECT_EQ(tables[t].toObject().value(QStringLiteral("rows")).toInt(), wantRows.size());
      for (qsizetype r2 = 0; r2 < rows.size(); ++r2) {
        const QJsonArray cells = rows[r2].toArray();
        const QJsonArray wantCells = wantRows[r2].toArray();
        ASSERT_EQ(cells.size(), wantCells.size()) << "table " << t + 1 << " row " << r2 + 1;
        for (qsizetype c = 0; c < cells.size(); ++c) {
          if (wantCells[c].isNull()) continue;
          ++comparedCells;
          EXPECT_EQ(cells[c].toString().toStdString(), wantCells[c].toString().toStdString())
              << "table " << t + 1 << " row " << r2 + 1 << " cell " << c + 1;
        }
      }
    }
  }
  EXPECT_GT(comparedCells, 1000);
}

TEST(WordCorpus, BrokenAndForeignFilesGetAClearError) {
  TABULO_NEEDS_CORPUS();
  QStringList files;
  for (const QString& f : QDir(corpus(QStringLiteral("docx/malformed"))).entryList(QDir::Files)) {
    files << corpus(QStringLiteral("docx/malformed/")) + f;
  }
  files << corpus(QStringLiteral("docx/no-such-file.docx"));
  QDirIterator xlsx(corpus(QStringLiteral("xlsx")), {QStringLiteral("*.xlsx")}, QDir::Files,
                    QDirIterator::Subdirectories);
  if (xlsx.hasNext()) files << xlsx.next();
  for (const QString& file : files) {
    try {
      word::DocxDocument::Open(file);
      ADD_FAILURE() << file.toStdString() << " opened";
    } catch (const office::Rejected& e) {
      EXPECT_EQ(e.code(), office::RejectCode::FileNotOpened) << file.toStdString();
      EXPECT_TRUE(e.description().startsWith(QFileInfo(file).fileName())) << e.what();
      EXPECT_FALSE(e.why().isEmpty()) << file.toStdString();
    }
  }
}
