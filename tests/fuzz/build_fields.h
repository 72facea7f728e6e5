// Nine field texts from a fuzz input, biased to numbers near the defaults.
#pragma once

#include "fuzz_input.h"
#include "road/fields.h"

namespace goniogrid::fuzz {

using road::TFieldTexts;

// The field of Edit1 .. Edit9 at index 0 .. 8.
constexpr road::TField FieldAt(int index) {
  return static_cast<road::TField>(index);
}

// For each field, one byte chooses among: the default; the default moved by a
// small step at some decimal place; a small integer; a decimal form with
// fraction digits, exponent, sign and blanks; raw text; one of a list of
// texts that reach the edge cases (overflow, zero, equal base points, ...);
// the default in exponent form; the default with a fraction. Fields after the
// end of the input keep their defaults.
TFieldTexts ReadFieldTexts(TFuzzInput& input);

}  // namespace goniogrid::fuzz
