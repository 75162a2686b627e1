// Word's file-open dialog in the program's Word: the front end is asked for the file, Word opens
// what was chosen, a cancelled dialog opens nothing.
#include <gtest/gtest.h>

#include "docx_builder.h"
#include "office/rejected.h"
#include "temp_dir.h"
#include "tools/open_document.h"
#include "word/embedded_word.h"

using namespace testing_support;

namespace {

TEST(OpenDocument, TheDialogOpensWhatTheUserChooses) {
  TempDir tmp;
  const QString file =
      Docx().body(P(QStringLiteral("报告"))).save(tmp.path(QStringLiteral("a.docx")));
  QStringList answers{QString(), file};
  QStringList asked;
  const office::word::ApplicationRef word =
      word::CreateEmbeddedWord([&](const QString& caption, const QString& filter) {
        asked << caption + QLatin1Char('|') + filter;
        return answers.takeFirst();
      });

  EXPECT_FALSE(tools::OpenDocument(*word));  // cancelled
  EXPECT_EQ(word->Documents()->Count(), 0);
  EXPECT_TRUE(tools::OpenDocument(*word));
  ASSERT_EQ(word->Documents()->Count(), 1);
  EXPECT_EQ(word->ActiveDocument()->Name(), QStringLiteral("a.docx"));
  EXPECT_EQ(asked, QStringList(2, QStringLiteral("打开|Word 文档 (*.docx)")));

  // Nobody to ask: the dialog is cancelled at once. Other dialogs are not there.
  const office::word::ApplicationRef unattended = word::CreateEmbeddedWord();
  EXPECT_EQ(unattended->Dialogs()->Item(office::word::wdDialogFileOpen)->Show(), 0);
  EXPECT_THROW(unattended->Dialogs()->Item(84), office::Rejected);
}

}  // namespace
