// Extended values in the tests, the same on every processor and in both
// builds of the extended type:
//
// - 0.1_x, 1e-15_x, 0x1.fffffffffffffffep+63_x: the literal's exact value
//   rounded once to ext::Ext (to nearest, ties to even), as the x87 compiler
//   reads 0.1L; decimals through DecimalBits, hex floats here.
// - ToLongDouble / FromLongDouble: between ext::Ext and long double, for a
//   reference computed in long double. Exact both ways where long double is
//   the x87's type; elsewhere (IEEE quad) exact into long double and rounded
//   once on the way back.
// - ExtFromText: the same for a text at run time, with an optional sign.
// - EXPECT_EXT_NEAR / ASSERT_EXT_NEAR: EXPECT_NEAR on extended values.
// - ExtHex: the exact text of an extended value for a failure message.
//
// Needs goniogrid_numbers (DecimalBits).
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numbers/decimal_bits.h"
#include "x87/ext.h"
#include "x87/soft_extended.h"

namespace goniogrid {

namespace ext_support_detail {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
inline constexpr bool kLongDoubleIsX87 = true;
#else
inline constexpr bool kLongDoubleIsX87 = false;
#endif

// m * 2^e (m < 2^127, `sticky` when nonzero bits lie below m's last bit)
// rounded once to the extended type, gradual underflow included; throws on
// overflow.
inline x87::TSoftExt RoundToExtended(unsigned __int128 m, int e, bool sticky) {
  if (m == 0) return x87::TSoftExt{};
  int length = 0;
  for (unsigned __int128 t = m; t != 0; t >>= 1) ++length;
  // The weight of the result's last bit: 64 bits, or the denormals' 2^-16445.
  constexpr int kDenormalLast = 1 - x87::kBias - 63;
  int last = length + e - 64;
  if (last < kDenormalLast) last = kDenormalLast;
  const int drop = last - e;
  std::uint64_t significand = 0;
  if (drop <= 0) {
    significand = static_cast<std::uint64_t>(m << -drop);
  } else {
    // drop bits go; the highest of them is the rounding bit.
    bool round_bit = false;
    if (drop <= 128) {
      const unsigned __int128 kept = drop == 128 ? 0 : m >> drop;
      round_bit = ((m >> (drop - 1)) & 1) != 0;
      const unsigned __int128 below =
          drop == 1 ? 0 : m & ((static_cast<unsigned __int128>(1) << (drop - 1)) - 1);
      sticky = sticky || below != 0;
      significand = static_cast<std::uint64_t>(kept);
    } else {
      sticky = true;
    }
    if (round_bit && (sticky || (significand & 1) != 0)) {
      ++significand;
      if (significand == 0) {  // carried out: 2^64
        significand = std::uint64_t{1} << 63;
        ++last;
      }
    }
  }
  if ((significand >> 63) == 0) return x87::TSoftExt{significand, 0};  // denormal or zero
  const int biased = last + 63 + x87::kBias;
  if (biased >= x87::kMaxExponent) throw std::out_of_range("extended literal beyond the range");
  return x87::TSoftExt{significand, static_cast<std::uint16_t>(biased)};
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The signed decimal exponent after e/E or the binary one after p/P.
inline int Exponent(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) throw std::invalid_argument("extended literal: no exponent digits");
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') throw std::invalid_argument("extended literal: bad exponent");
    if (value < 100000000) value = value * 10 + (c - '0');
  }
  return static_cast<int>(negative ? -value : value);
}

// 0x<hex digits>[.<hex digits>][p<exponent>].
inline x87::TSoftExt HexBits(std::string_view text) {
  unsigned __int128 m = 0;
  constexpr unsigned __int128 kRoom = static_cast<unsigned __int128>(1) << 120;
  int e = 0;
  bool sticky = false;
  bool in_fraction = false;
  bool any_digit = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    const int d = HexDigit(c);
    if (d < 0) break;
    any_digit = true;
    if (m < kRoom) {
      m = m * 16 + static_cast<unsigned>(d);
      if (in_fraction) e -= 4;
    } else {
      sticky = sticky || d != 0;
      if (!in_fraction) e += 4;
    }
  }
  if (!any_digit) throw std::invalid_argument("extended literal: no digits");
  if (i < text.size()) {
    if (text[i] != 'p' && text[i] != 'P')
      throw std::invalid_argument("extended literal: bad hex float");
    e += Exponent(text.substr(i + 1));
  }
  return RoundToExtended(m, e, sticky);
}

