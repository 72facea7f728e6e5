// The cotangent without long double against the x87 itself (CotExtended),
// single for single and fault for fault: built only where long double is the
// x87 type. bench/compute/cot_exhaustive --settled checks every argument.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "compute/cot_settled.h"
#include "compute/extended.h"
#include "compute/faults.h"

namespace goniogrid {
namespace {

// A single's pattern, or the fault.
struct TOutcome {
  enum class Kind { kValue, kZeroDivide, kOverflow, kInvalidOp, kNothing };
  Kind kind;
  std::uint32_t bits;
  bool operator==(const TOutcome&) const = default;
};

void PrintTo(const TOutcome& o, std::ostream* out) {
  static const char* const kNames[] = {"", "division by zero", "overflow", "invalid operation",
                                       "nothing"};
  if (o.kind == TOutcome::Kind::kValue)
    *out << std::hexfloat << std::bit_cast<float>(o.bits);
  else
    *out << kNames[static_cast<int>(o.kind)];
}

template <typename F>
TOutcome Outcome(F&& cot) {
  using Kind = TOutcome::Kind;
  try {
    const std::optional<float> v = cot();
    if (!v) return {Kind::kNothing, 0};
    return {Kind::kValue, std::bit_cast<std::uint32_t>(*v)};
  } catch (const EZeroDivide&) {
    return {Kind::kZeroDivide, 0};
  } catch (const EOverflow&) {
    return {Kind::kOverflow, 0};
  } catch (const EInvalidOp&) {
    return {Kind::kInvalidOp, 0};
  }
}

TOutcome Settled(float a) {
  return Outcome([a] { return ext::CotSettled(a); });
}
TOutcome Extended(float a) {
  return Outcome([a] { return std::optional<float>(ext::CotExtended(a)); });
}

TEST(CotSettledX87Test, EveryTableEntryIsTheX87s) {
  for (const ext::detail::TCotEntry& e : ext::detail::CotTable()) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float a = std::bit_cast<float>(e.arg | sign);
      ASSERT_EQ(Settled(a), Extended(a)) << std::hexfloat << a;
    }
  }
}

// The rules for zero and the tiny arguments on the hardware: every tiny float
// that has a cotangent, and the faulting ones at the boundaries, their
// neighbours and every 4096th between (each fault costs a throw).
TEST(CotSettledX87Test, ZeroAndTinyArgumentsAsTheX87) {
  std::vector<std::uint32_t> patterns = {
      0, 1, 2, 3, ext::kCotOverflowMaxBits - 1, ext::kCotOverflowMaxBits};
  for (std::uint32_t bits = 4096; bits < ext::kCotOverflowMaxBits; bits += 4096)
    patterns.push_back(bits);
  for (std::uint32_t bits = ext::kCotOverflowMaxBits + 1; bits <= ext::kCotTinyMaxBits + 2; ++bits)
    patterns.push_back(bits);
  for (const std::uint32_t bits : patterns) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float a = std::bit_cast<float>(bits | sign);
      ASSERT_EQ(Settled(a), Extended(a)) << std::hexfloat << a;
    }
  }
  using Kind = TOutcome::Kind;
  EXPECT_EQ(Extended(std::bit_cast<float>(ext::kCotOverflowMaxBits)).kind, Kind::kOverflow);
  EXPECT_EQ(Extended(std::bit_cast<float>(ext::kCotOverflowMaxBits + 1)).kind, Kind::kValue);
  EXPECT_EQ(Extended(-0.0f).kind, Kind::kZeroDivide);
}

// A sample of the range: uniform in value (the sweep's angles), uniform over
// the bit patterns (mostly small angles), and the floats around every
// multiple of pi/4.
TEST(CotSettledX87Test, EqualsTheX87OnASample) {
  std::vector<float> args;
  std::mt19937 random(1519);
  std::uniform_real_distribution<float> value(-ext::kQuickCotMax, ext::kQuickCotMax);
  std::uniform_int_distribution<std::uint32_t> pattern(
      0, std::bit_cast<std::uint32_t>(ext::kQuickCotMax));
  for (int i = 0; i < 150000; ++i) {
    args.push_back(value(random));
    args.push_back(std::bit_cast<float>(pattern(random) | (i % 2 == 0 ? 0 : 0x80000000u)));
  }
  for (int k = -8; k <= 8; ++k) {
    float a = static_cast<float>(k * 0.785398163397448309616L);
    for (int i = 0; i < 2000; ++i) a = std::nextafter(a, -10.0f);
    for (int i = 0; i < 4000; ++i, a = std::nextafter(a, 10.0f))
      if (std::fabs(a) <= ext::kQuickCotMax) args.push_back(a);
  }
  for (const float a : args) ASSERT_EQ(Settled(a), Extended(a)) << std::hexfloat << a;
}

}  // namespace
}  // namespace goniogrid
