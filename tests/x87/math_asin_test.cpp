// asin and acos of the extended type (x87/ext_math.h) against MPFR,
// correctly rounded to the extended format, on arguments of [-1, 1] by
// class; their approximations and the fixed point square root against their
// error bounds at every precision of Ziv's loop; zeros, infinities, NaNs and
// the ends of the range against the x87's asinl and acosl of glibc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "against_x87.h"
#include "math_arguments.h"
#include "mpfr_extended.h"
#include "x87/ext_asin_core.h"
#include "x87/ext_math.h"

namespace goniogrid::x87::proof {
namespace {

#ifndef GONIOGRID_X87_MATH_SAMPLES
#define GONIOGRID_X87_MATH_SAMPLES 5000
#endif
constexpr int kSamples = GONIOGRID_X87_MATH_SAMPLES;  // per class and function

constexpr std::uint64_t kTop = 0x8000000000000000u;

bool SameValue(TSoftExt a, TSoftExt b) {
  if (IsNaN(a) || IsNaN(b)) return IsNaN(a) && IsNaN(b);
  return a == b;
}

struct TMismatches {
  int count = 0;
  std::string examples;
  void Add(const std::string& what) {
    if (++count <= 8) examples += what + "\n";
  }
};

// ------------------------------------------------------------ arguments

enum class TUnit {
  Uniform,    // uniform in [-1, 1]
  NearOne,    // +-(1 - k 2^-64) for k below 2^0 .. 2^62
  Moderate,   // exponent in [-12, -1]
  Tiny,       // below 2^-30, subnormals included
  Threshold,  // exponent -35 .. -30, about where asin x stops being x
  NearSines,  // sin of whole degrees, minutes and grads, moved by a few ulp
  Bits,       // any encoding with a biased exponent below that of 1
};

constexpr TUnit kUnitClasses[] = {TUnit::Uniform,   TUnit::NearOne,   TUnit::Moderate, TUnit::Tiny,
                                  TUnit::Threshold, TUnit::NearSines, TUnit::Bits};

const char* UnitName(TUnit c) {
  switch (c) {
    case TUnit::Uniform:
      return "uniform";
    case TUnit::NearOne:
      return "near-one";
    case TUnit::Moderate:
      return "moderate";
    case TUnit::Tiny:
      return "tiny";
    case TUnit::Threshold:
      return "threshold";
    case TUnit::NearSines:
      return "near-sines";
    case TUnit::Bits:
      return "bits";
  }
  return "?";
}

class TUnitArguments {
 public:
  explicit TUnitArguments(std::uint64_t seed) : gen_(seed) {}

  TSoftExt Next(TUnit c) {
    const TSoftExt v = Magnitude(c);
    return (gen_.Random() & 1u) != 0 ? Neg(v) : v;
  }

 private:
  TSoftExt Magnitude(TUnit c) {
    switch (c) {
      case TUnit::Uniform: {
        // r 2^-64 with the bits below r's leading one filled at random.
        const std::uint64_t r = gen_.Random();
        if (r == 0) return Pack(false, 0, 0);
        const int shift = std::countl_zero(r);
        const std::uint64_t m = shift == 0 ? r : (r << shift) | (gen_.Random() >> (64 - shift));
        return Pack(false, static_cast<std::uint16_t>(kBias - 1 - shift), m);
      }
      case TUnit::NearOne: {
        const std::uint64_t k = (gen_.Random() >> gen_.Uniform(1, 63)) | 1u;
        return Pack(false, kBias - 1, 0 - k);
      }
      case TUnit::Moderate:
        return Pack(false, static_cast<std::uint16_t>(kBias + gen_.Uniform(-12, -1)),
                    gen_.Random() | kTop);
      case TUnit::Tiny:
        return Abs(gen_.Next(TArg::Tiny));
      case TUnit::Threshold: {
        const std::uint64_t m = gen_.Uniform(0, 3) == 0 ? ~std::uint64_t{0} : gen_.Random() | kTop;
        return Pack(false, static_cast<std::uint16_t>(kBias + gen_.Uniform(-35, -30)), m);
      }
      case TUnit::NearSines:
        return NearSine();
      case TUnit::Bits: {
        const auto e = static_cast<std::uint16_t>(gen_.Random() % kBias);
        const std::uint64_t m = gen_.Random();
        return Pack(false, e, e == 0 ? m : m | kTop);
      }
    }
    return FromUint64(1);
  }