// <digits>[.<digits>][e<exponent>], written out as a plain decimal for
// DecimalBits.
inline x87::TSoftExt DecimalLiteralBits(std::string_view text) {
  std::string digits;
  int fraction_digits = 0;
  bool in_fraction = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (in_fraction) ++fraction_digits;
    } else if (c == '.' && !in_fraction) {
      in_fraction = true;
    } else {
      break;
    }
  }
  int exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E')
      throw std::invalid_argument("extended literal: bad decimal");
    exponent = Exponent(text.substr(i + 1));
  }
  if (digits.empty()) throw std::invalid_argument("extended literal: no digits");
  // The value is digits * 10^-shift.
  const long shift = static_cast<long>(fraction_digits) - exponent;
  std::string plain;
  if (shift <= 0) {
    plain = digits + std::string(static_cast<std::size_t>(-shift), '0');
  } else if (static_cast<std::size_t>(shift) <= digits.size()) {
    plain = digits;
    plain.insert(digits.size() - static_cast<std::size_t>(shift), ".");
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(shift) - digits.size(), '0') + digits;
  }
  const auto bits = DecimalBits(plain);
  if (!bits)
    throw std::out_of_range("extended literal beyond the normal range: " + std::string(text));
  return *bits;
}

}  // namespace ext_support_detail

// The extended value of a long double. Exact where long double is the x87's
// type; elsewhere rounded once (to nearest, ties to even, with gradual
// underflow; beyond the range it throws).
inline ext::Ext FromLongDouble(long double v) {
#if !GONIOGRID_SOFT_EXTENDED
  return v;
#else
  if constexpr (ext_support_detail::kLongDoubleIsX87) {
    x87::TSoftExt bits;
    std::memcpy(&bits.Significand, &v, 8);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return ext::Ext::FromBits(bits);
  } else {
    if (std::isnan(v)) return std::numeric_limits<ext::Ext>::quiet_NaN();
    const bool negative = std::signbit(v);
    const long double a = std::fabs(v);
    ext::Ext r;
    if (std::isinf(a)) {
      r = std::numeric_limits<ext::Ext>::infinity();
    } else if (a == 0) {
      r = ext::Ext(0);
    } else {
      // a = f * 2^e, f in [0.5, 1): f * 2^120 is an integer (long double has
      // at most 113 bits), cut into two 60-bit halves.
      int e = 0;
      const long double f = std::frexp(a, &e);
      const long double high = std::floor(std::ldexp(f, 60));
      const long double low = std::ldexp(f, 120) - std::ldexp(high, 60);
      const unsigned __int128 m =
          (static_cast<unsigned __int128>(static_cast<std::uint64_t>(high)) << 60) |
          static_cast<std::uint64_t>(low);
      r = ext::Ext::FromBits(ext_support_detail::RoundToExtended(m, e - 120, false));
    }
    return negative ? -r : r;
  }
#endif
}

// The long double of an extended value: exact (long double has at least the
// extended type's 64 bits and range).
inline long double ToLongDouble(ext::Ext v) {
#if !GONIOGRID_SOFT_EXTENDED
  return v;
#else
  const x87::TSoftExt bits = v.Bits();
  if constexpr (ext_support_detail::kLongDoubleIsX87) {
    long double r = 0;
    std::memcpy(&r, &bits.Significand, 8);
    std::memcpy(reinterpret_cast<char*>(&r) + 8, &bits.SignExponent, 2);
    return r;
  } else {
    const bool negative = (bits.SignExponent & 0x8000) != 0;
    const int biased = bits.SignExponent & 0x7FFF;
    long double r = 0;
    if (biased == x87::kMaxExponent) {
      r = (bits.Significand << 1) == 0 ? HUGE_VALL : NAN;
    } else {
      r = std::ldexp(static_cast<long double>(bits.Significand),
                     (biased == 0 ? 1 : biased) - x87::kBias - 63);
    }
    return negative ? -r : r;
  }
#endif
}

// The exact text of an extended value ("%La" of its long double): equal texts
// mean equal values, +0 and -0 differ.
inline std::string ExtHex(ext::Ext v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", ToLongDouble(v));
  return buffer;
}

// The text of a literal, with an optional sign in front, rounded once to the
// extended type (see operator""_x below).
inline ext::Ext ExtFromText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::string plain;
  for (const char c : text) {
    if (c != '\'') plain += c;  // digit separators
  }
  const bool hex = plain.size() > 2 && plain[0] == '0' && (plain[1] == 'x' || plain[1] == 'X');
  const x87::TSoftExt bits = hex ? ext_support_detail::HexBits(std::string_view(plain).substr(2))
                                 : ext_support_detail::DecimalLiteralBits(plain);
  const ext::Ext v = ext::FromBits(bits.SignExponent, bits.Significand);
  return negative ? -v : v;
}

// EXPECT_NEAR and ASSERT_NEAR on extended values: they compare doubles, as
// they always did for long double.
#define EXPECT_EXT_NEAR(a, b, abs_error) \
  EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b), static_cast<double>(abs_error))
#define ASSERT_EXT_NEAR(a, b, abs_error) \
  ASSERT_NEAR(static_cast<double>(a), static_cast<double>(b), static_cast<double>(abs_error))

inline namespace ext_literals {

// 0.1_x: the literal rounded once to the extended type (decimal with an
// optional exponent, or a hex float); throws beyond the range, and for a
// decimal below the normal range (write denormals as hex floats).
inline ext::Ext operator""_x(const char* literal) {
  return ExtFromText(literal);
}

}  // namespace ext_literals

}  // namespace goniogrid
