// The panel's controls and the border picker, bound to the settings model.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/picker_window.h"
#include "gui_fixture.h"
#include "panel/table_settings.h"
#include "schemes/scheme_file.h"

namespace app_testing {
namespace {

using PanelTest = GuiTest;

TEST_F(PanelTest, EveryListShowsItsItemsAndStartText) {
  openPanelWith(exampleReport());
  int lists = 0;
  for (const panel::ControlInfo& info : panel::Controls()) {
    if (info.kind != panel::ControlKind::List) continue;
    SCOPED_TRACE(info.name.toStdString());
    auto* combo = child<QComboBox>("Form4", info.name.toLatin1().constData());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, info.items);
    EXPECT_EQ(combo->currentText(), info.startText);
    EXPECT_EQ(combo->toolTip(), info.tooltip);
    ++lists;
  }
  EXPECT_EQ(lists, 21);
}

TEST_F(PanelTest, CheckBoxesStartAsTheModelSays) {
  openPanelWith(exampleReport());
  for (const panel::ControlInfo& info : panel::Controls()) {
    if (info.kind != panel::ControlKind::CheckBox || info.name == QLatin1String("Check15")) {
      continue;
    }
    SCOPED_TRACE(info.name.toStdString());
    auto* box = child<QCheckBox>("Form4", info.name.toLatin1().constData());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), info.startValue == 1);
  }
}

TEST_F(PanelTest, WidthFieldsFollowTheWidthModeWithinTheTimersInterval) {
  openPanelWith(exampleReport());
  auto* mode = child<QComboBox>("Form4", "Combo7");
  auto* width = child<QComboBox>("Form4", "Combo13");
  auto* indent = child<QComboBox>("Form4", "Combo6");
  EXPECT_TRUE(width->isHidden());
  EXPECT_TRUE(indent->isHidden());
  // Typed, not picked: the text alone decides.
  mode->lineEdit()->clear();
  mode->lineEdit()->insert(QStringLiteral("指定宽度"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !width->isHidden() && !indent->isHidden(); }, 1000));
  EXPECT_EQ(width->currentText(), QStringLiteral("指定宽度"));
  EXPECT_EQ(indent->currentText(), QStringLiteral("左缩进"));
  mode->setCurrentIndex(0);  // "不变"
  EXPECT_TRUE(QTest::qWaitFor([&] { return width->isHidden() && indent->isHidden(); }, 1000));
}

TEST_F(PanelTest, WidgetsWriteTheSettingsTheOperationsRead) {
  openPanelWith(exampleReport());
  child<QComboBox>("Form4", "Combo3")->setCurrentText(QStringLiteral("小五"));
  child<QComboBox>("Form4", "Combo10")->setEditText(QStringLiteral("居左 "));
  child<QCheckBox>("Form4", "Check4")->setChecked(true);
  click("Form4", "Option5");
  const auto read = panel::ReadTablePassSettings(nav().settings());
  ASSERT_TRUE(read.settings.has_value());
  EXPECT_EQ(read.settings->fontSizePoints, 9.0);
  EXPECT_EQ(read.settings->titleColumn, panel::TitleColumnAlignment::NoItem);
  EXPECT_TRUE(read.settings->thousandsSeparators);
  EXPECT_TRUE(nav().settings().IsSelected(QStringLiteral("Option5")));
  click("Form4", "Option6");  // one level at a time
  EXPECT_FALSE(nav().settings().IsSelected(QStringLiteral("Option5")));
  EXPECT_FALSE(child<QRadioButton>("Form4", "Option5")->isChecked());
}

struct PickCase {
  const char* name;
  std::vector<int> clicks;  // option numbers, in order
  panel::BorderGroup group;
  panel::BorderChoice expected;
  int preview;  // palette picture the group's box shows
};

// Test names and failures show the case by its name.
void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

class PickerTest : public GuiTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickerTest, ChoiceReachesTheSettingsAndThePreviewBox) {
  const PickCase& c = GetParam();
  openPanelWith(exampleReport());
  click("Form4", "Picture21");
  auto* picker = qobject_cast<app::PickerWindow*>(window("Form3"));
  ASSERT_NE(picker, nullptr);
  for (int number : c.clicks) {
    ASSERT_NE(picker->Option(number), nullptr) << number;
    QTest::mouseClick(picker->Option(number), Qt::LeftButton);
  }
  const panel::Panel& settings = nav().settings();
  EXPECT_EQ(settings.borders()[c.group], c.expected);
  EXPECT_EQ(settings.previews()[c.group], c.preview);
  // The other groups keep single lines of 1 point.
  for (auto other :
       {panel::BorderGroup::TopBottom, panel::BorderGroup::LeftRight, panel::BorderGroup::Inner}) {
    if (other == c.group) continue;
    EXPECT_EQ(settings.borders()[other],
              (panel::BorderChoice{QStringLiteral("1"), QStringLiteral("8")}));
  }
}

