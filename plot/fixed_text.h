// Numbers for files read by other programs: a "." as the decimal separator
// whatever the locale, a fixed number of decimals.
#pragma once

#include <string>

#include "x87/ext.h"

namespace goniogrid::plot {

// The value rounded to `decimals` places (to nearest, ties to even on the
// exact binary value), without exponent; "-0.000" is written "0.000". A
// value that is not finite gives "nan" or "inf" text; callers keep those out.
std::string FixedText(ext::Ext value, int decimals);

}  // namespace goniogrid::plot
