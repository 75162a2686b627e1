// Which files of the folder a summation visits, and in which order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "summarize/source_folder.h"
#include "temp_dir.h"

namespace {

TEST(SourceFolder, WorkbooksOnlyInTheOrderWindowsListsThem) {
  testing_support::TempDir dir;
  const QString folder = dir.path(QStringLiteral("自动汇总"));
  QDir().mkpath(folder);
  for (const char* name : {"b.xlsx", "A.XLS", "a_b.xlsm", "ab.xls", "上海.xls", "Z.xlsx",
                           "notes.txt", "report.docx", "data.csv", ".hidden.xlsx", "old.x"}) {
    QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QDir().mkpath(QDir(folder).filePath(QStringLiteral("sub.xlsx")));  // a folder is no source

  // Upper-case code unit order: "_" (0x5F) comes after the letters, CJK after Latin.
  EXPECT_EQ(summarize::SourceFileNames(folder),
            (QStringList{"A.XLS", "ab.xls", "a_b.xlsm", "b.xlsx", "old.x", "Z.xlsx",
                         QStringLiteral("上海.xls")}));
}

}  // namespace
