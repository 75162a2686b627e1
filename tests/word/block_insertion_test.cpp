// Inserting a building block as rich text keeps its formatting, with the styles it names mapped
// to the document's; as plain text it keeps none of the template's paragraph or run properties.
#include <gtest/gtest.h>

#include <string>

#include "docx_builder.h"
#include "temp_dir.h"
#include "word/building_blocks.h"
#include "word/docx_document.h"

using namespace testing_support;

TEST(BlockInsertion, RichTextKeepsFormattingAndPlainTextDropsIt) {
  for (const bool rich : {true, false}) {
    TempDir tmp;
    auto doc = word::DocxDocument::Open(
        Docx().body(P("before") + P("after")).save(tmp.path(QStringLiteral("in.docx"))));
    const auto blocks = word::BuildingBlockTemplate::BuiltIn();
    ASSERT_FALSE(blocks->entries().empty());
    word::InsertBuildingBlock(*doc, 0, 0, *blocks, blocks->entries().front(), rich);

    const pugi::xml_node title = doc->body().child("w:sdt").child("w:sdtContent").child("w:p");
    ASSERT_TRUE(title) << rich;
    EXPECT_EQ(std::string(title.child("w:r").child("w:t").text().get()), "目录") << rich;
    if (rich) {
      // The heading keeps its style, now one the document defines.
      const std::string id = title.child("w:pPr").child("w:pStyle").attribute("w:val").value();
      ASSERT_FALSE(id.empty());
      EXPECT_TRUE(doc->styles().byId(QString::fromStdString(id)));
      EXPECT_TRUE(title.child("w:r").child("w:rPr"));
    } else {
      EXPECT_FALSE(title.child("w:pPr"));
      EXPECT_FALSE(title.child("w:r").child("w:rPr"));
      EXPECT_TRUE(doc->body().select_nodes(".//w:sdtContent/w:p[1]//w:rPr").empty());
    }
  }
}
