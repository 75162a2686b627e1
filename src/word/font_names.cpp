#include "word/font_names.h"

#include <QStringList>

#include "word/oxml/font_table.h"

namespace word {

namespace {

bool HasCjk(const QString& name) {
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
        (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0xAC00 && u <= 0xD7AF)) {
      return true;
    }
  }
  return false;
}

const QStringList& KnownEastAsian() {
  static const QStringList names = {
      QStringLiteral("SimSun"),
      QStringLiteral("NSimSun"),
      QStringLiteral("SimHei"),
      QStringLiteral("FangSong"),
      QStringLiteral("FangSong_GB2312"),
      QStringLiteral("KaiTi"),
      QStringLiteral("KaiTi_GB2312"),
      QStringLiteral("Microsoft YaHei"),
      QStringLiteral("DengXian"),
      QStringLiteral("STSong"),
      QStringLiteral("STKaiti"),
      QStringLiteral("STFangsong"),
      QStringLiteral("STHeiti"),
      QStringLiteral("MingLiU"),
      QStringLiteral("PMingLiU"),
      QStringLiteral("MS Mincho"),
      QStringLiteral("MS Gothic"),
      QStringLiteral("MS PGothic"),
      QStringLiteral("Yu Gothic"),
      QStringLiteral("Yu Mincho"),
      QStringLiteral("Meiryo"),
      QStringLiteral("Batang"),
      QStringLiteral("Gulim"),
      QStringLiteral("Malgun Gothic"),
      QStringLiteral("Microsoft JhengHei"),
      QStringLiteral("LiSu"),
      QStringLiteral("YouYuan"),
  };
  return names;
}

// Character sets of East Asian fonts in the font table: Shift-JIS, Hangul, GB2312, Big5.
bool EastAsianCharset(std::optional<int> cs) {
  return cs && (*cs == 0x80 || *cs == 0x81 || *cs == 0x86 || *cs == 0x88);
}

}  // namespace

bool IsEastAsianFont(const QString& name, package::Package& pkg) {
  if (HasCjk(name) || KnownEastAsian().contains(name, Qt::CaseInsensitive)) return true;
  const QString fontTable = QStringLiteral("/word/fontTable.xml");
  if (!pkg.hasPart(fontTable)) return false;
  for (const oxml::FontTableEntry& f : oxml::FontTable::Of(pkg.xml(fontTable)).fonts()) {
    if (QString::fromUtf8(f.name()).compare(name, Qt::CaseInsensitive) == 0) {
      return EastAsianCharset(f.charset());
    }
  }
  return false;
}

}  // namespace word
