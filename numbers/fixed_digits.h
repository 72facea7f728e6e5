// An extended value in fixed notation with so many decimals, rounded once
// from its exact binary value to nearest, ties to even: what printf's "%.*Lf"
// gives on x86, computed with integers on any processor.
#pragma once

#include <string>

#include "x87/soft_extended.h"

namespace goniogrid {

// "-" for a negative value (-0 too), then the integer digits, and the point
// and `decimals` digits when decimals > 0; "inf", "-inf", "nan", "-nan".
std::string FixedDigits(x87::TSoftExt value, int decimals);

}  // namespace goniogrid
