// StrToFloat on arbitrary UTF-16 text.
//
// Input: one byte choosing the decimal separator, then the text (see
// TFuzzInput::Text). Properties:
// - no crash, no sanitizer report;
// - a text without the accepted form is rejected, an accepted text has it;
//   a valid text far inside the range is accepted, one far beyond it rejected;
// - a text with the accepted form is accepted exactly when the exact model of
//   the conversion steps (tests/reference) does not overflow, with the same
//   value to the bit;
// - an accepted value has the sign of the text, is zero exactly for a zero
//   mantissa (or an underflow), and lies within the magnitude the text shows;
// - a normal accepted value prints as a text that is accepted again and
//   prints the same (or, just above the smallest normal value, reads back as
//   a denormal that prints as "0").
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "accepted_form.h"
#include "extended_model.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "numbers/exception.h"
#include "numbers/float_to_str.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"
#include "tests/ext_support.h"
#include "x87/ext.h"

namespace {

using namespace goniogrid;
using fuzz::TAcceptedForm;

// ".", a decimal comma, and the Arabic decimal separator outside ASCII.
constexpr char16_t kSeparators[] = {u'.', u',', u'\u066B'};

// Finite, and not zero nor a denormal of the extended type.
bool IsNormal(ext::Ext v) {
  return ext::isfinite(v) && ext::fabs(v) >= std::numeric_limits<ext::Ext>::min();
}

void CheckValue(const TAcceptedForm& form, ext::Ext value) {
  FUZZ_CHECK(ext::signbit(value) == form.Negative);
  FUZZ_CHECK(ext::isfinite(value));
  // A decimal exponent of -5120 or below scales any mantissa to zero.
  if (form.Zero || form.Power <= -5120) {
    FUZZ_CHECK(value == 0);
    return;
  }
  // Underflow may leave a tiny value or zero only far below 1.
  if (value == 0 || !IsNormal(value)) {
    FUZZ_CHECK(form.MagnitudeLow < -4900);
    return;
  }
  const long double decades = std::log10(std::fabs(ToLongDouble(value)));
  FUZZ_CHECK(decades >= static_cast<long double>(form.MagnitudeLow) - 1e-6L);
  FUZZ_CHECK(decades <= static_cast<long double>(form.MagnitudeLow) + 1 + 1e-6L);
}

void CheckPrintedAgain(ext::Ext value, char16_t separator) {
  const std::u16string printed = FloatToStr(value);
  FUZZ_CHECK(fuzz::ReadForm(printed, separator).Valid);
  ext::Ext again = 0;
  FUZZ_CHECK(TryStrToFloat(printed, again));
  if (IsNormal(again)) {
    FUZZ_CHECK(FloatToStr(again) == printed);
  } else {
    // Just above the smallest normal value the 15 digits may round down
    // below it: the text reads back as a denormal, which prints as "0".
    FUZZ_CHECK(ext::fabs(value) < 2 * std::numeric_limits<ext::Ext>::min());
    FUZZ_CHECK(FloatToStr(again) == u"0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput input(data, size);
  const char16_t separator = kSeparators[input.Byte() % 3];
  FormatSettings.DecimalSeparator = separator;
  const std::u16string text = input.Text();

  const TAcceptedForm form = fuzz::ReadForm(text, separator);
  ext::Ext value = 0;
  const bool accepted = TryStrToFloat(text, value);
  const x87::TSoftExt bits = ext::BitsOf(value);

  FUZZ_CHECK(!accepted || form.Valid);
  if (form.Valid) {
    const reference::TDecimalText parts{form.Negative, form.Digits,
                                        static_cast<int>(form.FractionDigits),
                                        static_cast<int>(form.Exponent)};
    const std::optional<reference::TExt> expected = reference::TextToNumber(parts);
    FUZZ_CHECK(accepted == expected.has_value());
    if (accepted)
      FUZZ_CHECK(reference::SameValue(reference::FromBits(bits.SignExponent, bits.Significand),
                                      *expected));
  }
  if (fuzz::SurelyInRange(form)) FUZZ_CHECK(accepted);
  if (fuzz::SurelyOverflows(form)) FUZZ_CHECK(!accepted);

  // The throwing form agrees, with the whole text in its message.
  try {
    const x87::TSoftExt thrown = ext::BitsOf(StrToFloat(text));
    FUZZ_CHECK(accepted);
    FUZZ_CHECK(thrown.SignExponent == bits.SignExponent && thrown.Significand == bits.Significand);
  } catch (const EConvertError& e) {
    FUZZ_CHECK(!accepted);
    FUZZ_CHECK(e.Message() == u"'" + text + u"' is not a valid floating point value");
  }
  if (!accepted) return 0;

  CheckValue(form, value);
  if (IsNormal(value)) CheckPrintedAgain(value, separator);
  return 0;
}
