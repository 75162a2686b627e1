#include "panel/paragraph_settings.h"

#include "panel/font_sizes.h"

namespace panel {

namespace {

// The controls of region `region`: check box and option button share the number 7 + region.
QString RegionControl(const char* kind, int region) {
  return QLatin1StringView(kind) + QString::number(7 + region);
}

BoldChoice Bold(const QString& text) {
  if (text == kUnchanged) return BoldChoice::Unchanged;
  if (text == QStringView(u"true")) return BoldChoice::Bold;
  if (text == QStringView(u"false")) return BoldChoice::NotBold;
  return BoldChoice::NoItem;
}

}  // namespace

QString NumberingRegionCaption(int region) {
  return FindControl(RegionControl("Check", region))->caption;
}

SettingsRead<ParagraphPassSettings> ReadParagraphPassSettings(const Panel& panel) {
  const QStringView untouched = u"段落未作任何改动。";
  ParagraphPassSettings s;
  // The first list that holds no number names the problem; the others are read all the same.
  QString problem;
  s.lineSpacingLines = ReadNumericList(panel, "Combo19", u"行距", untouched, problem);
  s.spaceBeforeLines = ReadNumericList(panel, "Combo15", u"段前", untouched, problem);
  s.spaceAfterLines = ReadNumericList(panel, "Combo20", u"段后", untouched, problem);
  s.firstIndentChars = ReadNumericList(panel, "Combo16", u"首行缩进", untouched, problem);
  if (!problem.isEmpty()) return {std::nullopt, problem};

  s.textFont = panel.ChosenItem("Combo18");
  s.digitFont = panel.ChosenItem("Combo14");
  if (const auto size = panel.ChosenItem("Combo17"))
    s.fontSizePoints = ChineseFontSizePoints(*size);
  s.bold = Bold(panel.Text("Combo21"));
  for (int i = 0; i < kNumberingRegionCount; ++i) {
    s.regions[static_cast<size_t>(i)] = panel.IsTicked(RegionControl("Check", i));
  }
  s.bodyText = panel.IsTicked("Check13");
  return {s, {}};
}

HeadingPassSettings ReadHeadingPassSettings(const Panel& panel) {
  HeadingPassSettings s;
  const std::pair<const char*, HeadingLevel> levels[] = {{"Option4", HeadingLevel::Level1},
                                                         {"Option5", HeadingLevel::Level2},
                                                         {"Option6", HeadingLevel::Level3},
                                                         {"Option13", HeadingLevel::Level4}};
  for (const auto& [option, level] : levels) {
    if (panel.IsSelected(option)) {
      s.level = level;
      break;
    }
  }
  for (int i = 0; i < kNumberingRegionCount; ++i) {
    s.regions[static_cast<size_t>(i)] = panel.IsSelected(RegionControl("Option", i));
  }
  return s;
}

}  // namespace panel
