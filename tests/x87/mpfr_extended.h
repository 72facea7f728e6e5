// MPFR as the reference for the extended math functions: extended values
// in and out exactly, and a function's result correctly rounded to the
// extended format (64 bits, to nearest, ties to even, its exponent range
// with the gradual underflow, through mpfr_subnormalize).
#pragma once

// <cstdint> before mpfr.h: its intmax_t functions (mpfr_set_uj).
#include <cstdint>
// clang-format off
#include <gmp.h>
#include <mpfr.h>
// clang-format on

#include <bit>

#include "x87/soft_extended.h"

namespace goniogrid::x87::proof {

// MPFR's exponent range set to the extended format's while it lives: the
// smallest subnormal 2^-16445 is 0.1 * 2^-16444, the largest finite value
// below 2^16384.
class TExtendedRange {
 public:
  TExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
  }
  ~TExtendedRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  TExtendedRange(const TExtendedRange&) = delete;
  TExtendedRange& operator=(const TExtendedRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

// A finite or infinite extended value into r (precision >= 64), exactly.
inline void SetExtended(mpfr_t r, TSoftExt a) {
  const bool negative = SignOf(a);
  if (IsInfinity(a)) {
    mpfr_set_inf(r, negative ? -1 : 1);
    return;
  }
  const int e = ExponentOf(a) == 0 ? 1 : ExponentOf(a);
  mpfr_set_uj_2exp(r, a.Significand, e - kBias - 63, MPFR_RNDN);
  if (negative) mpfr_neg(r, r, MPFR_RNDN);
  if (mpfr_zero_p(r) && negative) mpfr_setsign(r, r, 1, MPFR_RNDN);
}

// r (a value of the extended format: 64 bits, in range, subnormalized) as
// extended bits.
inline TSoftExt GetExtended(const mpfr_t r) {
  const bool negative = mpfr_signbit(r) != 0;
  if (mpfr_nan_p(r)) return kDefaultNaN;
  if (mpfr_inf_p(r)) return Pack(negative, kMaxExponent, 0x8000000000000000u);
  if (mpfr_zero_p(r)) return Pack(negative, 0, 0);
  mpz_t z;
  mpz_init(z);
  const long e = mpfr_get_z_2exp(z, r);
  mpz_abs(z, z);
  const int bits = static_cast<int>(mpz_sizeinbase(z, 2));
  std::uint64_t m = static_cast<std::uint64_t>(mpz_getlimbn(z, 0)) << (64 - bits);
  mpz_clear(z);
  const long biased = e + bits - 1 + kBias;
  if (biased >= 1) return Pack(negative, static_cast<std::uint16_t>(biased), m);
  return Pack(negative, 0, m >> (1 - biased));
}

// f(a) (or f(a, b)) correctly rounded to the extended format.
using TMpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using TMpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

inline TSoftExt Reference(TMpfrUnary f, TSoftExt a) {
  TExtendedRange range;
  mpfr_t x, r;
  mpfr_inits2(64, x, r, nullptr);
  SetExtended(x, a);
  int inexact = f(r, x, MPFR_RNDN);
  inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const TSoftExt out = GetExtended(r);
  mpfr_clears(x, r, nullptr);
  return out;
}

inline TSoftExt Reference(TMpfrBinary f, TSoftExt a, TSoftExt b) {
  TExtendedRange range;
  mpfr_t x, y, r;
  mpfr_inits2(64, x, y, r, nullptr);
  SetExtended(x, a);
  SetExtended(y, b);
  int inexact = f(r, x, y, MPFR_RNDN);
  inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const TSoftExt out = GetExtended(r);
  mpfr_clears(x, y, r, nullptr);
  return out;
}

}  // namespace goniogrid::x87::proof
