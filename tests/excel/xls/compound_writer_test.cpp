// The compound file writer: what it writes is read back whole by our reader and by olefile (an
// independent reader), with every stream, storage and size as given, the mini stream used
// below 4096 bytes, and a tree large enough to need DIFAT sectors.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_file.h"
#include "excel/xls/compound_writer.h"
#include "readers.h"
#include "temp_dir.h"

using excel::xls::CompoundFile;
using excel::xls::CompoundNode;
using excel::xls::writeCompoundFile;

namespace {

QByteArray pattern(qsizetype size, int seed) {
  QByteArray out(size, '\0');
  for (qsizetype i = 0; i < size; ++i) out[i] = char((i * 31 + seed) & 0xFF);
  return out;
}

CompoundNode stream(const QString& name, const QByteArray& data) {
  CompoundNode n;
  n.name = name;
  n.data = data;
  return n;
}

CompoundNode storage(const QString& name, std::vector<CompoundNode> children) {
  CompoundNode n;
  n.name = name;
  n.storage = true;
  n.children = std::move(children);
  n.clsid = pattern(16, 7);
  return n;
}

// A workbook-like tree: a large stream, small ones, an empty one and a VBA-like storage.
CompoundNode sampleTree(qsizetype bigSize) {
  CompoundNode root;
  root.storage = true;
  root.children.push_back(stream(QStringLiteral("Workbook"), pattern(bigSize, 1)));
  root.children.push_back(stream(QStringLiteral("\x05SummaryInformation"), pattern(300, 2)));
  root.children.push_back(stream(QStringLiteral("\x05"
                                                "DocumentSummaryInformation"),
                                 pattern(4095, 3)));
  root.children.push_back(stream(QStringLiteral("Empty"), {}));
  std::vector<CompoundNode> modules;
  for (int i = 0; i < 9; ++i) {
    modules.push_back(stream(QStringLiteral("Module%1").arg(i), pattern(100 + 700 * i, i)));
  }
  root.children.push_back(storage(QStringLiteral("_VBA_PROJECT_CUR"),
                                  {stream(QStringLiteral("PROJECT"), pattern(4096, 5)),
                                   storage(QStringLiteral("VBA"), std::move(modules))}));
  return root;
}

void expectSameTree(const CompoundNode& expected, const CompoundNode& actual, const QString& at) {
  ASSERT_EQ(expected.storage, actual.storage) << at.toStdString();
  if (!expected.storage) {
    EXPECT_TRUE(expected.data == actual.data) << at.toStdString();
    return;
  }
  if (!expected.clsid.isEmpty()) {
    EXPECT_EQ(expected.clsid, actual.clsid) << at.toStdString();
  }
  ASSERT_EQ(expected.children.size(), actual.children.size()) << at.toStdString();
  for (const CompoundNode& child : expected.children) {
    const CompoundNode* found = actual.child(child.name);
    if (!found) {
      ADD_FAILURE() << "missing " << (at + QLatin1Char('/') + child.name).toStdString();
      continue;
    }
    expectSameTree(child, *found, at + QLatin1Char('/') + child.name);
  }
}

// olefile's listing of every stream: {"path/of/stream": size, ...}, each stream's data hashed.
QJsonObject oleListing(const QString& file) {
  const auto r = testing_support::runPython(QStringLiteral(R"(
import hashlib, json, sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
out = {}
for path in ole.listdir(streams=True, storages=False):
    data = ole.openstream(path).read()
    out["/".join(path)] = [len(data), hashlib.sha1(data).hexdigest()]
print(json.dumps(out))
)"),
                                            {file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

void collectStreams(const CompoundNode& node, const QString& prefix, QJsonObject& out) {
  for (const CompoundNode& c : node.children) {
    const QString path = prefix.isEmpty() ? c.name : prefix + QLatin1Char('/') + c.name;
    if (c.storage) {
      collectStreams(c, path, out);
    } else {
      const QByteArray hash = QCryptographicHash::hash(c.data, QCryptographicHash::Sha1).toHex();
      out[path] = QJsonArray{double(c.data.size()), QString::fromLatin1(hash)};
    }
  }
}

struct TreeCase {
  const char* what;
  qsizetype bigSize;
};

class CompoundWriterRoundTrip : public ::testing::TestWithParam<TreeCase> {};

TEST_P(CompoundWriterRoundTrip, OurReaderAndOlefileReadWhatWasWritten) {
  const CompoundNode tree = sampleTree(GetParam().bigSize);
  const QByteArray bytes = writeCompoundFile(tree);
  ASSERT_EQ(bytes.size() % 512, 0);

  CompoundFile file(bytes);
  expectSameTree(tree, file.readTree(), QString());
  EXPECT_EQ(file.readRootStream(QStringLiteral("workbook")), tree.children[0].data);

  testing_support::TempDir dir;
  const QString path = dir.path(QStringLiteral("tree.bin"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  QJsonObject expected;
  collectStreams(tree, QString(), expected);
  EXPECT_EQ(oleListing(path), expected);
}

// 8 MB needs more FAT sectors than the header's 109 DIFAT slots list, so DIFAT sectors follow.
INSTANTIATE_TEST_SUITE_P(Sizes, CompoundWriterRoundTrip,
                         ::testing::Values(TreeCase{"small", 4096}, TreeCase{"sectors", 100000},
                                           TreeCase{"difat", 8 * 1024 * 1024}),
                         [](const ::testing::TestParamInfo<TreeCase>& param) {
                           return std::string(param.param.what);
                         });

TEST(CompoundWriter, SmallStreamsGoToTheMiniStreamAndLargeOnesDoNot) {
  CompoundNode root;
  root.storage = true;
  root.children.push_back(stream(QStringLiteral("Small"), pattern(4095, 1)));
  root.children.push_back(stream(QStringLiteral("Large"), pattern(4096, 2)));
  const QByteArray bytes = writeCompoundFile(root);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  // Root entry: its size is the mini stream's, 4095 bytes rounded up to 64-byte sectors.
  const uint32_t directory = excel::xls::le32(p + 48);
  const uint8_t* entries = p + 512 * (directory + 1);
  EXPECT_EQ(excel::xls::le32(entries + 120), 4096u);
  EXPECT_EQ(excel::xls::le32(p + 64), 1u);  // one mini FAT sector
}

TEST(CompoundWriter, RefusesNamesTheContainerCannotHold) {
  CompoundNode root;
  root.storage = true;
  root.children.push_back(stream(QString(32, QLatin1Char('x')), pattern(10, 1)));
  EXPECT_THROW(writeCompoundFile(root), excel::xls::Malformed);
  root.children[0].name = QStringLiteral("Twice");
  root.children.push_back(stream(QStringLiteral("TWICE"), pattern(10, 1)));
  EXPECT_THROW(writeCompoundFile(root), excel::xls::Malformed);
}

}  // namespace
