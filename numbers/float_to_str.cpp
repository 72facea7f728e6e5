#include "numbers/float_to_str.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/format_settings.h"
#include "numbers/pow10.h"

namespace goniogrid {

namespace {

// The 80-bit extended layout: 64-bit significand with an explicit integer
// bit, then 15 exponent bits and the sign.
struct ExtendedBits {
  std::uint64_t significand;
  unsigned biased_exponent;  // 0 .. 0x7FFF
  bool negative;
};

ExtendedBits Unpack(ext::Ext value) {
  const x87::TSoftExt bits = ext::BitsOf(value);
  return {bits.Significand, x87::ExponentOf(bits), x87::SignOf(bits)};
}

constexpr int kExponentBias = 16383;
constexpr int kDigits = 15;     // significant digits shown
constexpr int kRawDigits = 18;  // digits taken before the final rounding
constexpr std::uint64_t kPow15 = 1'000'000'000'000'000;
constexpr std::uint64_t kPow18 = 1'000'000'000'000'000'000;
constexpr std::size_t kMaxText = 32;
constexpr ext::Ext kTen = 10;

// "00" "01" ... "99"
constexpr char kPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` (< 10^(2*pairs)) as exactly 2*pairs digits.
void WritePairs(std::uint32_t value, int pairs, char* out) {
  for (int i = pairs - 1; i >= 0; --i) {
    std::memcpy(out + std::ptrdiff_t{2} * i, kPairs + std::size_t{2} * (value % 100), 2);
    value /= 100;
  }
}

// Writes `value` (< 10^15) as exactly 15 digits, zero-padded on the left.
void WriteDigits15(std::uint64_t value, char* out) {
  const auto high = static_cast<std::uint32_t>(value / 100'000'000);  // 7 digits
  const auto low = static_cast<std::uint32_t>(value % 100'000'000);   // 8 digits
  out[0] = char('0' + high / 1'000'000);
  WritePairs(high % 1'000'000, 3, out + 1);
  WritePairs(low, 4, out + 7);
}

// Rounds 0 <= v < 2^63 to an integer, ties to even. Between 2^63 and 2^64
// the extended type holds exactly the integers, so the one rounded addition
// of 2^63 rounds v, and the significand of the sum is 2^63 + the result.
std::uint64_t RoundToInteger(ext::Ext v) {
  constexpr ext::Ext kTwo63 = 0x1p+63;
  return ext::BitsOf(v + kTwo63).Significand - (std::uint64_t(1) << 63);
}

}  // namespace

std::u16string FloatToStr(ext::Ext value) {
  const ExtendedBits bits = Unpack(value);
  if (bits.biased_exponent == 0) return u"0";  // zeros and denormals
  // Encodings without the integer bit (unnormals, pseudo-infinities and
  // pseudo-NaNs) are invalid operands to the x87, as a NaN is.
  if ((bits.significand >> 63) == 0) return u"NAN";
  if (bits.biased_exponent == 0x7FFF) {
    if ((bits.significand << 1) != 0) return u"NAN";
    return bits.negative ? u"-INF" : u"INF";
  }

  // First estimate of the decimal exponent: log10(2) ~ 19728 / 65536. The
  // shift of a negative product rounds towards minus infinity. Within the
  // extended range the estimate is at most one too low or one too high, so
  // the scaled value below stays under 2.4 * 10^18 and over 10^16.
  const int b = int(bits.biased_exponent) - kExponentBias;
  int e = ((b * 19728) >> 16) + 1;

  // 18 significant digits, each step rounded ties to even.
  std::uint64_t digits18 = RoundToInteger(ScaleByPow10(ext::fabs(value), kRawDigits - e));
  if (digits18 >= kPow18) {
    digits18 = RoundToInteger(ext::Ext(digits18) / kTen);
    ++e;
  }

  // Round to 15 digits, half up; a carry out of the fifteenth digit leaves
  // the single digit 1 one place higher.
  std::uint64_t digits15 = digits18 / 1000;
  if (digits18 % 1000 >= 500) {
    ++digits15;
    if (digits15 == kPow15) {
      digits15 = kPow15 / 10;
      ++e;
    }
  }
  char digits[kDigits];
  WriteDigits15(digits15, digits);
  int count = kDigits;
  while (count > 1 && digits[count - 1] == '0') --count;

  // Layout.
  const char16_t separator = FormatSettings.DecimalSeparator;
  char16_t text[kMaxText];
  std::size_t len = 0;
  if (bits.negative) text[len++] = u'-';
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      for (int i = 0; i < e; ++i) text[len++] = i < count ? char16_t(digits[i]) : u'0';
      if (count > e) {
        text[len++] = separator;
        for (int i = e; i < count; ++i) text[len++] = char16_t(digits[i]);
      }
    } else {
      text[len++] = u'0';
      text[len++] = separator;
      for (int i = 0; i < -e; ++i) text[len++] = u'0';
      for (int i = 0; i < count; ++i) text[len++] = char16_t(digits[i]);
    }
  } else {
    text[len++] = char16_t(digits[0]);
    if (count > 1) {
      text[len++] = separator;
      for (int i = 1; i < count; ++i) text[len++] = char16_t(digits[i]);
    }
    text[len++] = u'E';
    int shown = e - 1;
    if (shown < 0) {
      text[len++] = u'-';
      shown = -shown;
    }
    char16_t exponent[8];
    int n = 0;
    do {
      exponent[n++] = char16_t(u'0' + shown % 10);
      shown /= 10;
    } while (shown != 0);
    while (n > 0) text[len++] = exponent[--n];
  }
  return std::u16string(text, len);
}

}  // namespace goniogrid
