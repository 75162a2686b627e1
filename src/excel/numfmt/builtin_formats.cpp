// The built-in formats, which files refer to by id alone. Ids 0..4, 9..13, 15..21, 37..40, 45,
// 46, 48 and 49 are the same everywhere; the currency ids 5..8 and accounting ids 41..44 use the
// language's currency, 14 and 22 its short date, 47 is "mm:ss.0" in Chinese Excel, and 27..36
// and 50..58 exist only in East Asian Excel.
#include "excel/numfmt/numfmt.h"

#include <map>

namespace excel::numfmt {

namespace {

const std::map<int, const char*>& commonCodes() {
  static const std::map<int, const char*> codes = {
      {0, "General"},
      {1, "0"},
      {2, "0.00"},
      {3, "#,##0"},
      {4, "#,##0.00"},
      {9, "0%"},
      {10, "0.00%"},
      {11, "0.00E+00"},
      {12, "# ?/?"},
      {13, "# ?\?/?\?"},
      {15, "d-mmm-yy"},
      {16, "d-mmm"},
      {17, "mmm-yy"},
      {18, "h:mm AM/PM"},
      {19, "h:mm:ss AM/PM"},
      {20, "h:mm"},
      {21, "h:mm:ss"},
      {37, "#,##0 ;(#,##0)"},
      {38, "#,##0 ;[Red](#,##0)"},
      {39, "#,##0.00;(#,##0.00)"},
      {40, "#,##0.00;[Red](#,##0.00)"},
      {45, "mm:ss"},
      {46, "[h]:mm:ss"},
      {48, "##0.0E+0"},
      {49, "@"},
  };
  return codes;
}

const std::map<int, const char*>& englishCodes() {
  static const std::map<int, const char*> codes = {
      {5, "\"$\"#,##0_);\\(\"$\"#,##0\\)"},
      {6, "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
      {7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
      {8, "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
      {14, "m/d/yyyy"},
      {22, "m/d/yyyy h:mm"},
      {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
      {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
      {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
      {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
      {47, "mmss.0"},
  };
  return codes;
}

const std::map<int, const char*>& chineseCodes() {
  static const std::map<int, const char*> codes = {
      {5, "\"￥\"#,##0;\"￥\"\\-#,##0"},
      {6, "\"￥\"#,##0;[Red]\"￥\"\\-#,##0"},
      {7, "\"￥\"#,##0.00;\"￥\"\\-#,##0.00"},
      {8, "\"￥\"#,##0.00;[Red]\"￥\"\\-#,##0.00"},
      {14, "yyyy/m/d"},
      {22, "yyyy/m/d h:mm"},
      {27, "yyyy\"年\"m\"月\""},
      {28, "m\"月\"d\"日\""},
      {29, "m\"月\"d\"日\""},
      {30, "m-d-yy"},
      {31, "yyyy\"年\"m\"月\"d\"日\""},
      {32, "h\"时\"mm\"分\""},
      {33, "h\"时\"mm\"分\"ss\"秒\""},
      {34, "上午/下午h\"时\"mm\"分\""},
      {35, "上午/下午h\"时\"mm\"分\"ss\"秒\""},
      {36, "yyyy\"年\"m\"月\""},
      {41, "_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "},
      {42, "_ \"￥\"* #,##0_ ;_ \"￥\"* \\-#,##0_ ;_ \"￥\"* \"-\"_ ;_ @_ "},
      {43, "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "},
      {44, "_ \"￥\"* #,##0.00_ ;_ \"￥\"* \\-#,##0.00_ ;_ \"￥\"* \"-\"??_ ;_ @_ "},
      {47, "mm:ss.0"},
      {50, "yyyy\"年\"m\"月\""},
      {51, "m\"月\"d\"日\""},
      {52, "yyyy\"年\"m\"月\""},
      {53, "m\"月\"d\"日\""},
      {54, "m\"月\"d\"日\""},
      {55, "上午/下午h\"时\"mm\"分\""},
      {56, "上午/下午h\"时\"mm\"分\"ss\"秒\""},
      {57, "yyyy\"年\"m\"月\""},
      {58, "m\"月\"d\"日\""},
  };
  return codes;
}

QString lookUp(const std::map<int, const char*>& specific, int id) {
  auto found = specific.find(id);
  if (found != specific.end()) return QString::fromUtf8(found->second);
  found = commonCodes().find(id);
  return found != commonCodes().end() ? QString::fromUtf8(found->second) : QString();
}

}  // namespace

QString BuiltInFormatCode(int id) {
  return lookUp(englishCodes(), id);
}

QString BuiltInFormatCodeZhCN(int id) {
  return lookUp(chineseCodes(), id);
}

QString BuiltInFormatCode(int id, const Locale& locale) {
  if (id == 14) return locale.shortDate;
  if (id == 22) return locale.shortDate + QStringLiteral(" h:mm");
  return locale.name == Locale::chineseChina().name ? BuiltInFormatCodeZhCN(id)
                                                    : BuiltInFormatCode(id);
}

}  // namespace excel::numfmt
