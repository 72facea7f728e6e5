#include "extended_model.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace goniogrid::reference {
namespace {

constexpr mpfr_prec_t kPrecision = 64;
// MPFR writes a value as m * 2^e with 1/2 <= m < 1: the smallest denormal,
// 2^kMinExponent, has e = kMinExponent + 1, and every finite extended value
// lies below 2^16384. A value below 2^(kMinExponent + 63), the smallest
// normal, keeps only the bits down to 2^kMinExponent.
constexpr mpfr_exp_t kMinMpfrExponent = kMinExponent + 1;
constexpr mpfr_exp_t kMaxMpfrExponent = 16384;

void Require(bool condition, const char* what) {
  if (!condition) throw std::logic_error(what);
}

// An MPFR number that frees itself; 64 bits unless told otherwise.
class TFloat {
 public:
  explicit TFloat(mpfr_prec_t precision = kPrecision) { mpfr_init2(value_, precision); }
  ~TFloat() { mpfr_clear(value_); }
  TFloat(const TFloat&) = delete;
  TFloat& operator=(const TFloat&) = delete;

  operator mpfr_ptr() { return value_; }

 private:
  mpfr_t value_;
};

// The 64-bit value exactly.
void Load(mpfr_ptr x, const TExt& v) {
  if (v.Infinite) {
    mpfr_set_inf(x, v.Negative ? -1 : 1);
    return;
  }
  Require(mpfr_set_ui_2exp(x, v.Significand, v.Exponent, MPFR_RNDN) == 0, "inexact load");
  if (v.Negative) mpfr_neg(x, x, MPFR_RNDN);
}

// `x` is the exact result of one operation rounded to 64 bits in MPFR's own,
// far wider exponent range, `ternary` telling on which side of the exact
// result it lies. Returns the extended value: infinite past the range,
// and below the smallest normal rounded once, from the exact result, to a
// multiple of the smallest denormal. `x` is left holding that value.
TExt Settle(mpfr_ptr x, int ternary) {
  const mpfr_exp_t wide_min = mpfr_get_emin();
  const mpfr_exp_t wide_max = mpfr_get_emax();
  Require(mpfr_set_emin(kMinMpfrExponent) == 0 && mpfr_set_emax(kMaxMpfrExponent) == 0,
          "exponent range");
  ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
  mpfr_subnormalize(x, ternary, MPFR_RNDN);
  mpfr_set_emin(wide_min);
  mpfr_set_emax(wide_max);

  Require(!mpfr_nan_p(x), "not a number");
  TExt r;
  r.Negative = mpfr_signbit(x) != 0;
  if (mpfr_inf_p(x)) {
    r.Infinite = true;
    return r;
  }
  r.Exponent = kMinExponent;
  if (mpfr_zero_p(x)) return r;
  mpz_class m;
  const mpfr_exp_t e = mpfr_get_z_2exp(m.get_mpz_t(), x);  // x = m * 2^e, |m| of 64 bits
  m = abs(m);
  if (e < kMinExponent) {
    const auto drop = static_cast<mp_bitcnt_t>(kMinExponent - e);
    Require(mpz_scan1(m.get_mpz_t(), 0) >= drop, "bits below the smallest denormal");
    m >>= drop;
  } else {
    r.Exponent = static_cast<int>(e);
  }
  Require(mpz_sizeinbase(m.get_mpz_t(), 2) <= 64, "significand too wide");
  r.Significand = mpz_get_ui(m.get_mpz_t());
  return r;
}

// The nearest integer, ties to even; must be below 2^64.
mpz_class RoundToInteger(const TExt& v) {
  Require(!v.Infinite, "infinite");
  TFloat x;
  Load(x, v);
  mpz_class n;
  mpfr_get_z(n.get_mpz_t(), x, MPFR_RNDN);
  Require(n >= 0 && mpz_sizeinbase(n.get_mpz_t(), 2) <= 64, "integer too large");
  return n;
}

// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

}  // namespace

TExt FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
  TExt r;
  r.Significand = significand;
  const int biased = sign_exponent & 0x7FFF;
  r.Negative = (sign_exponent & 0x8000) != 0;
  r.Infinite = biased == 0x7FFF;
  r.Exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  return r;
}

TExt FromLongDouble(long double v) {
  unsigned char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof bytes);
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  return FromBits(static_cast<std::uint16_t>(bytes[8] | (unsigned{bytes[9]} << 8)), significand);
}

long double ToLongDouble(const TExt& v) {
  long double r =
      v.Infinite ? HUGE_VALL : std::ldexp(static_cast<long double>(v.Significand), v.Exponent);
  return v.Negative ? -r : r;
}

bool SameValue(const TExt& a, const TExt& b) {
  if (a.Negative != b.Negative || a.Infinite != b.Infinite) return false;
  if (a.Infinite) return true;
  if (a.Significand == 0 || b.Significand == 0) return a.Significand == b.Significand;
  return a.Significand == b.Significand && a.Exponent == b.Exponent;
}

