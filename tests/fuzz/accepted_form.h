// An independent reading of the number syntax, for the fuzz targets: it
// decides the form of a text and bounds its decimal magnitude, without
// computing its value.
#pragma once

#include <cstdint>
#include <string>

namespace goniogrid::fuzz {

struct TAcceptedForm {
  bool Valid = false;     // has the accepted form (the range is not looked at)
  bool Negative = false;  // a "-" sign
  bool Zero = false;      // every mantissa digit is 0 (or there is none)
  // With Valid and not Zero: the value lies in [10^MagnitudeLow, 10^(MagnitudeLow + 1)).
  std::int64_t MagnitudeLow = 0;
  // Mantissa digits from the first non-zero one on; the accumulated mantissa
  // lies in [10^(Significant - 1), 10^Significant).
  std::int64_t Significant = 0;
  // The decimal exponent: the exponent's value less the digits after the
  // separator.
  std::int64_t Power = 0;
  // With Valid: every mantissa digit, how many follow the separator, and the
  // exponent's value with its sign.
  std::string Digits;
  std::int64_t FractionDigits = 0;
  std::int64_t Exponent = 0;
};

// `separator` is never a digit, "E", "e", a sign or a blank.
TAcceptedForm ReadForm(const std::u16string& text, char16_t separator);

// Valid texts that the conversion must accept: zero, or a mantissa and a
// value far enough inside the extended range that no rounding can overflow.
bool SurelyInRange(const TAcceptedForm& form);
// Valid texts that the conversion must reject: a mantissa or a value beyond
// the extended range (about 1.19 * 10^4932) whatever the rounding.
bool SurelyOverflows(const TAcceptedForm& form);

}  // namespace goniogrid::fuzz
