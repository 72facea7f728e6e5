// Number to text: general format, 15 significant digits.
#pragma once

#include <string>

#include "x87/ext.h"

namespace goniogrid {

// Uses FormatSettings.DecimalSeparator.
std::u16string FloatToStr(ext::Ext value);

}  // namespace goniogrid
