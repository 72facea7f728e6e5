// The division by a prepared reciprocal against the plain 128-by-64
// division, on the divisors and numerators where its estimate needs each
// correction (the edges of the divisor's and the high half's ranges) and on
// random ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "x87/u128.h"

namespace goniogrid::x87::u128 {
namespace {

void ExpectSameAsDivision(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
  std::uint64_t want_remainder = 0;
  const U128 want = DivRem(Make(hi, lo), d, want_remainder);
  ASSERT_EQ(Hi(want), 0u);
  std::uint64_t remainder = 0;
  const std::uint64_t q = DivRemBy(hi, lo, d, Reciprocal(d), remainder);
  EXPECT_EQ(q, Lo(want)) << std::hex << hi << ":" << lo << " / " << d;
  EXPECT_EQ(remainder, want_remainder) << std::hex << hi << ":" << lo << " / " << d;
}

TEST(U128Test, ReciprocalOfTheDivisorsEdges) {
  // floor((2^128 - 1) / d) - 2^64, by hand: 2^64 - 1 for 2^63, 1 for 2^64 - 1
  // (2^128 - 1 = (2^64 - 1)(2^64 + 1)), and 2^64 / 3 rounded down for 3 * 2^62
  // ((2^128 - 1) / (3 * 2^62) = 2^66 / 3 less a fraction).
  EXPECT_EQ(Reciprocal(0x8000000000000000u), 0xFFFFFFFFFFFFFFFFu);
  EXPECT_EQ(Reciprocal(0xFFFFFFFFFFFFFFFFu), 1u);
  EXPECT_EQ(Reciprocal(0xC000000000000000u), 0x5555555555555555u);
}

TEST(U128Test, DivisionByTheReciprocalIsTheDivision) {
  const std::uint64_t divisors[] = {0x8000000000000000u, 0x8000000000000001u,
                                    0xC000000000000000u, 0xFFFFFFFFFFFFFFFFu,
                                    0xFFFFFFFFFFFFFFFEu, 0xAAAAAAAAAAAAAAABu};
  for (const std::uint64_t d : divisors) {
    // The high half 0, 1, half the divisor and its largest; the low half 0,
    // 1 and all ones: quotients with a remainder of 0, 1, d - 1.
    for (const std::uint64_t hi : {std::uint64_t{0}, std::uint64_t{1}, d >> 1, d - 1}) {
      for (const std::uint64_t lo : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}})
        ExpectSameAsDivision(hi, lo, d);
      // Exact multiples of d and one below and above them.
      std::uint64_t unused = 0;
      const std::uint64_t q = Lo(DivRem(Make(hi, 0), d, unused));
      const U128 multiple = Mul(q, d);
      if (Hi(multiple) < d) {
        ExpectSameAsDivision(Hi(multiple), Lo(multiple), d);
        const U128 above = Add(multiple, Make(0, 1));
        ExpectSameAsDivision(Hi(above), Lo(above), d);
        if (!IsZero(multiple)) {
          const U128 below = Sub(multiple, Make(0, 1));
          ExpectSameAsDivision(Hi(below), Lo(below), d);
        }
      }
    }
  }
  std::mt19937_64 random(0xD1F1DEu);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t d = random() | 0x8000000000000000u;
    ExpectSameAsDivision(random() % d, random(), d);
  }
}

}  // namespace
}  // namespace goniogrid::x87::u128
