// The software extended type against the x87 of this machine, operation by
// operation, bit for bit (a sampled run of what bench/x87 runs at length),
// and a table of cases whose expected bits follow from the format alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "against_x87.h"
#include "digest.h"
#include "x87_digests.h"
#include "operands.h"
#include "x87/soft_extended.h"

namespace goniogrid::x87::proof {
namespace {

#ifndef GONIOGRID_X87_SAMPLES
// Sample count per operation; a compile-time definition of GONIOGRID_X87_SAMPLES overrides this
// default without editing the file.
#define GONIOGRID_X87_SAMPLES 200000
#endif

// Empty fixture that only carries the operation as the test parameter, so one test body runs once
// per TOp.
class SoftExtendedAgainstX87 : public testing::TestWithParam<TOp> {};

// Values and every fault the x87 reports (invalid, divide-by-zero,
// overflow, underflow, inexact) must agree on every sample.
TEST_P(SoftExtendedAgainstX87, GivesTheSameBitsAndFaults) {
  const TOp op = GetParam();
  // The seed base plus the operation's number gives each operation its own generator stream that
  // repeats from run to run, so a failing sample can be reproduced.
  TOperands gen(0x5EED0000u + static_cast<unsigned>(op));
  const TTally t = Compare(op, gen, GONIOGRID_X87_SAMPLES, 8);
  // The tally is printed whether or not the test passes, so the per-fault counts appear in the log
  // for every operation.
  std::printf("%-16s %llu samples: value %llu, invalid %llu, divide %llu, overflow %llu, "
              "underflow %llu, inexact %llu differ (only underflow/inexact: %llu)\n",
              OpName(op), static_cast<unsigned long long>(t.count),
              static_cast<unsigned long long>(t.value), static_cast<unsigned long long>(t.invalid),
              static_cast<unsigned long long>(t.divide), static_cast<unsigned long long>(t.overflow),
              static_cast<unsigned long long>(t.underflow), static_cast<unsigned long long>(t.inexact),
              static_cast<unsigned long long>(t.soft_only));
  if (!t.examples.empty()) std::printf("%s", t.examples.c_str());
  // Only the hard and soft_only counts are asserted; the per-value and per-fault counts above are
  // reported, not checked on their own.
  EXPECT_EQ(t.hard, 0u) << t.examples;
  EXPECT_EQ(t.soft_only, 0u) << t.examples;
}

// Test names come from OpName, so those strings must be unique and made only of letters, digits
// and underscores for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(Ops, SoftExtendedAgainstX87, testing::ValuesIn(kAllOps),
                         [](const testing::TestParamInfo<TOp>& info) {
                           return std::string(OpName(info.param));
                         });

// The moderate operands, where the inline common cases of + - * /, the
// comparisons and the roundings to float and double do nearly all the work,
// bit for bit and fault for fault.
class SoftExtendedModerateAgainstX87 : public testing::TestWithParam<TOp> {};

TEST_P(SoftExtendedModerateAgainstX87, GivesTheSameBitsAndFaults) {
  const TOp op = GetParam();
  // A different seed base from the general run, so the moderate streams never repeat the samples
  // of the first suite for the same operation.
  TModerateOperands gen(0x30DE0000u + static_cast<unsigned>(op));
  const TTally t = Compare(op, gen, GONIOGRID_X87_SAMPLES, 8);
  EXPECT_EQ(t.hard, 0u) << t.examples;
  EXPECT_EQ(t.soft_only, 0u) << t.examples;
}

// Only the nine operations that have an inline common case are listed here; the other members of
// kAllOps are covered by the general suite alone.
INSTANTIATE_TEST_SUITE_P(Ops, SoftExtendedModerateAgainstX87,
                         testing::Values(TOp::Add, TOp::Sub, TOp::Mul, TOp::Div, TOp::Equal,
                                         TOp::Less, TOp::LessEqual, TOp::ToFloat, TOp::ToDouble),
                         [](const testing::TestParamInfo<TOp>& info) {
                           return std::string(OpName(info.param));
                         });

// The generator reaches the classes it promises: ties that round, results
// beyond the largest finite and below the smallest normal, invalid operands.
TEST(SoftExtendedOperands, ReachTheEdgesOfEveryOperation) {
  // One operation paired with the single fault bit its generator is expected to provoke.
  struct TWant {
    TOp op;
    unsigned flag;
  };
  for (const TWant want : {TWant{TOp::Add, kInexact}, TWant{TOp::Mul, kOverflow},
                           TWant{TOp::Mul, kUnderflow}, TWant{TOp::Div, kUnderflow},
                           TWant{TOp::Div, kOverflow}, TWant{TOp::Div, kDivideByZero},
                           TWant{TOp::Sqrt, kInvalid}, TWant{TOp::RoundToInt64, kInvalid},
                           TWant{TOp::ToFloat, kOverflow}, TWant{TOp::ToFloat, kUnderflow},
                           TWant{TOp::ToDouble, kUnderflow}, TWant{TOp::FromFloat, kInvalid}}) {
    // A fresh generator with the fixed seed 1 for each pair, so every pair sees the same
    // reproducible stream regardless of loop order.
    TOperands gen(1);
    int seen = 0;
    // Only the native x87 is run here, since the point is what the operands provoke, not whether
    // the software agrees; flags is a bitmask, so the & tests just the wanted bit.
    for (int n = 0; n < 20000; ++n) seen += (Native(want.op, gen.Next(want.op)).flags & want.flag) != 0;
    // More than 20 hits in 20000 draws means the class shows up in over 0.1% of samples.
    EXPECT_GT(seen, 20) << OpName(want.op) << " flag " << want.flag;
  }
}

// The tie class is no mere set of exact results: most of its results round.
TEST(SoftExtendedOperands, TheTieClassRounds) {
  for (const TOp op : {TOp::Add, TOp::Mul, TOp::ToFloat, TOp::ToDouble, TOp::RoundToIntegral}) {
    TOperands gen(2);
    int inexact = 0;
    // Every draw calls Next so the stream advances as usual, but only n % 9 == 4 is examined: n =
    // 4, 13, ..., 8995, which is 1000 samples.
    for (int n = 0; n < 9000; ++n) {
      const TSample s = gen.Next(op);
      if (n % 9 == 4) inexact += (Native(op, s).flags & kInexact) != 0;
    }
    // More than 200 of those 1000 examined results must be inexact, that is over 20%.
    EXPECT_GT(inexact, 200) << OpName(op);
  }
}

// Cases with their expected bits written from the format's definition.
struct TCase {
  // Printed with each failing expectation, so it doubles as the case's description.
  const char* name;
  TOp op;
  TSample in;
  // Expected result bits; comparisons and integer or float/double conversions put their result in
  // the first, significand field, e.g. {1, 0} for true or {0x7F7FFFFF, 0} for FLT_MAX.
  TSoftExt value;
  // Expected fault bits, compared as a whole set, so an extra flag fails just like a missing one.
  unsigned flags;
};

// The sign-and-exponent word comes first in the arguments but second in the aggregate, because
// TSoftExt stores the 64-bit significand, with its explicit integer bit, first.
constexpr TSoftExt E(std::uint16_t se, std::uint64_t sig) {
  return {sig, se};
}
// The second operand defaults to zero so unary operations can be written with one argument.
TSample AB(TSoftExt a, TSoftExt b = {}) {
  TSample s;
  s.a = a;
  s.b = b;
  return s;
}
// The float is built from raw bits, so NaN payloads and subnormals are stated exactly rather than
// through a literal.
TSample F(std::uint32_t bits) {
  TSample s;
  s.f = std::bit_cast<float>(bits);
  return s;
}

// 0x3FFF is the exponent bias, so with only the integer bit set this is exactly 1.0; 0x4000 one
// line down is 2.0.
constexpr TSoftExt kOne = E(0x3FFF, 0x8000000000000000u);
constexpr TSoftExt kTwo = E(0x4000, 0x8000000000000000u);
constexpr TSoftExt kZero = E(0x0000, 0);
constexpr TSoftExt kMinusOne = E(0xBFFF, 0x8000000000000000u);
constexpr TSoftExt kInf = E(0x7FFF, 0x8000000000000000u);
// Sign set and the top two significand bits set: the negative quiet NaN the x87 produces for
// invalid operations.
constexpr TSoftExt kIndefinite = E(0xFFFF, 0xC000000000000000u);
constexpr TSoftExt kQuietNaN = E(0x7FFF, 0xC000000000000000u);

// Example, first case: exponent 0x3FBF is 0x3FFF - 64, so the operand is 2^-64; 1 + 2^-64 falls
// exactly halfway between 1 and 1 + 2^-63, and ties-to-even keeps the even significand
// 0x8000000000000000, giving 1 with inexact.
const TCase kCases[] = {
    {"1 + 2^-64 is a tie, to even: 1", TOp::Add, AB(kOne, E(0x3FBF, 0x8000000000000000u)), kOne, kInexact},
    {"(1 + 2^-63) + 2^-64 is a tie, to even: 1 + 2^-62", TOp::Add,
     AB(E(0x3FFF, 0x8000000000000001u), E(0x3FBF, 0x8000000000000000u)), E(0x3FFF, 0x8000000000000002u), kInexact},
    {"1 + 3*2^-65 is 3/4 ulp: up", TOp::Add, AB(kOne, E(0x3FBF, 0xC000000000000000u)),
     E(0x3FFF, 0x8000000000000001u), kInexact},
    {"1 - 2^-64 is exact below 1, on the finer ulp", TOp::Sub, AB(kOne, E(0x3FBF, 0x8000000000000000u)),
     E(0x3FFE, 0xFFFFFFFFFFFFFFFFu), 0},
    {"1 - 2^-65 is a tie below 1, to even: 1", TOp::Sub, AB(kOne, E(0x3FBE, 0x8000000000000000u)), kOne,
     kInexact},
    {"(1 + 2^-32)^2 ends in a tie, to even", TOp::Mul,
     AB(E(0x3FFF, 0x8000000080000000u), E(0x3FFF, 0x8000000080000000u)), E(0x3FFF, 0x8000000100000000u), kInexact},
    {"largest finite * 2 overflows to +inf", TOp::Mul, AB(E(0x7FFE, ~0ull), kTwo), kInf, kOverflow | kInexact},
    {"smallest normal / 2 is an exact subnormal", TOp::Div, AB(E(0x0001, 0x8000000000000000u), kTwo),
     E(0x0000, 0x4000000000000000u), 0},
    {"smallest subnormal / 2 is a tie, to even: +0", TOp::Div, AB(E(0x0000, 1), kTwo), kZero,
     kUnderflow | kInexact},
    {"0 / 0 is the default NaN", TOp::Div, AB(kZero, kZero), kIndefinite, kInvalid},
    {"1 / 0 is +inf", TOp::Div, AB(kOne, kZero), kInf, kDivideByZero},
    {"-1 / +0 is -inf", TOp::Div, AB(kMinusOne, kZero), E(0xFFFF, 0x8000000000000000u), kDivideByZero},
    {"inf - inf is the default NaN", TOp::Sub, AB(kInf, kInf), kIndefinite, kInvalid},
    {"an unnormal operand is invalid", TOp::Add, AB(E(0x0001, 0x4000000000000000u), kOne), kIndefinite, kInvalid},
    {"a quiet NaN passes through quietly", TOp::Add, AB(E(0x7FFF, 0xC000000000000001u), kOne),
     E(0x7FFF, 0xC000000000000001u), 0},
    {"a signalling NaN is quieted, invalid", TOp::Mul, AB(E(0x7FFF, 0x8000000000000001u), kOne),
     E(0x7FFF, 0xC000000000000001u), kInvalid},
    {"sqrt(4) = 2 exactly", TOp::Sqrt, AB(E(0x4001, 0x8000000000000000u)), kTwo, 0},
    {"sqrt(-1) is invalid", TOp::Sqrt, AB(kMinusOne), kIndefinite, kInvalid},
    {"sqrt(-0) = -0", TOp::Sqrt, AB(E(0x8000, 0)), E(0x8000, 0), 0},
    {"quiet NaN < 1: false, invalid", TOp::Less, AB(kQuietNaN, kOne), {0, 0}, kInvalid},
    {"quiet NaN == 1: false, quietly", TOp::Equal, AB(kQuietNaN, kOne), {0, 0}, 0},
    {"+0 == -0", TOp::Equal, AB(kZero, E(0x8000, 0)), {1, 0}, 0},
    {"-0 <= +0", TOp::LessEqual, AB(E(0x8000, 0), kZero), {1, 0}, 0},
    {"-1 < smallest subnormal", TOp::Less, AB(kMinusOne, E(0x0000, 1)), {1, 0}, 0},
    {"RoundToIntegral(2.5) = 2", TOp::RoundToIntegral, AB(E(0x4000, 0xA000000000000000u)), kTwo, kInexact},
    {"RoundToIntegral(3.5) = 4", TOp::RoundToIntegral, AB(E(0x4000, 0xE000000000000000u)),
     E(0x4001, 0x8000000000000000u), kInexact},
    {"RoundToIntegral(-0.5) = -0", TOp::RoundToIntegral, AB(E(0xBFFE, 0x8000000000000000u)), E(0x8000, 0),
     kInexact},
    {"RoundToInt64(2^63) is invalid: the integer indefinite", TOp::RoundToInt64,
     AB(E(0x403E, 0x8000000000000000u)), {0x8000000000000000u, 0}, kInvalid},
    {"RoundToInt64(-2^63) is exact", TOp::RoundToInt64, AB(E(0xC03E, 0x8000000000000000u)),
     {0x8000000000000000u, 0}, 0},
    {"RoundToInt64(2^63 - 0.5) ties to 2^63: invalid", TOp::RoundToInt64, AB(E(0x403D, ~0ull)),
     {0x8000000000000000u, 0}, kInvalid},
    {"RoundToInt64(-2.5) = -2", TOp::RoundToInt64, AB(E(0xC000, 0xA000000000000000u)),
     {static_cast<std::uint64_t>(-2), 0}, kInexact},
    {"RoundToInt64(NaN) is invalid", TOp::RoundToInt64, AB(kQuietNaN), {0x8000000000000000u, 0}, kInvalid},
    {"ToFloat(0x1.ffffffp+127) ties up to 2^128: +inf", TOp::ToFloat, AB(E(0x407E, 0xFFFFFF8000000000u)),
     {0x7F800000u, 0}, kOverflow | kInexact},
    {"ToFloat(FLT_MAX) exactly", TOp::ToFloat, AB(E(0x407E, 0xFFFFFF0000000000u)), {0x7F7FFFFFu, 0}, 0},
    {"ToFloat(2^-150) ties to even: +0", TOp::ToFloat, AB(E(0x3F69, 0x8000000000000000u)), {0, 0},
     kUnderflow | kInexact},
    {"ToFloat(3*2^-150) ties to even: 2^-148", TOp::ToFloat, AB(E(0x3F6A, 0xC000000000000000u)), {2, 0},
     kUnderflow | kInexact},
    {"ToDouble(1 + 2^-53) ties to even: 1", TOp::ToDouble, AB(E(0x3FFF, 0x8000000000000400u)),
     {0x3FF0000000000000u, 0}, kInexact},
    {"ToDouble(signalling NaN) is quieted", TOp::ToDouble, AB(E(0x7FFF, 0x8000000000000800u)),
     {0x7FF8000000000001u, 0}, kInvalid},
    {"FromFloat(signalling NaN) is quieted", TOp::FromFloat, F(0x7F800001u), E(0x7FFF, 0xC000010000000000u),
     kInvalid},
    {"FromFloat(smallest subnormal) = 2^-149", TOp::FromFloat, F(0x00000001u), E(0x3F6A, 0x8000000000000000u), 0},
};

class SoftExtendedCase : public testing::TestWithParam<TCase> {};

// The software implementation alone, checked against the hand-written bits; Hex and FlagNames turn
// both sides into text so a mismatch prints readably.
TEST_P(SoftExtendedCase, GivesTheBitsOfTheFormat) {
  const TCase& c = GetParam();
  const TOutcome soft = Soft(c.op, c.in);
  EXPECT_EQ(Hex(soft.value), Hex(c.value)) << c.name;
  EXPECT_EQ(FlagNames(soft.flags), FlagNames(c.flags)) << c.name;
}

// The same cases on the x87: the hand-written bits describe the native type.
TEST_P(SoftExtendedCase, AreWhatTheX87Gives) {
  const TCase& c = GetParam();
  const TOutcome x87 = Native(c.op, c.in);
  EXPECT_EQ(Hex(x87.value), Hex(c.value)) << c.name;
  EXPECT_EQ(FlagNames(x87.flags), FlagNames(c.flags)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) {
                           // Case names hold spaces and symbols gtest rejects in test names, so
                           // the index is used and the description is left to the failure message.
                           return "case" + std::to_string(info.index);
                         });

// The table of the x87's digests that other processors are held to is the
// x87's own: this machine's hardware gives every digest in it.
TEST(X87DigestTable, IsWhatTheHardwareGives) {
  // Digest is handed Native, so each stored digest is recomputed from this machine's x87 and must
  // match the table exactly.
  for (const auto& [op, expected] : kX87Digests)
    EXPECT_EQ(Digest(op, Native), expected) << OpName(op);
}

}  // namespace
}  // namespace goniogrid::x87::proof
