// A plain decimal (digits, optionally "." and more digits) rounded once to
// the 80-bit extended type, to nearest, ties to even: the value the C
// library's strtold gives on x86, computed with integers on any processor.
#pragma once

#include <optional>
#include <string_view>

#include "x87/soft_extended.h"

namespace goniogrid {

// Nothing when the text is not digits[.digits] with at least one digit, or
// when the value is beyond the extended range or below its normal range
// (as strtold reports both).
std::optional<x87::TSoftExt> DecimalBits(std::string_view text);

}  // namespace goniogrid