  // sin(pi k / n) for n = 180 (degrees), 10800 (minutes) or 200 (grads),
  // 0 < k < n/2, rounded to 64 bits by MPFR, then moved by up to 3 ulp.
  TSoftExt NearSine() {
    static constexpr long kDivisors[] = {180, 10800, 200};
    const long n = kDivisors[gen_.Uniform(0, 2)];
    const long k = gen_.Uniform(1, static_cast<int>(n / 2 - 1));
    mpfr_t angle, value;
    mpfr_init2(angle, 256);
    mpfr_init2(value, 64);
    mpfr_const_pi(angle, MPFR_RNDN);
    mpfr_mul_si(angle, angle, k, MPFR_RNDN);
    mpfr_div_si(angle, angle, n, MPFR_RNDN);
    mpfr_sin(value, angle, MPFR_RNDN);
    const TSoftExt v = GetExtended(value);
    mpfr_clears(angle, value, nullptr);
    const int by = gen_.Uniform(-3, 3);
    const std::uint64_t m =
        v.Significand + static_cast<std::uint64_t>(static_cast<std::int64_t>(by));
    return (m & kTop) != 0 ? Pack(false, ExponentOf(v), m) : v;
  }

  TMathArguments gen_;
};

// +-1, and +-(1 - 2^-k) for k = 1 .. 64 with its neighbours two ulp either
// way (those below 1).
std::vector<TSoftExt> NearPlusMinusOne() {
  std::vector<TSoftExt> v = {FromUint64(1)};
  for (int k = 1; k <= 64; ++k) {
    const std::uint64_t m = 0 - (std::uint64_t{1} << (64 - k));  // (1 - 2^-k) 2^64
    for (int step = -2; step <= 2; ++step) {
      const std::uint64_t n = m + static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
      if ((n & kTop) != 0 && (step <= 0 || n > m)) v.push_back(Pack(false, kBias - 1, n));
    }
  }
  const std::size_t count = v.size();
  for (std::size_t i = 0; i < count; ++i) v.push_back(Neg(v[i]));
  return v;
}

// ------------------------------------------------------ against MPFR

struct TFunction {
  const char* name;
  Extended (*soft)(Extended);
  TMpfrUnary mpfr;
  long double (*hard)(long double);
};

const TFunction kFunctions[] = {
    {"asin", [](Extended a) { return asin(a); }, mpfr_asin, [](long double v) { return asinl(v); }},
    {"acos", [](Extended a) { return acos(a); }, mpfr_acos, [](long double v) { return acosl(v); }},
};

void CheckAgainstMpfr(const TFunction& f, TSoftExt a, TMismatches& bad, const char* what) {
  const TSoftExt soft = f.soft(Extended::FromBits(a)).Bits();
  const TSoftExt want = Reference(f.mpfr, a);
  if (!SameValue(soft, want))
    bad.Add(std::string(f.name) + "(" + Hex(a) + ") [" + what + "] = " + Hex(soft) + ", MPFR " +
            Hex(want));
}

TEST(MathAsinAcos, AreCorrectlyRoundedInEveryClass) {
  TUnitArguments gen(0xA5A5u);
  for (const TFunction& f : kFunctions) {
    for (const TUnit c : kUnitClasses) {
      TMismatches bad;
      for (int n = 0; n < kSamples; ++n) CheckAgainstMpfr(f, gen.Next(c), bad, UnitName(c));
      EXPECT_EQ(bad.count, 0) << f.name << " " << UnitName(c) << "\n" << bad.examples;
    }
  }
}

// Where 1 - x^2 cancels most: every 1 - 2^-k and its neighbours.
TEST(MathAsinAcos, AreCorrectlyRoundedNextToPlusMinusOne) {
  TMismatches bad;
  for (const TFunction& f : kFunctions)
    for (const TSoftExt a : NearPlusMinusOne()) CheckAgainstMpfr(f, a, bad, "1 - 2^-k");
  EXPECT_EQ(bad.count, 0) << bad.examples;
}

// ------------------------------------------------- the approximations' bounds

template <int N>
void ToMpz(mpz_t out, const emath::TFix<N>& v) {
  mpz_import(out, N, -1, sizeof(std::uint64_t), 0, 0, v.W);
}

// |a - exact| in ulp of a's fixed point (at a's scale), written to distance;
// whether it is within `bound`.
template <int N>
bool WithinBound(const emath::TFix<N>& a, int scale, std::uint64_t bound, const mpfr_t exact,
                 double& distance) {
  mpfr_t scaled, v;
  mpfr_inits2(700, scaled, v, nullptr);
  mpz_t z;
  mpz_init(z);
  ToMpz(z, a);
  mpfr_set_z(v, z, MPFR_RNDN);
  mpfr_mul_2si(scaled, exact, emath::TFix<N>::kFraction - scale, MPFR_RNDN);
  mpfr_sub(v, v, scaled, MPFR_RNDN);
  mpfr_abs(v, v, MPFR_RNDN);
  distance = mpfr_get_d(v, MPFR_RNDU);
  const bool ok = mpfr_cmp_ui(v, bound) <= 0;
  mpz_clear(z);
  mpfr_clears(scaled, v, nullptr);
  return ok;
}

template <int N>
void CheckAsinBounds(TUnitArguments& gen, TMismatches& bad, double& worst_ratio) {
  mpfr_t x, exact;
  // 600 bits: an error far below an ulp of 508 fraction bits.
  mpfr_inits2(600, x, exact, nullptr);
  const auto check = [&](TSoftExt a) {
    if (IsZero(a) || ExponentOf(a) >= kBias) return;  // |a| < 1 only
    SetExtended(x, a);
    for (const bool acos : {false, true}) {
      const emath::TApprox<N> r = emath::AsinAcosApprox<N>(emath::UnpackFinite(a), acos);
      if (acos) {
        mpfr_acos(exact, x, MPFR_RNDN);
      } else {
        mpfr_asin(exact, x, MPFR_RNDN);
        mpfr_abs(exact, exact, MPFR_RNDN);
      }
      double distance = 0;
      if (!WithinBound(r.V, r.Scale, r.Err, exact, distance))
        bad.Add(std::string(acos ? "acos " : "asin ") + Hex(a) + " at " + std::to_string(N) +
                " words: " + std::to_string(distance) + " ulp > " + std::to_string(r.Err));
      worst_ratio = std::max(worst_ratio, distance / static_cast<double>(r.Err));
    }
  };
  for (const TUnit c : kUnitClasses)
    for (int n = 0; n < kSamples / 20; ++n) check(gen.Next(c));
  for (const TSoftExt a : NearPlusMinusOne()) check(a);
  mpfr_clears(x, exact, nullptr);
}

// The root of the fixed point on W in [1, 4): random W, W near 1 and near 4.
template <int N>
void CheckRootBound(TMathArguments& gen, TMismatches& bad, double& worst_ratio) {
  constexpr int F = emath::TFix<N>::kFraction;
  constexpr std::uint64_t kBound = emath::RootPlan(F).Bound;
  mpfr_t w, exact;
  mpfr_inits2(1200, w, exact, nullptr);
  for (int n = 0; n < kSamples / 5; ++n) {
    emath::TFix<N> v;
    for (int i = 0; i < N; ++i) v.W[i] = gen.Random();
    v.W[N - 1] >>= 2;  // below 2^(64 N - 2 - F) = 4
    switch (n % 4) {
      case 0:  // [1, 4)
        if (emath::Less(v, emath::One<N>())) v = emath::Add(v, emath::One<N>());
        break;
      case 1:  // 1 + a little
        v = emath::Add(emath::One<N>(), emath::Shr(v, gen.Uniform(3, F)));
        break;
      case 2: {  // 4 - a little
        const emath::TFix<N> four = emath::MulSmall(emath::One<N>(), 4);
        v = emath::Sub(four, emath::AddUlps(emath::Shr(v, gen.Uniform(3, F)), 1));
        break;
      }
      default: {  // squares of 64-bit values: roots of 64 bits
        const emath::TFix<N> root = emath::FromInteger<N>(gen.Random() | kTop, -63);
        v = emath::Mul(root, root);
        break;
      }
    }
    mpz_t z;
    mpz_init(z);
    ToMpz(z, v);
    mpfr_set_z(w, z, MPFR_RNDN);
    mpz_clear(z);
    mpfr_div_2ui(w, w, F, MPFR_RNDN);
    mpfr_sqrt(exact, w, MPFR_RNDN);
    double distance = 0;
    if (!WithinBound(emath::SquareRoot(v), 0, kBound, exact, distance))
      bad.Add("root at " + std::to_string(N) + " words: " + std::to_string(distance) + " ulp > " +
              std::to_string(kBound));
    worst_ratio = std::max(worst_ratio, distance / static_cast<double>(kBound));
  }
  mpfr_clears(w, exact, nullptr);
}

// Each precision of Ziv's loop keeps its approximation within the bound that
// its rounding trusts.
TEST(MathAsinAcos, ApproximationsStayWithinTheirErrorBounds) {
  TUnitArguments gen(0xB0B1u);
  TMathArguments roots(0xB0B2u);
  TMismatches bad;
  double worst = 0, worst_root = 0;
  CheckAsinBounds<2>(gen, bad, worst);
  CheckAsinBounds<4>(gen, bad, worst);
  CheckAsinBounds<8>(gen, bad, worst);
  CheckRootBound<2>(roots, bad, worst_root);
  CheckRootBound<4>(roots, bad, worst_root);
  CheckRootBound<8>(roots, bad, worst_root);
  std::printf("largest error / bound: %.3f (asin, acos), %.3f (root)\n", worst, worst_root);
  EXPECT_EQ(bad.count, 0) << bad.examples;
}

// ------------------------------------------ special values and hand cases

// The x87's asinl and acosl of glibc at zeros, infinities, NaNs and beyond
// [-1, 1]; MPFR at the finite operands inside.
TEST(MathAsinAcos, SpecialValuesAsTheX87sFunctions) {
  using L = std::numeric_limits<long double>;
  std::vector<long double> operands = {0.0L,
                                       1.0L,
                                       std::nextafter(1.0L, 2.0L),
                                       std::nextafter(1.0L, 0.0L),
                                       2.0L,
                                       0.5L,
                                       L::infinity(),
                                       L::quiet_NaN(),
                                       L::denorm_min(),
                                       L::min(),
                                       L::max(),
                                       1e-20L,
                                       0x1p-33L,
                                       0x1p-32L};
  const std::size_t n = operands.size();
  for (std::size_t i = 0; i < n; ++i) operands.push_back(-operands[i]);
  for (const TFunction& f : kFunctions) {
    TMismatches bad;
    for (const long double a : operands) {
      volatile long double va = a;
      const bool inside = std::isfinite(a) && a != 0 && std::fabs(a) <= 1;
      const TSoftExt want = inside ? Reference(f.mpfr, FromNative(a)) : FromNative(f.hard(va));
      const TSoftExt soft = f.soft(Extended::FromBits(FromNative(a))).Bits();
      if (!SameValue(soft, want))
        bad.Add(std::string(f.name) + "(" + Hex(FromNative(a)) + ") = " + Hex(soft) + ", " +
                (inside ? "MPFR " : "x87 ") + Hex(want));
    }
    EXPECT_EQ(bad.count, 0) << f.name << "\n" << bad.examples;
  }
}

// Values known by hand: pi/2 and pi rounded to 64 bits, the zeros' signs.
TEST(MathAsinAcos, HandValues) {
  const Extended one(1), zero(0);
  const TSoftExt half_pi = Pack(false, kBias, 0xC90FDAA22168C235u);
  const TSoftExt pi = Pack(false, kBias + 1, 0xC90FDAA22168C235u);
  EXPECT_EQ(asin(one).Bits(), half_pi);
  EXPECT_EQ(asin(-one).Bits(), Neg(half_pi));
  EXPECT_EQ(acos(zero).Bits(), half_pi);
  EXPECT_EQ(acos(-zero).Bits(), half_pi);
  EXPECT_EQ(acos(-one).Bits(), pi);
  EXPECT_EQ(acos(one).Bits(), Pack(false, 0, 0));
  EXPECT_EQ(asin(zero).Bits(), Pack(false, 0, 0));
  EXPECT_EQ(asin(-zero).Bits(), Pack(true, 0, 0));
  // asin(1/2) = pi/6 = 0x3FFE:860A91C16B9B2C23 (0.523598775598298873077...).
  EXPECT_EQ(asin(Extended(0.5)).Bits(), Pack(false, kBias - 1, 0x860A91C16B9B2C23u));
  EXPECT_TRUE(isnan(asin(Extended(2))));
  EXPECT_TRUE(isnan(acos(-Extended(2))));
}

}  // namespace
}  // namespace goniogrid::x87::proof
