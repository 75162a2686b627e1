// The preview beside the panel: LibreOffice renders the document, Qt's PDF module shows it.
#include <QSignalSpy>
#include <QStackedWidget>

#include "app/preview_pane.h"
#include "gui_fixture.h"

namespace app_testing {
namespace {

TEST(PreviewTest, ShowsThePagesOfTheDocumentOrSaysWhatIsMissing) {
  app::PreviewPane pane(true, nullptr);
  QSignalSpy rendered(&pane, &app::PreviewPane::rendered);
  pane.Show(QStringLiteral(TABULO_SOURCE_DIR "/examples/report.docx"));
  if (rendered.isEmpty()) {
    ASSERT_TRUE(rendered.wait(300000));
  }
  const QString shown = pane.currentWidget()->objectName();
  if (app::PreviewPane::CanShowPages() && !app::PreviewPane::Renderer().isEmpty()) {
    EXPECT_EQ(shown, QStringLiteral("PreviewPages"));
  } else {
    // The pane names what to install.
    EXPECT_EQ(shown, QStringLiteral("PreviewMessage"));
    auto* message = pane.findChild<QLabel*>(QStringLiteral("PreviewMessage"));
    EXPECT_TRUE(message->text().contains(QStringLiteral("apt install")));
  }
}

TEST(PreviewTest, DisabledPaneStartsNoRenderer) {
  app::PreviewPane pane(false, nullptr);
  QSignalSpy rendered(&pane, &app::PreviewPane::rendered);
  pane.Show(QStringLiteral(TABULO_SOURCE_DIR "/examples/report.docx"));
  EXPECT_TRUE(rendered.isEmpty());
  EXPECT_EQ(pane.currentWidget()->objectName(), QStringLiteral("PreviewMessage"));
}

}  // namespace
}  // namespace app_testing
