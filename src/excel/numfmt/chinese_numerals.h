// The numerals of [DBNum1], [DBNum2] and [DBNum3] in a Chinese Excel. [DBNum1] writes a number
// with 一二三 and the units 十百千万亿 (12323 -> 一万二千三百二十三, 10 -> 十), [DBNum2] with the
// financial forms 壹贰叁 and 拾佰仟万亿 (123 -> 壹佰贰拾叁, as Excel's "中文大写数字" shows it),
// and [DBNum3] with full-width digits. Zeros inside a number collapse to one 零 (10203 ->
// 一万零二百零三); digits that are not a count, such as a year or decimals, are written one by one
// (2026 -> 二〇二六).
#pragma once

#include <QString>

#include "excel/numfmt/locale.h"

namespace excel::numfmt {

// `text` as Excel shows it under [DBNum`level`] (1..3) in a Chinese locale. Each run of ASCII
// digits (with the thousands separators inside it) is a number written with units; runs after a
// decimal point, and runs that begin with a padding zero ("007"), are written digit by digit.
// Everything else is kept. Levels outside 1..3 and Numerals::None leave the text as it is.
QString chineseNumber(const QString& text, int level, Numerals numerals);

// Every ASCII digit of `text` on its own: a year under [DBNum1] ("2026" -> "二〇二六").
QString chineseDigits(const QString& text, int level, Numerals numerals);

}  // namespace excel::numfmt