INSTANTIATE_TEST_SUITE_P(Picks, PickerTest,
                         ::testing::Values(PickCase{"LeftRightNoneThenSingle150",
                                                    {20, 34},
                                                    panel::BorderGroup::LeftRight,
                                                    {QStringLiteral("1"), QStringLiteral("12")},
                                                    6},
                                           PickCase{"TopBottomDotted050ThenNone",
                                                    {9, 19},
                                                    panel::BorderGroup::TopBottom,
                                                    {QStringLiteral("0"), QStringLiteral("4")},
                                                    24},
                                           PickCase{"InnerDotted150",
                                                    {50},
                                                    panel::BorderGroup::Inner,
                                                    {QStringLiteral("2"), QStringLiteral("12")},
                                                    13},
                                           PickCase{"LeftRightNone",
                                                    {20},
                                                    panel::BorderGroup::LeftRight,
                                                    {QString(), QStringLiteral("8")},
                                                    24},
                                           PickCase{"TopBottomDouble150",
                                                    {18},
                                                    panel::BorderGroup::TopBottom,
                                                    {QStringLiteral("7"), QStringLiteral("12")},
                                                    20}),
                         [](const ::testing::TestParamInfo<PickCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(PanelTest, PickerReopensWithNoOptionSelectedAndHidesTheInnerDoubleLines) {
  openPanelWith(exampleReport());
  click("Form4", "Picture23");
  auto* picker = qobject_cast<app::PickerWindow*>(window("Form3"));
  ASSERT_NE(picker, nullptr);
  for (int number : {53, 54, 55, 56}) EXPECT_TRUE(picker->Option(number)->isHidden());
  QTest::mouseClick(picker->Option(4), Qt::LeftButton);  // single line, 1 point
  EXPECT_TRUE(picker->Option(4)->isChecked());
  picker->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  click("Form4", "Picture23");
  picker = qobject_cast<app::PickerWindow*>(window("Form3"));
  ASSERT_NE(picker, nullptr);
  for (int number = 1; number <= 57; ++number) {
    EXPECT_FALSE(picker->Option(number)->isChecked()) << number;
  }
  // The choice made before closing stays.
  EXPECT_EQ(nav().settings().previews()[panel::BorderGroup::TopBottom], 5);
}

}  // namespace
}  // namespace app_testing

namespace app_testing {
namespace {

TEST_F(PanelTest, SchemeButtonsSaveTheSettingsAndBringThemBack) {
  // The program's settings are in the test's own folder (see main.cpp); the scheme goes to a
  // workbook of this test.
  schemes::SetSchemePath(temp_.path(QStringLiteral("scheme.xlsx")));
  openPanelWith(exampleReport());
  auto* height = child<QComboBox>("Form4", "Combo8");
  height->setCurrentText(QStringLiteral("0.70"));
  click("Form4", "Picture22");
  auto* picker = qobject_cast<app::PickerWindow*>(window("Form3"));
  ASSERT_NE(picker, nullptr);
  QTest::mouseClick(picker->Option(31), Qt::LeftButton);  // left and right: dotted, 1/4 point
  click("Form4", "Command12");
  ASSERT_EQ(answers_.messages.size(), 1);
  EXPECT_TRUE(answers_.messages[0].startsWith(QStringLiteral("排版方案已经保存在")))
      << answers_.messages[0].toStdString();
  // The user changes the settings, then brings the saved ones back.
  height->setCurrentText(QStringLiteral("不变"));
  QTest::mouseClick(picker->Option(38), Qt::LeftButton);
  click("Form4", "Command13");
  EXPECT_EQ(height->currentText(), QStringLiteral("0.70"));
  EXPECT_EQ(nav().settings().borders()[panel::BorderGroup::LeftRight],
            (panel::BorderChoice{QStringLiteral("2"), QStringLiteral("2")}));
  EXPECT_EQ(nav().settings().previews()[panel::BorderGroup::LeftRight], 9);
}

}  // namespace
}  // namespace app_testing
