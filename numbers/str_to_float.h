// Text to number.
#pragma once

#include <string>

#include "x87/ext.h"

namespace goniogrid {

// Reads a number in the accepted syntax with FormatSettings.DecimalSeparator,
// in the 80-bit extended type. Throws EConvertError with
// "'<text>' is not a valid floating point value" otherwise.
ext::Ext StrToFloat(const std::u16string& text);

// Same, without throwing: false when the text is not accepted.
bool TryStrToFloat(const std::u16string& text, ext::Ext& value);

}  // namespace goniogrid
