#include "cli/panel_options.h"

#include <QLocale>

#include "cli/cli_support.h"

namespace cli {

namespace {

// The items as the user types them: quoted when they hold a space or a comma ("居中 黑体",
// "数字居右,其他居中", "Times New Roman"), so that the list stays readable and shows the quoting
// the shell needs.
QString Choices(const QStringList& items) {
  QStringList shown;
  for (const QString& item : items) {
    const bool quote = item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char(','));
    shown << (quote ? QLatin1Char('"') + item + QLatin1Char('"') : item);
  }
  return shown.join(QStringLiteral(", "));
}

QString OptionHelp(const ListOption& o, const panel::Panel& defaults) {
  const QStringList& items = defaults.Items(o.control);
  QStringList others = items;
  others.removeAll(panel::kUnchanged);
  const QString unchanged =
      items.contains(panel::kUnchanged) ? panel::kUnchanged + QStringLiteral(" or ") : QString();
  QString help = QString::fromUtf8(o.help);
  switch (o.values) {
    case ListValues::Items:
      help += QStringLiteral(": one of %1").arg(Choices(items));
      break;
    case ListValues::Number:
      help += QStringLiteral(": %1a number such as %2").arg(unchanged, Choices(others));
      break;
    case ListValues::Font:
      help += QStringLiteral(": %1a font name such as %2").arg(unchanged, Choices(others));
      break;
  }
  // A start text that is none of the items is the prompt the panel shows in an empty field.
  const QString start = defaults.Text(o.control);
  const bool prompt = !items.contains(start) && o.promptDefault != nullptr;
  return help +
         QStringLiteral("; default: %1.").arg(prompt ? QString::fromUtf8(o.promptDefault) : start);
}

}  // namespace

void AddListOptions(QCommandLineParser& parser, const panel::Panel& defaults,
                    std::span<const ListOption> lists) {
  for (const ListOption& o : lists) {
    parser.addOption({QLatin1String(o.name), OptionHelp(o, defaults),
                      o.values == ListValues::Number ? QStringLiteral("NUMBER")
                      : o.values == ListValues::Font ? QStringLiteral("FONT")
                                                     : QStringLiteral("TEXT")});
  }
}

void AddLocaleOption(QCommandLineParser& parser) {
  parser.addOption(
      {QStringLiteral("locale"),
       QStringLiteral("Read numbers as locale NAME does (e.g. zh_CN, de_DE); default: the "
                      "system locale (%1).")
           .arg(QLocale::system().name()),
       QStringLiteral("NAME")});
}

QString ApplyListOptions(const QCommandLineParser& parser, std::span<const ListOption> lists,
                         panel::Panel& settings) {
  const QString localeName = parser.value(QStringLiteral("locale"));
  const std::optional<QLocale> locale = LocaleNamed(localeName);
  if (parser.isSet(QStringLiteral("locale")) && !locale) return UnknownLocale(localeName);
  for (const ListOption& o : lists) {
    const QString value = parser.value(QLatin1String(o.name));
    if (o.values == ListValues::Items && parser.isSet(QLatin1String(o.name)) &&
        !settings.Items(o.control).contains(value)) {
      return QStringLiteral("--%1: unknown value '%2' (known: %3)")
          .arg(QLatin1String(o.name), value, Choices(settings.Items(o.control)));
    }
  }
  if (parser.isSet(QStringLiteral("locale"))) settings.setLocale(*locale);
  for (const ListOption& o : lists) {
    if (parser.isSet(QLatin1String(o.name)))
      settings.SetText(o.control, parser.value(QLatin1String(o.name)));
  }
  return {};
}

}  // namespace cli
