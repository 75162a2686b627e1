// Every command over every real document of the corpus, with its most demanding options: each
// must finish, write a document that lxml and python-docx read, and keep every character of the
// main text that the command is not meant to change (a thousands separator may come in, a table
// of contents may be put in one place; the clean-ups and empty rows take away nothing that shows).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "package/package.h"
#include "readers.h"
#include "temp_dir.h"

using namespace testing_support;

namespace {

struct Command {
  const char* name;
  QStringList options;
};

const Command kCommands[] = {
    {"tables",
     {"--rest", "数字居右,其他居中", "--thousands", "--title-row", "居中", "--right-margin",
      "0.3"}},
    {"paragraphs",
     {"--regions", "一、,（一）,1、,（1）,第一章,第一节,正文", "--space-before", "0.5",
      "--line-spacing", "1.5", "--first-indent", "2", "--font", "仿宋_GB2312", "--digit-font",
      "Arial", "--size", "小四"}},
    {"headings", {"--apply", "1=chinese", "--apply", "2=chinese-paren", "--apply", "3=arabic"}},
    {"contents", {}},
    {"clean",
     {"--unlink-fields", "--delete-section-breaks", "--header-rules", "--footer-rules",
      "--continue-page-numbers"}},
    {"empty-rows", {}},
    {"embedded", {}},
};

// The main text as Word shows it (deleted and moved-away text left out), without the white space
// and commas a pass may add; then the check of each result against its input.
const char* const kCheck = R"PY(
import json, re, sys, zipfile
import docx
from lxml import etree
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
def text(path):
    z = zipfile.ZipFile(path)
    rels = etree.fromstring(z.read('_rels/.rels'))
    main = next(r.get('Target') for r in rels if r.get('Type', '').endswith('/officeDocument'))
    root = etree.fromstring(z.read(main.lstrip('/')))
    shown = (t.text or '' for t in root.iter(W + 't')
             if not any(a.tag in (W + 'del', W + 'moveFrom') for a in t.iterancestors()))
    return re.sub(r'[\s,，]', '', ''.join(shown)), root.tag.startswith(W)
problems = []
for source, result, command in json.load(open(sys.argv[1], encoding='utf-8')):
    try:
        (before, _), (after, transitional) = text(source), text(result)
        if transitional:
            docx.Document(result)  # python-docx reads no strict documents
    except Exception as e:
        problems.append('%s %s: %r' % (command, result, e))
        continue
    if command == 'embedded':
        continue
    if command == 'contents':
        # The input's text, with the contents put in one place.
        head = next((i for i, (a, b) in enumerate(zip(before, after)) if a != b), len(before))
        if not after.endswith(before[head:]):
            problems.append('%s %s: text changed after %r' % (command, source, before[head:head + 30]))
    elif before != after:
        at = next((i for i, (a, b) in enumerate(zip(before, after)) if a != b), min(len(before), len(after)))
        problems.append('%s %s: %r became %r' % (command, source, before[at:at + 30], after[at:at + 30]))
print('\n'.join(problems) if problems else 'ok')
)PY";

// The story-position self-check (on in every test) reads the whole document again after each
// edit: on the few documents whose main part passes a mebibyte that would take minutes, so they
// are swept without it.
bool TooLongForTheSelfCheck(const QString& path) {
  package::Package pkg = package::Package::open(path);
  const auto main = pkg.relationshipOfType(QString(), "officeDocument");
  return main && pkg.partBytes(main->targetPart).size() > (1 << 20);
}

// Runs `command` over `inputs`, writing into `out`; with the self-check off when `unchecked`.
ProcessResult Sweep(const Command& command, const QStringList& inputs, const QString& out,
                    bool unchecked) {
  const QByteArray check = qgetenv("TABULO_CHECK_INDEX");
  if (unchecked) qputenv("TABULO_CHECK_INDEX", "0");
  const ProcessResult r =
      run(tabuloBinary(), QStringList{QLatin1String(command.name)} + inputs +
                              QStringList{QStringLiteral("--out-dir"), out} + command.options);
  qputenv("TABULO_CHECK_INDEX", check);
  return r;
}

}  // namespace

TEST(CorpusSweep, EveryCommandOnEveryDocumentKeepsItsTextAndWritesAReadableFile) {
  TABULO_NEEDS_CORPUS();
  TempDir tmp;
  QJsonArray triples;
  // One run per command and corpus folder: results keep their names, and two folders hold
  // documents of the same name.
  QDirIterator folders(corpus(QStringLiteral("docx")), QDir::Dirs | QDir::NoDotAndDotDot);
  int documents = 0;
  while (folders.hasNext()) {
    const QString folder = folders.next();
    if (folder.endsWith(QStringLiteral("/malformed"))) continue;
    QStringList inputs[2];  // checked, unchecked
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files)) {
      const QString path = QDir(folder).filePath(f);
      inputs[TooLongForTheSelfCheck(path) ? 1 : 0] << path;
    }
    documents += static_cast<int>(inputs[0].size() + inputs[1].size());
    for (const Command& command : kCommands) {
      const QString out = tmp.path(
          QStringLiteral("%1/%2").arg(QLatin1String(command.name), QFileInfo(folder).fileName()));
      QDir().mkpath(out);
      for (int group = 0; group < 2; ++group) {
        if (inputs[group].isEmpty()) continue;
        const ProcessResult r = Sweep(command, inputs[group], out, group == 1);
        EXPECT_EQ(r.exitCode, 0) << command.name << " on " << folder.toStdString() << "\n"
                                 << r.err.toStdString();
        for (const QString& in : inputs[group]) {
          const QString result = QDir(out).filePath(QFileInfo(in).fileName());
          EXPECT_TRUE(QFileInfo::exists(result)) << command.name << " " << in.toStdString();
          triples.append(QJsonArray{in, result, QLatin1String(command.name)});
        }
      }
    }
  }
  EXPECT_GT(documents, 100);
  const QString list = tmp.path(QStringLiteral("results.json"));
  QFile file(list);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(triples).toJson());
  file.close();
  const ProcessResult check = runPython(QString::fromUtf8(kCheck), {list});
  EXPECT_EQ(check.out.trimmed(), QStringLiteral("ok")) << check.err.toStdString();
}
