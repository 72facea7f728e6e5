// Number to text: general format, 15 significant digits.
#pragma once

#include <string>

namespace goniogrid {

// Uses FormatSettings.DecimalSeparator.
std::u16string FloatToStr(long double value);

}  // namespace goniogrid
