// tabulo-gui --screenshots DIR draws every window into DIR.
#include <QDir>
#include <QImage>

#include "gui_fixture.h"
#include "readers.h"

namespace app_testing {
namespace {

TEST(ScreenshotsTest, EveryWindowAndEveryTabOfThePanelIsDrawn) {
  testing_support::TempDir temp;
  const QString dir = temp.path(QStringLiteral("shots"));
  const testing_support::ProcessResult r = testing_support::run(
      QStringLiteral(TABULO_GUI_BINARY), {QStringLiteral("--screenshots"), dir});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const struct {
    const char* file;
    QSize size;  // empty: any size
  } expected[] = {{"Form650.png", {480, 300}}, {"Form5.png", {712, 276}}, {"Form3.png", {}},
                  {"Form1.png", {}},           {"Form6.png", {289, 96}},  {"Form630.png", {}},
                  {"Form660.png", {}},         {"Form4-tab1.png", {}},    {"Form4-tab2.png", {}},
                  {"Form4-tab3.png", {}},      {"Form4-tab4.png", {}},    {"Form4-tab5.png", {}},
                  {"Form4-tab6.png", {}}};
  for (const auto& [file, size] : expected) {
    SCOPED_TRACE(file);
    const QImage image(QDir(dir).filePath(QLatin1String(file)));
    ASSERT_FALSE(image.isNull());
    if (!size.isEmpty()) {
      EXPECT_EQ(image.size(), size);
    }
  }
  // The tabs differ from one another.
  EXPECT_NE(QImage(QDir(dir).filePath(QStringLiteral("Form4-tab1.png"))),
            QImage(QDir(dir).filePath(QStringLiteral("Form4-tab2.png"))));
}

TEST(ScreenshotsTest, UnwritableFolderIsAnError) {
  testing_support::TempDir temp;
  QFile blocker(temp.path(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const testing_support::ProcessResult r = testing_support::run(
      QStringLiteral(TABULO_GUI_BINARY),
      {QStringLiteral("--screenshots"), temp.path(QStringLiteral("file/shots"))});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write screenshots")));
}

}  // namespace
}  // namespace app_testing
