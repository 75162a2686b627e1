// The launcher's labels under the mouse.
#include <QLabel>

#include "gui_fixture.h"

namespace app_testing {
namespace {

using LauncherTest = GuiTest;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

QColor TextColour(QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

TEST_F(LauncherTest, LabelsStartWithTheirCaptionsFontsAndColours) {
  nav().Start();
  const struct {
    const char* name;
    const char* text;
    const char* family;
    double points;
    QColor colour;
  } cases[] = {
      {"label1", "欢迎使用本软件。", "宋体", 10.5, QColor(64, 0, 0)},
      {"Label2", "   软件详情", "华文彩云", 12, kBlue},
      {"Label3", "Wrod文档排版", "幼圆", 14.25, kBlue},
      {"Label4", "Excel文件汇总", "幼圆", 14.25, kBlue},
      {"Label5", "", "幼圆", 10.5, kBlue},
      {"Label6", "", "幼圆", 10.5, kBlue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = child<QLabel>("Form650", c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label->font().family(), QString::fromUtf8(c.family));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), c.points);
    EXPECT_EQ(TextColour(label), c.colour);
  }
}

TEST_F(LauncherTest, ToolLabelLightsUpUntilTheMouseReachesTheBackground) {
  nav().Start();
  for (const char* tool : {"Label3", "Label4"}) {
    SCOPED_TRACE(tool);
    auto* label = child<QLabel>("Form650", tool);
    hover("Form650", tool);
    EXPECT_EQ(TextColour(label), kRed);
    EXPECT_EQ(label->font().family(), QStringLiteral("华文彩云"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 14.25);
    hover("Form650", "Image1");
    EXPECT_EQ(TextColour(label), kBlue);
    EXPECT_EQ(label->font().family(), QStringLiteral("幼圆"));
  }
}

TEST_F(LauncherTest, HelpLabelsSpeakOnlyWhileTheMouseWasLastOverThem) {
  nav().Start();
  auto* help5 = child<QLabel>("Form650", "Label5");
  auto* help6 = child<QLabel>("Form650", "Label6");
  hover("Form650", "Label5");
  EXPECT_EQ(help5->text(), QStringLiteral("使用帮助"));
  EXPECT_EQ(help6->text(), QString());
  hover("Form650", "Label6");
  EXPECT_EQ(help6->text(), QStringLiteral("使用帮助"));
  hover("Form650", "Image1");
  EXPECT_EQ(help5->text(), QString());
  EXPECT_EQ(help6->text(), QString());
}

TEST_F(LauncherTest, HelpLabelOpensTheHelpPageAndAboutLabelTheAboutWindow) {
  nav().Start();
  hover("Form650", "Label5");
  click("Form650", "Label5");
  ASSERT_EQ(answers_.openedUrls.size(), 1);
  EXPECT_TRUE(answers_.openedUrls[0].scheme().startsWith(QStringLiteral("http")));
  click("Form650", "Label2");
  EXPECT_TRUE(shown("Form630"));
  EXPECT_EQ(window("Form630")->windowTitle(), QStringLiteral("关于本软件"));
  // Clicking the empty help label of the Excel tool does nothing.
  click("Form650", "Label6");
  EXPECT_EQ(answers_.openedUrls.size(), 1);
}

}  // namespace
}  // namespace app_testing
