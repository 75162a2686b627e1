// Excel's number formats: the text a cell shows for its value under a format code, the built-in
// codes by id, and the rounding that "precision as displayed" applies. Codes use '.' and ',' as
// the file stores them. Month and weekday names, AM/PM, the system's long date and time
// ([$-F800], [$-F400]) and the numerals of [DBNum1..3] follow the locale of the options (English
// (United States) unless told otherwise), or the locale a code names itself ([$-409], [$-804]).
//
// Parsed codes are kept in a small thread-safe cache, so formatting many cells that share a few
// formats parses each code once. Every function may be called from any thread.
#pragma once

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

#include "excel/numfmt/locale.h"

namespace excel::numfmt {

struct Format;
struct Section;

struct Options {
  // The workbook counts dates from 1904-01-01 (Mac Excel's system) instead of 1900-01-00.
  bool date1904 = false;
  // The system's locale Excel runs under: its names, long date and time, and numerals.
  Locale locale = Locale::englishUS();
};

// The text Excel displays for a number. Dates outside 1900..9999 (and negative dates in the 1900
// system) show as a row of '#', as Excel fills such a cell.
QString FormatValue(const QString& formatCode, double value, const Options& options = {});

// The text Excel displays for a text value: through the text section (the fourth, or the one
// holding '@'), otherwise unchanged.
QString FormatText(const QString& formatCode, const QString& text);

// "TRUE" or "FALSE": Excel shows booleans so under every format.
QString FormatBoolean(bool value);

// The code of a built-in format id as an English-language Excel has it; empty when that Excel
// has none for the id (23..26, and the East Asian ids 27..36 and 50..58).
QString BuiltInFormatCode(int id);

// The code a Chinese-language Excel has for a built-in id ("yyyy/m/d" for 14, the 年月日 and
// 时分秒 forms for 27..36 and 50..58, ￥ for the currency ids, "mm:ss.0" for 47); empty when it
// has none.
QString BuiltInFormatCodeZhCN(int id);

// The code of a built-in id on a system of `locale`: ids 14 and 22 are its short date (with
// " h:mm" for 22), the other ids a Chinese Excel's codes for Chinese (China) and an English
// Excel's for any other locale.
QString BuiltInFormatCode(int id, const Locale& locale);

// Whether numbers under the code are dates or times (any of its number sections formats one).
bool IsDateFormat(const QString& formatCode);

// The value Excel's "precision as displayed" keeps: rounded to the digits the chosen section
// shows, with percent signs and scaling commas taken into account. General keeps 15 significant
// digits; dates, times and sections that show no digits leave the value unchanged.
double RoundToDisplayed(const QString& formatCode, double value, const Options& options = {});

// RoundToDisplayed for many numbers under one code, as precision as displayed rounds a whole
// workbook: the code is parsed once, and under a plain number section ("0.00", "#,##0", "0.0%",
// "0,") or General a number whose shortest text has at most 15 digits is rounded on an integer
// of those digits instead of through a decimal string. Gives exactly what RoundToDisplayed
// gives, for every value.
class DisplayedRounding {
 public:
  explicit DisplayedRounding(const QString& formatCode, const Options& options = {});
  double operator()(double value) const;
  // The same for a value read from `text`, the decimal a file stores: when the text has at most
  // 15 significant digits they are the value's own, and the search for them is spared.
  double operator()(double value, std::string_view text) const;

 private:
  // What a number section shows of a value, worked out once per section.
  struct Plain {
    const Section* section = nullptr;
    bool showsDigits = true;
    int lastDigit = 0;  // power of ten of the last digit shown, scaling and percent included
  };

  std::shared_ptr<const Format> format_;
  std::vector<const Section*> numberSections_;
  bool conditional_ = false;
  std::vector<Plain> plain_;
};

// Whether Excel would accept the code when typed (at most four sections, closed quotes and
// brackets, known bracket contents). Codes it would refuse are still formatted as well as they
// can be.
bool IsValidFormat(const QString& formatCode);

}  // namespace excel::numfmt