TExt RoundDecimal(const mpz_class& n, int power10) {
  Require(n >= 0, "negative");
  TFloat exact(std::max<mpfr_prec_t>(static_cast<mpfr_prec_t>(mpz_sizeinbase(n.get_mpz_t(), 2)),
                                     MPFR_PREC_MIN));
  Require(mpfr_set_z(exact, n.get_mpz_t(), MPFR_RNDN) == 0, "inexact load");
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(power10)));
  TFloat r;
  const int ternary = power10 >= 0 ? mpfr_mul_z(r, exact, power.get_mpz_t(), MPFR_RNDN)
                                   : mpfr_div_z(r, exact, power.get_mpz_t(), MPFR_RNDN);
  return Settle(r, ternary);
}

TExt Multiply(const TExt& a, const TExt& b) {
  Require(!a.Infinite && !b.Infinite, "finite operands only");
  TFloat x, y, r;
  Load(x, a);
  Load(y, b);
  return Settle(r, mpfr_mul(r, x, y, MPFR_RNDN));
}

TExt Divide(const TExt& a, const TExt& b) {
  Require(!a.Infinite && !b.Infinite && b.Significand != 0, "finite operands only");
  TFloat x, y, r;
  Load(x, a);
  Load(y, b);
  return Settle(r, mpfr_div(r, x, y, MPFR_RNDN));
}

const TExt& Pow10Extended(int n) {
  static std::map<int, TExt> cache;
  auto it = cache.find(n);
  if (it == cache.end()) it = cache.emplace(n, RoundDecimal(1, n)).first;
  return it->second;
}

TExt ScaleByPow10(const TExt& v, int p) {
  if (p == 0) return v;
  TExt r;
  if (p >= 5120) {
    r.Infinite = true;
    return r;
  }
  if (p <= -5120) {
    r.Exponent = kMinExponent;
    return r;
  }
  const int k = p > 0 ? p : -p;
  int steps[3] = {k % 32, 32 * ((k / 32) % 16), 512 * (k / 512)};
  r = v;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && steps[i] == 0) continue;
    if (r.Infinite) return r;
    if (r.Significand == 0) return r;
    const TExt& t = Pow10Extended(steps[i]);
    r = p > 0 ? Multiply(r, t) : Divide(r, t);
  }
  return r;
}

std::optional<TExt> TextToNumber(const TDecimalText& text) {
  // N = N * 10, then N = N + digit, each rounded to extended.
  TFloat n;
  mpfr_set_zero(n, 1);
  TExt value = Settle(n, 0);
  for (const char c : text.Digits) {
    value = Settle(n, mpfr_mul_ui(n, n, 10, MPFR_RNDN));
    if (value.Infinite) return std::nullopt;
    value = Settle(n, mpfr_add_ui(n, n, static_cast<unsigned long>(c - '0'), MPFR_RNDN));
    if (value.Infinite) return std::nullopt;
  }
  TExt v = ScaleByPow10(value, text.Exponent - text.FractionDigits);
  if (v.Infinite) return std::nullopt;
  v.Negative = text.Negative;
  return v;
}

std::string NumberToText(const TExt& v) {
  const bool normal = !v.Infinite && (v.Significand >> 63) != 0;
  if (v.Infinite) return v.Negative ? "-INF" : "INF";
  if (!normal) return "0";

  // Step one: 18 digits with ties to even, then 15 half up.
  const int b = v.Exponent + 63;  // |v| lies in [2^b, 2^(b+1))
  int e = static_cast<int>(FloorDiv(std::int64_t{b} * 19728, 65536)) + 1;
  TExt magnitude = v;
  magnitude.Negative = false;
  mpz_class digits18 = RoundToInteger(ScaleByPow10(magnitude, 18 - e));
  const mpz_class pow18("1000000000000000000");
  if (digits18 >= pow18) {
    digits18 = RoundToInteger(Divide(RoundDecimal(digits18, 0), Pow10Extended(1)));
    ++e;
  }
  Require(digits18 < pow18, "more than 18 digits");
  std::string digits = digits18.get_str();
  digits.insert(0, 18 - digits.size(), '0');

  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits = "1";
      ++e;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Step two: layout.
  std::string text = v.Negative ? "-" : "";
  const int n = static_cast<int>(digits.size());
  if (e >= -3 && e <= 15) {
    if (e >= 1) {
      if (n <= e) {
        text += digits + std::string(e - n, '0');
      } else {
        text += digits.substr(0, e) + "." + digits.substr(e);
      }
    } else {
      text += "0." + std::string(-e, '0') + digits;
    }
  } else {
    text += digits.substr(0, 1);
    if (n > 1) text += "." + digits.substr(1);
    text += "E";
    if (e - 1 < 0) text += "-";
    text += std::to_string(std::abs(e - 1));
  }
  return text;
}

}  // namespace goniogrid::reference
