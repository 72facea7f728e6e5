// The extended math functions (x87/ext_math.h) against MPFR, correctly
// rounded to the extended format, on arguments of every class of
// math_arguments.h; their approximations against their error bounds at
// every precision of Ziv's loop; their tables against MPFR; and the zeros,
// infinities, NaNs and hand cases against the x87's own long double
// functions of glibc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "against_x87.h"
#include "math_arguments.h"
#include "mpfr_extended.h"
#include "x87/ext_atan_core.h"
#include "x87/ext_math.h"
#include "x87/ext_tables.h"
#include "x87/ext_trig_core.h"

namespace goniogrid::x87::proof {
namespace {

#ifndef GONIOGRID_X87_MATH_SAMPLES
#define GONIOGRID_X87_MATH_SAMPLES 5000
#endif
constexpr int kSamples = GONIOGRID_X87_MATH_SAMPLES;  // per class and function

bool SameValue(TSoftExt a, TSoftExt b) {
  if (IsNaN(a) || IsNaN(b)) return IsNaN(a) && IsNaN(b);
  return a == b;
}

// Counts the differences and keeps the first few as text.
struct TMismatches {
  int count = 0;
  std::string examples;
  void Add(const std::string& what) {
    if (++count <= 8) examples += what + "\n";
  }
};

// ---------------------------------------------------------------- unary

struct TUnary {
  const char* name;
  Extended (*soft)(Extended);
  TMpfrUnary mpfr;
};

const TUnary kUnary[] = {
    {"atan", [](Extended a) { return atan(a); }, mpfr_atan},
    {"sin", [](Extended a) { return sin(a); }, mpfr_sin},
    {"cos", [](Extended a) { return cos(a); }, mpfr_cos},
    {"tan", [](Extended a) { return tan(a); }, mpfr_tan},
    {"floor", [](Extended a) { return floor(a); }, mpfr_rint_floor},
    {"ceil", [](Extended a) { return ceil(a); }, mpfr_rint_ceil},
    {"trunc", [](Extended a) { return trunc(a); }, mpfr_rint_trunc},
    {"round", [](Extended a) { return round(a); }, mpfr_rint_round},
    {"nearbyint", [](Extended a) { return nearbyint(a); }, mpfr_rint},
};

class MathAgainstMpfr : public testing::TestWithParam<TUnary> {};

TEST_P(MathAgainstMpfr, IsCorrectlyRoundedInEveryClass) {
  const TUnary f = GetParam();
  TMathArguments gen(0xA7A7u);
  for (const TArg c : kArgClasses) {
    TMismatches bad;
    for (int n = 0; n < kSamples; ++n) {
      const TSoftExt a = gen.Next(c);
      const TSoftExt soft = f.soft(Extended::FromBits(a)).Bits();
      const TSoftExt want = Reference(f.mpfr, a);
      if (!SameValue(soft, want))
        bad.Add(std::string(f.name) + "(" + Hex(a) + ") = " + Hex(soft) + ", MPFR " + Hex(want));
    }
    EXPECT_EQ(bad.count, 0) << ArgName(c) << "\n" << bad.examples;
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, MathAgainstMpfr, testing::ValuesIn(kUnary),
                         [](const testing::TestParamInfo<TUnary>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- binary

struct TBinary {
  const char* name;
  Extended (*soft)(Extended, Extended);
  TMpfrBinary mpfr;
};

const TBinary kBinary[] = {
    {"atan2", [](Extended y, Extended x) { return atan2(y, x); }, mpfr_atan2},
    {"hypot", [](Extended x, Extended y) { return hypot(x, y); }, mpfr_hypot},
    {"fmod", [](Extended x, Extended y) { return fmod(x, y); }, mpfr_fmod},
};

class BinaryMathAgainstMpfr : public testing::TestWithParam<TBinary> {};

// Every pair of classes, a share of the samples each.
TEST_P(BinaryMathAgainstMpfr, IsCorrectlyRoundedInEveryPairOfClasses) {
  const TBinary f = GetParam();
  TMathArguments gen(0xB1B1u);
  const int per_pair = kSamples / static_cast<int>(kArgClasses.size()) * 2;
  TMismatches bad;
  for (const TArg ca : kArgClasses) {
    for (const TArg cb : kArgClasses) {
      for (int n = 0; n < per_pair; ++n) {
        const TSoftExt a = gen.Next(ca), b = gen.Next(cb);
        const TSoftExt soft = f.soft(Extended::FromBits(a), Extended::FromBits(b)).Bits();
        const TSoftExt want = Reference(f.mpfr, a, b);
        if (!SameValue(soft, want))
          bad.Add(std::string(f.name) + "(" + Hex(a) + ", " + Hex(b) + ") [" + ArgName(ca) + ", " +
                  ArgName(cb) + "] = " + Hex(soft) + ", MPFR " + Hex(want));
      }
    }
  }
  EXPECT_EQ(bad.count, 0) << bad.examples;
}

INSTANTIATE_TEST_SUITE_P(Functions, BinaryMathAgainstMpfr, testing::ValuesIn(kBinary),
                         [](const testing::TestParamInfo<TBinary>& info) {
                           return std::string(info.param.name);
                         });

// ------------------------------------------------- the approximations' bounds

// The fixed point value as an integer.
template <int N>
void ToMpz(mpz_t out, const emath::TFix<N>& v) {
  mpz_import(out, N, -1, sizeof(std::uint64_t), 0, 0, v.W);
}

// How far the approximation lies from `exact` in ulp of its fixed point,
// against its bound; writes the distance.
template <int N>
bool WithinBound(const emath::TApprox<N>& a, const mpfr_t exact, double& distance) {
  mpfr_t scaled, v;
  mpfr_inits2(700, scaled, v, nullptr);
  mpz_t z;
  mpz_init(z);
  ToMpz(z, a.V);
  mpfr_set_z(v, z, MPFR_RNDN);
  mpfr_mul_2si(scaled, exact, emath::TFix<N>::kFraction - a.Scale, MPFR_RNDN);
  mpfr_sub(v, v, scaled, MPFR_RNDN);
  mpfr_abs(v, v, MPFR_RNDN);
  distance = mpfr_get_d(v, MPFR_RNDU);
  const bool ok = mpfr_cmp_ui(v, a.Err) <= 0;
  mpz_clear(z);
  mpfr_clears(scaled, v, nullptr);
  return ok;
}

template <int N>
void CheckAtanBounds(TMathArguments& gen, TMismatches& bad, double& worst_ratio) {
  mpfr_t x, y, exact;
  // 600 bits: an error far below an ulp of 508 fraction bits.
  mpfr_inits2(600, x, y, exact, nullptr);
  for (const TArg c : kArgClasses) {
    for (int n = 0; n < kSamples / 20; ++n) {
      const TSoftExt a = Abs(gen.Next(c)), b = gen.Next(c == TArg::Bits ? TArg::Normal : c);
      const emath::TUnpacked u = emath::UnpackFinite(a);
      double distance = 0;
      // atan of the argument.
      SetExtended(x, a);
      mpfr_atan(exact, x, MPFR_RNDN);
      const emath::TApprox<N> r = emath::AtanOf(emath::FromInteger<N>(u.M, -63), 0, u.E);
      if (!WithinBound(r, exact, distance))
        bad.Add("atan " + Hex(a) + " at " + std::to_string(N) +
                " words: " + std::to_string(distance) + " ulp > " + std::to_string(r.Err));
      worst_ratio = std::max(worst_ratio, distance / static_cast<double>(r.Err));
      // atan2 of the pair, in each quadrant.
      for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const TSoftExt py = (quadrant & 1) ? Neg(a) : a, px = (quadrant & 2) ? Neg(Abs(b)) : Abs(b);
        SetExtended(y, py);
        SetExtended(x, px);
        mpfr_atan2(exact, y, x, MPFR_RNDN);
        mpfr_abs(exact, exact, MPFR_RNDN);
        const emath::TUnpacked uy = emath::UnpackFinite(py), ux = emath::UnpackFinite(px);
        const bool steep = uy.E > ux.E || (uy.E == ux.E && uy.M > ux.M);
        const emath::TApprox<N> r2 =
            emath::Atan2Approx<N>(steep ? ux : uy, steep ? uy : ux, steep, SignOf(px));
        if (!WithinBound(r2, exact, distance))
          bad.Add("atan2 " + Hex(py) + ", " + Hex(px) + " at " + std::to_string(N) +
                  " words: " + std::to_string(distance) + " ulp > " + std::to_string(r2.Err));
        worst_ratio = std::max(worst_ratio, distance / static_cast<double>(r2.Err));
      }
    }
  }
  mpfr_clears(x, y, exact, nullptr);
}

template <int N>
void CheckTrigBounds(TMathArguments& gen, TMismatches& bad, double& worst_ratio) {
  mpfr_t x, exact;
  mpfr_inits2(600, x, exact, nullptr);
  const struct {
    emath::TTrig f;
    TMpfrUnary mpfr;
    const char* name;
  } functions[] = {{emath::TTrig::Sin, mpfr_sin, "sin"},
                   {emath::TTrig::Cos, mpfr_cos, "cos"},
                   {emath::TTrig::Tan, mpfr_tan, "tan"}};
  for (const TArg c : kArgClasses) {
    for (int n = 0; n < kSamples / 20; ++n) {
      const TSoftExt a = Abs(gen.Next(c));
      SetExtended(x, a);
      for (const auto& f : functions) {
        const emath::TTrigResult<N> r = emath::TrigApprox<N>(emath::UnpackFinite(a), f.f);
        if (!r.Ok) continue;
        f.mpfr(exact, x, MPFR_RNDN);
        if ((mpfr_signbit(exact) != 0) != r.Negative)
          bad.Add(std::string(f.name) + " " + Hex(a) + ": sign");
        mpfr_abs(exact, exact, MPFR_RNDN);
        double distance = 0;
        if (!WithinBound(r.A, exact, distance))
          bad.Add(std::string(f.name) + " " + Hex(a) + " at " + std::to_string(N) +
                  " words: " + std::to_string(distance) + " ulp > " + std::to_string(r.A.Err));
        worst_ratio = std::max(worst_ratio, distance / static_cast<double>(r.A.Err));
      }
    }
  }
  mpfr_clears(x, exact, nullptr);
}

// Each precision of Ziv's loop, not only the first that the samples above
// reach, keeps its approximation within the bound that its rounding trusts.
TEST(MathApproximations, StayWithinTheirErrorBounds) {
  TMathArguments gen(0xB0B0u);
  TMismatches bad;
  double worst = 0;
  CheckAtanBounds<2>(gen, bad, worst);
  CheckAtanBounds<4>(gen, bad, worst);
  CheckAtanBounds<8>(gen, bad, worst);
  CheckTrigBounds<2>(gen, bad, worst);
  CheckTrigBounds<4>(gen, bad, worst);
  CheckTrigBounds<8>(gen, bad, worst);
  std::printf("largest error / bound: %.3f\n", worst);
  EXPECT_EQ(bad.count, 0) << bad.examples;
}

// The generated constants agree with MPFR to their last word.
TEST(MathTables, AreMpfrsConstants) {
  mpfr_t c, pi;
  mpfr_inits2(20000, c, pi, nullptr);
  mpfr_const_pi(pi, MPFR_RNDN);
  mpz_t want, got;
  mpz_inits(want, got, nullptr);
  const auto check = [&](const char* name, const std::uint64_t* words, int count, int shift) {
    mpfr_mul_2si(c, c, shift, MPFR_RNDN);
    mpfr_get_z(want, c, MPFR_RNDD);
    mpz_import(got, static_cast<std::size_t>(count), 1, sizeof(std::uint64_t), 0, 0, words);
    EXPECT_EQ(mpz_cmp(want, got), 0) << name;
  };
  constexpr int kShift = 64 * emath::kConstWords - 4;
  mpfr_div_2ui(c, pi, 1, MPFR_RNDN);
  check("pi/2", emath::kHalfPi, emath::kConstWords, kShift);
  for (int i = 0; i <= 64; ++i) {
    mpfr_set_ui(c, static_cast<unsigned>(i), MPFR_RNDN);
    mpfr_div_2ui(c, c, 6, MPFR_RNDN);
    mpfr_atan(c, c, MPFR_RNDN);
    check(("atan(" + std::to_string(i) + "/64)").c_str(), emath::kAtanOfSixtyFourths[i],
          emath::kConstWords, kShift);
  }
  mpfr_ui_div(c, 2, pi, MPFR_RNDN);
  check("2/pi", emath::kTwoOverPi, emath::kTwoOverPiWords, 64 * emath::kTwoOverPiWords);
  mpz_clears(want, got, nullptr);
  mpfr_clears(c, pi, nullptr);
}

// ------------------------------------------ special values and hand cases

// Operands whose results glibc's x87 functions give exactly (or as NaN):
// zeros, infinities, NaNs, the ends of the range, and plain values.
std::vector<long double> HandOperands() {
  using L = std::numeric_limits<long double>;
  std::vector<long double> v = {
      0.0L, L::infinity(), L::quiet_NaN(), L::denorm_min(), L::min(), L::max(), 1.0L,   2.0L,
      0.5L, 3.0L,          1e-20L,         1e20L,           0x1p-40L, 0x1p-33L, 1e4000L};
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

struct TBinaryHard {
  const char* name;
  Extended (*soft)(Extended, Extended);
  long double (*hard)(long double, long double);
  TMpfrBinary mpfr;  // nullptr: the x87's function everywhere
};

// The x87's functions of glibc where an operand is a zero, an infinity or a
// NaN; MPFR where both are finite and non-zero (glibc's atan2l is off by an
// ulp on some, atan2(2, -3) among them); fmin and fmax against the x87's
// everywhere.
TEST(MathSpecialValues, BinaryFunctionsOnEveryPairOfHandOperands) {
  const TBinaryHard functions[] = {
      {"atan2", [](Extended y, Extended x) { return atan2(y, x); },
       [](long double y, long double x) { return atan2l(y, x); }, mpfr_atan2},
      {"hypot", [](Extended x, Extended y) { return hypot(x, y); },
       [](long double x, long double y) { return hypotl(x, y); }, mpfr_hypot},
      {"fmod", [](Extended x, Extended y) { return fmod(x, y); },
       [](long double x, long double y) { return fmodl(x, y); }, mpfr_fmod},
      {"fmin", [](Extended x, Extended y) { return fmin(x, y); },
       [](long double x, long double y) { return fminl(x, y); }, nullptr},
      {"fmax", [](Extended x, Extended y) { return fmax(x, y); },
       [](long double x, long double y) { return fmaxl(x, y); }, nullptr},
  };
  for (const TBinaryHard& f : functions) {
    TMismatches bad;
    for (const long double a : HandOperands()) {
      for (const long double b : HandOperands()) {
        volatile long double va = a, vb = b;
        const bool finite =
            f.mpfr != nullptr && std::isfinite(a) && std::isfinite(b) && a != 0 && b != 0;
        const TSoftExt want =
            finite ? Reference(f.mpfr, FromNative(a), FromNative(b)) : FromNative(f.hard(va, vb));
        const TSoftExt soft =
            f.soft(Extended::FromBits(FromNative(a)), Extended::FromBits(FromNative(b))).Bits();
        // The sign of a NaN operand passed on by fmin/fmax counts too.
        const bool same = f.mpfr == nullptr ? soft == want || (IsNaN(soft) && IsNaN(want))
                                            : SameValue(soft, want);
        if (!same)
          bad.Add(std::string(f.name) + "(" + Hex(FromNative(a)) + ", " + Hex(FromNative(b)) +
                  ") = " + Hex(soft) + ", " + (finite ? "MPFR " : "x87 ") + Hex(want));
      }
    }
    EXPECT_EQ(bad.count, 0) << f.name << "\n" << bad.examples;
  }
}

// hypot's exact results and its ties: (4k, 3k) gives 5k, which for an odd
// k in (2^64/5, 2^64/3) has 65 bits, so lies halfway between two extended
// values; scaled into the subnormals and up to the largest exponents too.
TEST(MathHypot, ExactResultsAndTiesOfPythagoreanTriples) {
  TMismatches bad;
  for (const std::uint64_t k :
       {std::uint64_t{1}, std::uint64_t{0x3333333333333335u}, std::uint64_t{0x3333333333333337u},
        std::uint64_t{0x4000000000000001u}, std::uint64_t{0x5555555555555553u}}) {
    for (const int scale : {0, -16440, -16500, -16520, 16000, -40}) {
      const TSoftExt x = FromUint64(4 * k), y = FromUint64(3 * k);
      const auto scaled = [&](TSoftExt v) {
        return Pack(false, static_cast<std::uint16_t>(std::max(1, ExponentOf(v) + scale)),
                    v.Significand);
      };
      // Below the normal range the significand is shifted into a subnormal.
      const auto value = [&](TSoftExt v) {
        const int e = ExponentOf(v) + scale;
        if (e >= 1) return scaled(v);
        return 1 - e >= 64 ? Pack(false, 0, 0) : Pack(false, 0, v.Significand >> (1 - e));
      };
      const TSoftExt a = value(x), b = value(y);
      const TSoftExt soft = hypot(Extended::FromBits(a), Extended::FromBits(b)).Bits();
      const TSoftExt want = Reference(mpfr_hypot, a, b);
      if (!(soft == want))
        bad.Add("hypot(" + Hex(a) + ", " + Hex(b) + ") = " + Hex(soft) + ", MPFR " + Hex(want));
    }
  }
  EXPECT_EQ(bad.count, 0) << bad.examples;
}

// fmin and fmax against the x87's on pairs from every class, equal
// magnitudes of either sign among them.
TEST(MathMinMax, MatchTheX87OnPairsOfEveryClass) {
  TMathArguments gen(0xF1F1u);
  TMismatches bad;
  for (const TArg c : kArgClasses) {
    for (int n = 0; n < kSamples; ++n) {
      const TSoftExt a = gen.Next(c), b = n % 4 == 0 ? Neg(a) : gen.Next(c);
      volatile long double va = ToNative(a), vb = ToNative(b);
      for (const bool max : {false, true}) {
        const TSoftExt want = FromNative(max ? fmaxl(va, vb) : fminl(va, vb));
        const TSoftExt soft = (max ? fmax(Extended::FromBits(a), Extended::FromBits(b))
                                   : fmin(Extended::FromBits(a), Extended::FromBits(b)))
                                  .Bits();
        if (!(soft == want))
          bad.Add(std::string(max ? "fmax(" : "fmin(") + Hex(a) + ", " + Hex(b) +
                  ") = " + Hex(soft) + ", x87 " + Hex(want));
      }
    }
  }
  EXPECT_EQ(bad.count, 0) << bad.examples;
}

struct TUnaryHard {
  const char* name;
  Extended (*soft)(Extended);
  long double (*hard)(long double);
  TMpfrUnary mpfr;
};

// The x87's functions of glibc at zeros, infinities and NaNs; MPFR at the
// finite hand operands (glibc's sinl and atanl are within an ulp, not
// correctly rounded).
TEST(MathSpecialValues, UnaryFunctionsOnHandOperands) {
  const TUnaryHard functions[] = {
      {"atan", [](Extended a) { return atan(a); }, [](long double v) { return atanl(v); },
       mpfr_atan},
      {"sin", [](Extended a) { return sin(a); }, [](long double v) { return sinl(v); }, mpfr_sin},
      {"cos", [](Extended a) { return cos(a); }, [](long double v) { return cosl(v); }, mpfr_cos},
      {"tan", [](Extended a) { return tan(a); }, [](long double v) { return tanl(v); }, mpfr_tan},
      {"floor", [](Extended a) { return floor(a); }, [](long double v) { return floorl(v); },
       mpfr_rint_floor},
      {"ceil", [](Extended a) { return ceil(a); }, [](long double v) { return ceill(v); },
       mpfr_rint_ceil},
      {"trunc", [](Extended a) { return trunc(a); }, [](long double v) { return truncl(v); },
       mpfr_rint_trunc},
      {"round", [](Extended a) { return round(a); }, [](long double v) { return roundl(v); },
       mpfr_rint_round},
      {"nearbyint", [](Extended a) { return nearbyint(a); },
       [](long double v) { return nearbyintl(v); }, mpfr_rint},
  };
  for (const TUnaryHard& f : functions) {
    TMismatches bad;
    for (const long double a : HandOperands()) {
      volatile long double va = a;
      const bool finite = std::isfinite(a) && a != 0;
      const TSoftExt want = finite ? Reference(f.mpfr, FromNative(a)) : FromNative(f.hard(va));
      const TSoftExt soft = f.soft(Extended::FromBits(FromNative(a))).Bits();
      if (!SameValue(soft, want))
        bad.Add(std::string(f.name) + "(" + Hex(FromNative(a)) + ") = " + Hex(soft) + ", " +
                (finite ? "MPFR " : "x87 ") + Hex(want));
    }
    EXPECT_EQ(bad.count, 0) << f.name << "\n" << bad.examples;
  }
}

// The hardest reductions: x near a multiple of pi/2 by far more than its
// precision, the numerators p of the convergents p/q of pi/2 (below 2^64),
// times powers of two, and their neighbours.
TEST(MathTrig, NearMultiplesOfHalfPiFromTheConvergents) {
  mpfr_t half_pi, rest;
  mpfr_inits2(4000, half_pi, rest, nullptr);
  mpfr_const_pi(half_pi, MPFR_RNDN);
  mpfr_div_2ui(half_pi, half_pi, 1, MPFR_RNDN);
  mpfr_set(rest, half_pi, MPFR_RNDN);
  mpz_t a, p0, p1, p2;
  mpz_inits(a, p2, nullptr);
  mpz_init_set_ui(p0, 1);  // p_-1
  mpz_init_set_ui(p1, 0);  // p_-2
  std::vector<std::uint64_t> numerators;
  for (int k = 0; k < 60; ++k) {
    mpfr_get_z(a, rest, MPFR_RNDD);
    mpz_mul(p2, a, p0);
    mpz_add(p2, p2, p1);
    if (mpz_sizeinbase(p2, 2) > 64) break;
    numerators.push_back(mpz_get_ui(p2));
    mpz_set(p1, p0);
    mpz_set(p0, p2);
    mpfr_sub_z(rest, rest, a, MPFR_RNDN);
    mpfr_ui_div(rest, 1, rest, MPFR_RNDN);
  }
  mpz_clears(a, p0, p1, p2, nullptr);
  mpfr_clears(half_pi, rest, nullptr);
  EXPECT_GT(numerators.size(), 30u);
  TMismatches bad;
  int count = 0;
  for (const std::uint64_t p : numerators) {
    for (const int shift : {-3, 0, 1, 7, 64, 500, 16000}) {
      for (const int step : {-1, 0, 1}) {
        const TSoftExt base = FromUint64(p);
        const TSoftExt x =
            Pack(false, static_cast<std::uint16_t>(ExponentOf(base) + shift),
                 base.Significand + static_cast<std::uint64_t>(static_cast<std::int64_t>(step)));
        if ((x.Significand >> 63) == 0) continue;
        for (const TUnary& f : kUnary) {
          ++count;
          const TSoftExt soft = f.soft(Extended::FromBits(x)).Bits();
          const TSoftExt want = Reference(f.mpfr, x);
          if (!SameValue(soft, want))
            bad.Add(std::string(f.name) + "(" + Hex(x) + ") = " + Hex(soft) + ", MPFR " +
                    Hex(want));
        }
      }
    }
  }
  EXPECT_EQ(bad.count, 0) << count << " cases\n" << bad.examples;
}

// Values known by hand: atan 1 = pi/4, the signs of the zeros kept.
TEST(MathSpecialValues, HandValues) {
  const Extended one(1), zero(0);
  EXPECT_EQ(atan(one).Bits(), Pack(false, kBias - 1, 0xC90FDAA22168C235u));  // pi/4
  EXPECT_TRUE(signbit(atan(-zero)));
  EXPECT_TRUE(signbit(atan2(-zero, one)));
}

}  // namespace
}  // namespace goniogrid::x87::proof
