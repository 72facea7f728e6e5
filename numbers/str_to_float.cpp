#include "numbers/str_to_float.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/pow10.h"

namespace goniogrid {

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The largest integer m for which m * 10 + 9 still fits in 64 bits. Below it
// the accumulation is exact in 64-bit integers as it is in the extended type,
// whose 64-bit significand holds every such integer.
constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;

constexpr ext::Ext kTen = 10;

}  // namespace

bool TryStrToFloat(const std::u16string& text, ext::Ext& value) {
  const char16_t separator = FormatSettings.DecimalSeparator;
  const char16_t* s = text.data();
  const char16_t* const end = s + text.size();

  while (s != end && *s == u' ') ++s;

  bool negative = false;
  if (s != end && (*s == u'+' || *s == u'-')) {
    negative = *s == u'-';
    ++s;
  }

  // Mantissa: every digit, before and after the separator, goes into N.
  std::uint64_t exact = 0;
  ext::Ext n = 0;
  bool held_in_extended = false;  // N has outgrown `exact` and lives in `n`
  bool any = false;               // a digit or the separator was seen
  std::int64_t fraction_digits = 0;
  bool in_fraction = false;
  for (; s != end; ++s) {
    const char16_t c = *s;
    if (IsDigit(c)) {
      const unsigned digit = c - u'0';
      if (!held_in_extended && exact <= kExactLimit) {
        exact = exact * 10 + digit;
      } else {
        if (!held_in_extended) {
          n = ext::Ext(exact);
          held_in_extended = true;
        }
        n = n * kTen;
        n = n + ext::Ext(digit);
        // Once N has overflowed nothing that follows can make the text
        // valid: it is rejected without reading the rest.
        if (ext::isinf(n)) return false;
      }
      if (in_fraction) ++fraction_digits;
      any = true;
    } else if (c == separator && !in_fraction) {
      in_fraction = true;
      any = true;
    } else {
      break;
    }
  }
  if (!any) return false;
  if (!held_in_extended) n = ext::Ext(exact);
  if (ext::isinf(n)) return false;

  // Exponent: digits are taken only while the value read is below 500.
  int exponent = 0;
  if (s != end && (*s == u'E' || *s == u'e')) {
    ++s;
    bool exponent_negative = false;
    if (s != end && (*s == u'+' || *s == u'-')) {
      exponent_negative = *s == u'-';
      ++s;
    }
    while (s != end && IsDigit(*s) && exponent < 500) {
      exponent = exponent * 10 + (*s - u'0');
      ++s;
    }
    if (exponent_negative) exponent = -exponent;
  }

  while (s != end && *s == u' ') ++s;
  if (s != end) return false;

  // Beyond +-5120 the scaling gives infinity or zero whatever the distance.
  std::int64_t p = exponent - fraction_digits;
  if (p < -5120) p = -5120;
  ext::Ext v = ScaleByPow10(n, static_cast<int>(p));
  if (ext::isinf(v) || ext::isnan(v)) return false;
  if (negative) v = -v;
  value = v;
  return true;
}

ext::Ext StrToFloat(const std::u16string& text) {
  ext::Ext value;
  if (!TryStrToFloat(text, value)) {
    std::u16string message;
    message.reserve(text.size() + 40);
    message += u'\'';
    message += text;
    message += u"' is not a valid floating point value";
    throw EConvertError(std::move(message));
  }
  return value;
}

}  // namespace goniogrid
