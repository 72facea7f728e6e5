// Text to number.
#pragma once

#include <string>

namespace goniogrid {

// Reads a number in the accepted syntax with FormatSettings.DecimalSeparator,
// in the 80-bit extended type. Throws EConvertError with
// "'<text>' is not a valid floating point value" otherwise.
long double StrToFloat(const std::u16string& text);

// Same, without throwing: false when the text is not accepted.
bool TryStrToFloat(const std::u16string& text, long double& value);

}  // namespace goniogrid
