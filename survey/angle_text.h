// Angles as an observer writes them down: decimal degrees, or degrees,
// minutes and seconds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "x87/ext.h"

namespace goniogrid::survey {

// The angle in degrees, or none when the text is not an angle.
//
// An angle is one to three numbers, each a whole number or a decimal with "."
// (only the last may have a fraction), with an optional sign in front:
// "32.5", "32 15.5", "32 15 30". Each number may carry its unit: degrees "°"
// (or "º", "d"), minutes "'" (or "′", "’", "m"), seconds "\"" (or "″", "”",
// "''", "s"); a number without a unit takes the one after the number before
// it, the first one degrees. So "32°15.5'", "32°15'30\"", "15'" and "30″" are
// angles too. The units must come in the order degrees, minutes, seconds, and
// minutes or seconds after a larger unit must be below 60. Blanks around the
// text and between the numbers are allowed.
std::optional<ext::Ext> ParseAngle(std::u16string_view text);

// Why a text is not an angle, by the rules above: it is no angle at all
// (letters, an empty text, a stray sign), it has more than three numbers, a
// number before the last has a fraction, the units are out of order, or
// minutes or seconds after a larger unit are 60 or more.
enum class TAngleProblem {
  None,
  NotAngle,
  TooManyNumbers,
  EarlyFraction,
  UnitOrder,
  Minutes,
  Seconds
};

struct TAngleRead {
  std::optional<ext::Ext> Degrees;
  TAngleProblem Problem = TAngleProblem::None;  // None exactly when Degrees is given
};

// The angle, or the first rule it breaks; ParseAngle is its Degrees.
TAngleRead ReadAngleText(std::u16string_view text);

// The angle as degrees, minutes and seconds with `decimals` decimals of the
// second, rounded: 32°15′30.0″; a minus sign in front when negative.
std::u16string DmsText(ext::Ext degrees, int decimals);

}  // namespace goniogrid::survey
