// The renderers, one per kind of section. Each formats the magnitude of a value; where a minus
// sign goes is decided by the caller, which knows how the section was chosen. The "displayed"
// functions give the value a renderer shows, for Excel's precision as displayed.
#pragma once

#include <QString>

#include "excel/numfmt/format_model.h"

namespace excel::numfmt {

// Excel's General in a standard-width cell: at most 11 characters, scientific beyond that.
QString renderGeneral(double magnitude);
// A General section: its literals around the General number.
QString renderGeneralSection(const Section& section, double magnitude);

QString renderNumber(const Section& section, double magnitude);
double displayedNumber(const Section& section, double magnitude);

QString renderExponent(const Section& section, double magnitude);
double displayedExponent(const Section& section, double magnitude);

QString renderFraction(const Section& section, double magnitude);
double displayedFraction(const Section& section, double magnitude);

// RoundToDisplayed of a finite value under a parsed format.
double roundToDisplayed(const Format& format, double value);

// Dates and times of a serial number in the 1900 or 1904 date system; an empty string when the
// serial is outside what Excel can show as a date.
QString renderDateTime(const Section& section, double serial, bool date1904);

// A text through a text section: '@' (and General) become the text.
QString renderText(const Section& section, const QString& text);

}  // namespace excel::numfmt
