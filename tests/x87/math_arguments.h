// Arguments for checking the extended math functions: finite extended values
// drawn by class, the same for a seed on every machine. Shared by
// x87_math_test and bench/x87's atan_compare. Near multiples of pi/4 come
// from MPFR (the nearest extended value to k pi/4, moved by a few ulp).
#pragma once

// <cstdint> before mpfr.h: its intmax_t functions (mpfr_set_uj).
#include <cstdint>
// clang-format off
#include <gmp.h>
#include <mpfr.h>
// clang-format on

#include <array>
#include <random>

#include "x87/extended.h"
#include "x87/soft_extended.h"

namespace goniogrid::x87::proof {

enum class TArg {
  Bits,              // any supported finite encoding
  Normal,            // a normal value, its exponent uniform over the range
  Tiny,              // below 2^-30, subnormals included
  Huge,              // above 2^30
  Integer,           // an integer of 1 to 64 bits
  NearOne,           // 1 moved by 2^-1 .. 2^-70 either way
  Moderate,          // exponent in [-12, 12]
  NearSixtyFourths,  // i/64 moved by a few ulp
  NearQuarterPis,    // k pi/4 (k < 2^62) rounded, moved by a few ulp
  Quotient,          // dy/dx of coordinates up to 1e7 m
};

inline constexpr std::array kArgClasses = {
    TArg::Bits,           TArg::Normal,   TArg::Tiny,     TArg::Huge,
    TArg::Integer,        TArg::NearOne,  TArg::Moderate, TArg::NearSixtyFourths,
    TArg::NearQuarterPis, TArg::Quotient,
};

inline const char* ArgName(TArg c) {
  switch (c) {
    case TArg::Bits:
      return "bits";
    case TArg::Normal:
      return "normal";
    case TArg::Tiny:
      return "tiny";
    case TArg::Huge:
      return "huge";
    case TArg::Integer:
      return "integer";
    case TArg::NearOne:
      return "near-one";
    case TArg::Moderate:
      return "moderate";
    case TArg::NearSixtyFourths:
      return "near-i/64";
    case TArg::NearQuarterPis:
      return "near-k*pi/4";
    case TArg::Quotient:
      return "quotient";
  }
  return "?";
}

class TMathArguments {
 public:
  explicit TMathArguments(std::uint64_t seed) : rng_(seed) { mpfr_init2(scratch_, 64); }
  ~TMathArguments() { mpfr_clear(scratch_); }
  TMathArguments(const TMathArguments&) = delete;
  TMathArguments& operator=(const TMathArguments&) = delete;

  std::uint64_t Random() { return rng_(); }
  // Uniform in [lo, hi].
  int Uniform(int lo, int hi) {
    return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
  }

  // A finite value of the class, with a random sign.
  TSoftExt Next(TArg c) {
    const TSoftExt v = Magnitude(c);
    return (rng_() & 1u) != 0 ? Neg(v) : v;
  }

 private:
  static constexpr std::uint64_t kTop = 0x8000000000000000u;

  TSoftExt Magnitude(TArg c) {
    switch (c) {
      case TArg::Bits: {
        const auto e = static_cast<std::uint16_t>(rng_() % 0x7FFF);
        const std::uint64_t m = rng_();
        return Pack(false, e, e == 0 ? m : m | kTop);
      }
      case TArg::Normal:
        return Pack(false, static_cast<std::uint16_t>(Uniform(1, 0x7FFE)), rng_() | kTop);
      case TArg::Tiny: {
        const int e = Uniform(0, kBias - 31);
        const std::uint64_t m = rng_() >> (e == 0 ? Uniform(1, 63) : 0);
        return e == 0 ? Pack(false, 0, m == 0 ? 1 : m)
                      : Pack(false, static_cast<std::uint16_t>(e), m | kTop);
      }
      case TArg::Huge:
        return Pack(false, static_cast<std::uint16_t>(Uniform(kBias + 31, 0x7FFE)), rng_() | kTop);
      case TArg::Integer: {
        const std::uint64_t k = rng_() >> Uniform(0, 63);
        return FromUint64(k == 0 ? 1 : k);
      }
      case TArg::NearOne: {
        const std::uint64_t step = rng_() >> Uniform(0, 63) >> Uniform(1, 6);
        if ((rng_() & 1u) != 0) return Pack(false, kBias, kTop + (step >> 1));
        return Pack(false, kBias - 1, ~std::uint64_t{0} - (step >> 1));
      }
      case TArg::Moderate:
        return Pack(false, static_cast<std::uint16_t>(kBias + Uniform(-12, 12)), rng_() | kTop);
      case TArg::NearSixtyFourths: {
        const TSoftExt i = FromUint64(static_cast<std::uint64_t>(Uniform(1, 64)));
        return Nudge(Pack(false, static_cast<std::uint16_t>(ExponentOf(i) - 6), i.Significand));
      }
      case TArg::NearQuarterPis: {
        mpfr_t k, product;
        mpfr_init2(k, 64);
        mpfr_init2(product, 256);
        mpfr_set_uj(k, (rng_() >> Uniform(2, 63)) | 1u, MPFR_RNDN);
        mpfr_const_pi(product, MPFR_RNDN);
        mpfr_mul(product, product, k, MPFR_RNDN);
        mpfr_div_2ui(product, product, 2, MPFR_RNDN);
        mpfr_set(scratch_, product, MPFR_RNDN);
        mpfr_clears(k, product, nullptr);
        mpz_t z;
        mpz_init(z);
        const long e = mpfr_get_z_2exp(z, scratch_);  // z has 64 bits
        const std::uint64_t m = mpz_getlimbn(z, 0);
        mpz_clear(z);
        return Nudge(Pack(false, static_cast<std::uint16_t>(kBias + e + 63), m));
      }
      case TArg::Quotient: {
        // Coordinates to the millimetre, up to 1e7 m, their differences and
        // the quotient as the x87 forms them.
        const auto coordinate = [&] {
          return Extended(
              static_cast<double>(static_cast<std::int64_t>(rng_() % 20000000001u) - 10000000000) /
              1000.0);
        };
        const Extended dy = coordinate() - coordinate(), dx = coordinate() - coordinate();
        const Extended q = (rng_() % 4 == 0 ? coordinate() : dy) / dx;
        if (IsNaN(q.Bits()) || IsInfinity(q.Bits()) || IsZero(q.Bits())) return FromUint64(1);
        return Abs(q.Bits());
      }
    }
    return FromUint64(1);
  }

  // Moved by up to 3 ulp either way (staying a normal value).
  TSoftExt Nudge(TSoftExt v) {
    const int by = Uniform(-3, 3);
    std::uint64_t m = v.Significand + static_cast<std::uint64_t>(static_cast<std::int64_t>(by));
    if ((m & kTop) == 0) m = v.Significand;
    return Pack(false, ExponentOf(v), m);
  }

  std::mt19937_64 rng_;
  mpfr_t scratch_;
};

}  // namespace goniogrid::x87::proof
