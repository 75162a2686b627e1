// Reading an .xls turns its codes into SpreadsheetML names and writing one turns the names back:
// every code must come back as itself, and the defaults that go unwritten must read as defaults.
#include <gtest/gtest.h>

#include <QString>

#include <vector>

#include "excel/biff_vocabulary.h"

using namespace excel;

TEST(BiffVocabulary, EveryCodeComesBackThroughItsName) {
  const struct {
    const char* kind;
    const char* (*name)(int);
    int (*code)(const QString&);
    std::vector<int> codes;
    int unwritten;  // the code whose name is not written, -1 when every one is
  } kinds[] = {
      {"fill pattern", FillPatternName, FillPatternCode, {0, 1, 2, 5, 17, 18}, -1},
      {"horizontal", HorizontalAlignmentName, HorizontalAlignmentCode, {0, 1, 2, 3, 6, 7}, 0},
      {"vertical", VerticalAlignmentName, VerticalAlignmentCode, {0, 1, 2, 3, 4}, 2},
      {"border", BorderStyleName, BorderStyleCode, {0, 1, 2, 7, 13}, 0},
      {"underline", UnderlineName, UnderlineCode, {1, 2, 0x21, 0x22}, -1},
      {"error", CellErrorText, CellErrorCode, {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A, 0x2B}, -1},
  };
  for (const auto& k : kinds) {
    for (int code : k.codes) {
      const char* name = k.name(code);
      if (code == k.unwritten) {
        EXPECT_EQ(name, nullptr) << k.kind << " " << code;
        EXPECT_EQ(k.code(QString()), code) << k.kind << ": no name is the default";
        continue;
      }
      ASSERT_NE(name, nullptr) << k.kind << " " << code;
      EXPECT_EQ(k.code(QString::fromLatin1(name)), code) << k.kind << " " << name;
    }
  }
  EXPECT_STREQ(FillPatternName(99), "none");
  EXPECT_STREQ(CellErrorText(0x55), "#N/A");
  EXPECT_EQ(CellErrorCode(QStringLiteral("#SPILL!")), 0x2A);
  EXPECT_EQ(UnderlineCode(QString()), 1);  // <u/> without a value is a single line
  EXPECT_EQ(UnderlineCode(QStringLiteral("none")), 0);
  EXPECT_EQ(UnderlineName(0), nullptr);
}
