#include "word/builtin_styles.h"

#include <QByteArray>

#include <vector>

#include "word/oxml/style.h"
#include "word/style_sheet.h"

namespace word {

namespace {

// Theme font slots as Word writes them for the major (heading) fonts, and the fonts they stand
// for in a Chinese Word 2010 when the document carries no theme to resolve them.
const char* const kMajorThemeFonts =
    "<w:rFonts w:asciiTheme=\"majorHAnsi\" w:eastAsiaTheme=\"majorEastAsia\" "
    "w:hAnsiTheme=\"majorHAnsi\" w:cstheme=\"majorBidi\"/>";
const char* const kMajorPlainFonts =
    "<w:rFonts w:ascii=\"Cambria\" w:eastAsia=\"宋体\" w:hAnsi=\"Cambria\" w:cs=\"Times New "
    "Roman\"/>";

struct Definition {
  QString name;     // English built-in name
  QString type;     // paragraph, character
  QString basedOn;  // English name, or empty
  QString next;     // English name, or empty
  QString body;     // children after w:next, with %MAJOR% for the heading fonts
  bool isDefault = false;
};

QString Heading(int level, const char* spacing, bool major, int size, const char* extra) {
  return QStringLiteral(
             "<w:uiPriority w:val=\"9\"/>%1<w:qFormat/>"
             "<w:pPr><w:keepNext/><w:keepLines/><w:spacing %2 w:lineRule=\"auto\"/>"
             "<w:outlineLvl w:val=\"%3\"/></w:pPr>"
             "<w:rPr>%4<w:b/><w:bCs/>%5<w:sz w:val=\"%6\"/><w:szCs w:val=\"%6\"/></w:rPr>")
      .arg(level == 1 ? QString() : QStringLiteral("<w:unhideWhenUsed/>"), QLatin1String(spacing))
      .arg(level - 1)
      .arg(major ? QStringLiteral("%MAJOR%") : QString(), QLatin1String(extra))
      .arg(size);
}

// A Chinese Word's own definitions (Word 2007/2010, zh-CN).
const std::vector<Definition>& Definitions() {
  static const std::vector<Definition> defs = [] {
    const QString normal = QStringLiteral("Normal");
    std::vector<Definition> d;
    // Only when a file has no Normal style at all: an empty one changes nothing it shows.
    d.push_back(
        {normal, QStringLiteral("paragraph"), {}, {}, QStringLiteral("<w:qFormat/>"), true});
    d.push_back({QStringLiteral("heading 1"), QStringLiteral("paragraph"), normal, normal,
                 Heading(1, "w:before=\"340\" w:after=\"330\" w:line=\"578\"", false, 44,
                         "<w:kern w:val=\"44\"/>")});
    d.push_back({QStringLiteral("heading 2"), QStringLiteral("paragraph"), normal, normal,
                 Heading(2, "w:before=\"260\" w:after=\"260\" w:line=\"416\"", true, 32, "")});
    d.push_back({QStringLiteral("heading 3"), QStringLiteral("paragraph"), normal, normal,
                 Heading(3, "w:before=\"260\" w:after=\"260\" w:line=\"416\"", false, 32, "")});
    d.push_back({QStringLiteral("heading 4"), QStringLiteral("paragraph"), normal, normal,
                 Heading(4, "w:before=\"280\" w:after=\"290\" w:line=\"376\"", true, 28, "")});
    for (int level = 1; level <= 9; ++level) {
      // Each level of the contents is indented two characters more than the one above.
      const QString indent =
          level == 1 ? QString()
                     : QStringLiteral("<w:pPr><w:ind w:leftChars=\"%1\" w:left=\"%2\"/></w:pPr>")
                           .arg((level - 1) * 200)
                           .arg((level - 1) * 420);
      d.push_back(
          {QStringLiteral("toc %1").arg(level), QStringLiteral("paragraph"), normal, normal,
           QStringLiteral("<w:autoRedefine/><w:uiPriority w:val=\"39\"/><w:unhideWhenUsed/>") +
               indent});
    }
    // The title of a table of contents: heading 1 in look, but body text in the outline, so that
    // it is never listed in the contents it heads, and without the list numbering a document may
    // give its heading 1.
    d.push_back(
        {QStringLiteral("TOC Heading"), QStringLiteral("paragraph"), QStringLiteral("heading 1"),
         normal,
         QStringLiteral(
             "<w:uiPriority w:val=\"39\"/><w:unhideWhenUsed/><w:qFormat/>"
             "<w:pPr><w:keepLines/><w:widowControl/><w:numPr><w:numId w:val=\"0\"/></w:numPr>"
             "<w:spacing w:before=\"480\" w:after=\"0\" w:line=\"276\" w:lineRule=\"auto\"/>"
             "<w:outlineLvl w:val=\"9\"/></w:pPr>"
             "<w:rPr>%MAJOR%<w:color w:val=\"365F91\" w:themeColor=\"accent1\" "
             "w:themeShade=\"BF\"/>"
             "<w:kern w:val=\"0\"/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr>")});
    return d;
  }();
  return defs;
}

const Definition* DefinitionOf(const QString& name) {
  QString english = BuiltInNameForChinese(name);
  if (english.isEmpty()) english = name;
  for (const Definition& d : Definitions()) {
    if (d.name.compare(english, Qt::CaseInsensitive) == 0) return &d;
  }
  return nullptr;
}

bool HasTheme(DocxDocument& doc) {
  package::Package& pkg = doc.package();
  const auto main = pkg.relationshipOfType(QString(), "officeDocument");
  if (!main) return false;
  const auto theme = pkg.relationshipOfType(main->targetPart, "theme");
  return theme && pkg.hasPart(theme->targetPart);
}

// A style id not yet used: Word's English ids ("Heading1", "TOC1"), numbered on a clash.
QString FreeStyleId(const StyleSheet& styles, const QString& englishName) {
  QString base = englishName;
  base.replace(QLatin1Char(' '), QString());
  if (base.startsWith(QLatin1String("heading"))) base[0] = QLatin1Char('H');
  if (base.startsWith(QLatin1String("toc"))) base.replace(0, 3, QStringLiteral("TOC"));
  QString id = base;
  for (int n = 1; styles.byId(id); ++n) id = base + QString::number(n);
  return id;
}

pugi::xml_node Existing(DocxDocument& doc, const QString& name) {
  const StyleSheet& styles = doc.styles();
  if (pugi::xml_node s = styles.byName(name)) return s;
  // Some writers put the Chinese name itself into the file.
  const QString chinese = ChineseNameForBuiltIn(name);
  return chinese.isEmpty() ? pugi::xml_node() : styles.byName(chinese);
}

QString IdOf(pugi::xml_node style) {
  return QString::fromUtf8(oxml::Style(style).id());
}

}  // namespace

QString DefinableBuiltInName(const QString& name) {
  const Definition* d = DefinitionOf(name);
  return d != nullptr ? d->name : QString();
}

pugi::xml_node FindOrAddBuiltInStyle(DocxDocument& doc, const QString& name) {
  if (pugi::xml_node s = Existing(doc, name)) return s;
  const Definition* def = DefinitionOf(name);
  if (def == nullptr) return {};
  if (pugi::xml_node s = Existing(doc, def->name)) return s;
  // A default paragraph style under another name is the document's Normal.
  if (def->isDefault) {
    if (pugi::xml_node s = doc.styles().defaultStyle("paragraph")) return s;
  }
  // What it rests on first, so that the ids exist when we refer to them.
  QString basedOn, next;
  if (!def->basedOn.isEmpty()) basedOn = IdOf(FindOrAddBuiltInStyle(doc, def->basedOn));
  if (!def->next.isEmpty()) next = IdOf(FindOrAddBuiltInStyle(doc, def->next));

  QString body = def->body;
  body.replace(QStringLiteral("%MAJOR%"),
               QString::fromUtf8(HasTheme(doc) ? kMajorThemeFonts : kMajorPlainFonts));
  QString xml = QStringLiteral("<w:style w:type=\"%1\"%2 w:styleId=\"%3\"><w:name w:val=\"%4\"/>")
                    .arg(def->type, def->isDefault ? QStringLiteral(" w:default=\"1\"") : QString(),
                         FreeStyleId(doc.styles(), def->name), def->name);
  if (!basedOn.isEmpty()) xml += QStringLiteral("<w:basedOn w:val=\"%1\"/>").arg(basedOn);
  if (!next.isEmpty()) xml += QStringLiteral("<w:next w:val=\"%1\"/>").arg(next);
  xml += body + QStringLiteral("</w:style>");

  pugi::xml_document fragment;
  const QByteArray utf8 = xml.toUtf8();
  fragment.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()));
  // Styles stand last in w:styles, after the defaults and the latent styles.
  doc.stylesRoot().append_copy(fragment.first_child());
  doc.stylesChanged();
  return Existing(doc, def->name);
}

}  // namespace word
