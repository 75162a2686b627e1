// The units WordprocessingML stores lengths and sizes in, as types, so that a value in twips can
// never be handed over where half-points or eighths of a point are meant. Each converts to and
// from points, the unit of Word's object model, in one place.
#pragma once

#include <cmath>

namespace word::oxml {

// A quantity stored as a count of 1/PerPoint points. The count is kept as read (files written by
// other programs sometimes hold fractions); writing rounds it to the integer the schema wants.
template <class Tag, int PerPoint>
class PointFraction {
 public:
  constexpr PointFraction() = default;
  constexpr explicit PointFraction(double count) : count_(count) {}
  static PointFraction FromPoints(double points) {
    return PointFraction(std::round(points * PerPoint));
  }

  constexpr double count() const { return count_; }
  long rounded() const { return std::lround(count_); }
  constexpr double points() const { return count_ / PerPoint; }

  constexpr bool operator==(const PointFraction& other) const { return count_ == other.count_; }
  constexpr PointFraction operator-() const { return PointFraction(-count_); }

 private:
  double count_ = 0;
};

// Twentieths of a point: indents, spacing, widths, heights, margins.
using Twips = PointFraction<struct TwipsTag, 20>;
// Half-points: font sizes (10.5 pt is 21).
using HalfPoints = PointFraction<struct HalfPointsTag, 2>;
// Eighths of a point: border line widths.
using EighthPoints = PointFraction<struct EighthPointsTag, 8>;

// A count of hundredths of a unit that is not a length: character units of indents and line units
// of spacing (1.5 characters is 150).
class Hundredths {
 public:
  constexpr Hundredths() = default;
  constexpr explicit Hundredths(double count) : count_(count) {}
  static Hundredths FromUnits(double units) { return Hundredths(std::round(units * 100)); }

  constexpr double count() const { return count_; }
  long rounded() const { return std::lround(count_); }
  constexpr double units() const { return count_ / 100; }
  constexpr bool operator==(const Hundredths& other) const { return count_ == other.count_; }

 private:
  double count_ = 0;
};

// Fiftieths of a percent: a table width of type "pct" (5000 is 100%).
class FiftiethsOfPercent {
 public:
  constexpr FiftiethsOfPercent() = default;
  constexpr explicit FiftiethsOfPercent(double count) : count_(count) {}
  static FiftiethsOfPercent FromPercent(double percent) {
    return FiftiethsOfPercent(std::round(percent * 50));
  }

  constexpr double count() const { return count_; }
  long rounded() const { return std::lround(count_); }
  constexpr double percent() const { return count_ / 50; }

 private:
  double count_ = 0;
};

// Line spacing of rule "auto" is stored in 240ths of a line (single 240, double 480).
class LineShare {
 public:
  constexpr LineShare() = default;
  constexpr explicit LineShare(double count) : count_(count) {}
  static LineShare FromLines(double lines) { return LineShare(std::round(lines * 240)); }
  // Word counts 12 points to a line, so a line spacing of `points` is points * 20 240ths.
  static LineShare FromPoints(double points) { return LineShare(std::round(points * 20)); }

  constexpr double count() const { return count_; }
  long rounded() const { return std::lround(count_); }
  constexpr double lines() const { return count_ / 240; }

 private:
  double count_ = 0;
};

}  // namespace word::oxml
