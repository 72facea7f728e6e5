// The quick cotangent against MPFR's correctly rounded one: wherever the quick
// path decides the single in double, that single must be the exact
// cotangent rounded to single once (its margin from every halfway point is
// far wider than any error of the double or the extended computation), and
// the extended path must give it too. Shares no arithmetic with the program.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "compute/extended.h"

namespace goniogrid::reference {
namespace {

// cot(a) rounded to single once, to nearest, ties to even.
float ExactCot(float a) {
  mpfr_t x, r;
  mpfr_init2(x, 24);
  mpfr_init2(r, 24);
  mpfr_set_flt(x, a, MPFR_RNDN);  // exact
  mpfr_cot(r, x, MPFR_RNDN);
  const float out = mpfr_get_flt(r, MPFR_RNDN);  // exact: r has 24 bits
  mpfr_clear(x);
  mpfr_clear(r);
  return out;
}

TEST(QuickCot, IsTheExactCotangentRoundedOnce) {
  std::mt19937 random(1515);
  std::uniform_real_distribution<float> value(-ext::kQuickCotMax, ext::kQuickCotMax);
  std::vector<float> args;
  for (int i = 0; i < 100000; ++i) args.push_back(value(random));
  // Angles of whole and tenth degrees, as the sweep makes them.
  for (int d = -3600; d <= 3600; ++d) {
    const long double degrees = d / 10.0L;
    args.push_back(static_cast<float>(degrees * 0.017453292519943295769L));
  }
  int decided = 0;
  for (const float a : args) {
    float quick = 0;
    if (!ext::QuickCot(a, quick)) continue;
    ++decided;
    const float exact = ExactCot(a);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(quick), std::bit_cast<std::uint32_t>(exact))
        << std::hexfloat << a;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(ext::CotExtended(a)),
              std::bit_cast<std::uint32_t>(exact))
        << std::hexfloat << a;
  }
  EXPECT_GT(decided, static_cast<int>(args.size()) * 99 / 100);
}

}  // namespace
}  // namespace goniogrid::reference
