// Word's unit conversions of its object model. The units of the file format (twips, half-points,
// eighths of a point) are the Word engine's XML layer's own (word/oxml/units.h).
#pragma once

namespace office {

// 1 cm = 72 / 2.54 points, as Word's CentimetersToPoints.
constexpr double CentimetersToPoints(double cm) { return cm * 72.0 / 2.54; }
constexpr double PointsToCentimeters(double pt) { return pt * 2.54 / 72.0; }
// 12 points per line, as Word's LinesToPoints.
constexpr double LinesToPoints(double lines) { return lines * 12.0; }

}  // namespace office
