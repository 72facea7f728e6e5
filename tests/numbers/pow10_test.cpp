// Scaling by powers of ten: the table and the three steps.
#include "numbers/pow10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace goniogrid {
namespace {

using testing::Hex;

// Scaling 1 by a power held in the table is a single multiplication by it
// (the other steps multiply by 1 or are skipped), so this compares every
// table entry with glibc's correctly rounded strtold.
TEST(Pow10, TableEntriesAreCorrectlyRounded) {
  std::vector<int> powers;
  for (int n = 0; n < 32; ++n) powers.push_back(n);
  for (int j = 1; j < 16; ++j) powers.push_back(32 * j);
  for (int j = 1; j < 10; ++j) powers.push_back(512 * j);
  for (int n : powers) {
    const std::string text = "1e" + std::to_string(n);
    EXPECT_EQ(Hex(ScaleByPow10(1.0L, n)), Hex(std::strtold(text.c_str(), nullptr))) << text;
  }
}

struct Scaled {
  long double v;
  int p;
  long double result;
};

void PrintTo(const Scaled& c, std::ostream* os) {
  *os << Hex(c.v) << " * 10^" << c.p;
}

class ScaleByPow10Gives : public ::testing::TestWithParam<Scaled> {};

TEST_P(ScaleByPow10Gives, Result) {
  EXPECT_EQ(Hex(ScaleByPow10(GetParam().v, GetParam().p)), Hex(GetParam().result));
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kMax = std::numeric_limits<long double>::max();

// "model": tests/numbers/derive_expected.py, exact rationals rounded to the
// extended type at each step. Where the three roundings differ from one
// correct rounding, the correctly rounded value is quoted.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScaleByPow10Gives,
    ::testing::Values(Scaled{1.5L, 0, 1.5L},
                      // 10^47 = 10^15 * 10^32 (model, here equal to the correct rounding)
                      Scaled{1.0L, 47, 0x1.18427b3b4a05bc8ap+156L},
                      // model; correctly rounded: ...ce36p-157
                      Scaled{1.0L, -47, 0x1.d3ae36d13bbce35ep-157L},
                      // model; correctly rounded: ...ba5ap+996
                      Scaled{1.0L, 300, 0x1.7e43c8800759ba58p+996L},
                      // 10^4000 = 10^0 * 10^(32*13) * 10^(512*7); model, correct: ...18c2
                      Scaled{1.0L, 4000, 0x1.a3750647fcab18c4p+13287L},
                      Scaled{1.0L, -4000, 0x1.387ae70c9e700b8p-13288L},
                      // the largest value down by 10^5119 (model; correct: ...4f2p-621)
                      Scaled{kMax, -5119, 0x1.090afdc1510f4f22p-621L},
                      // gradual underflow (model)
                      Scaled{1.0L, -4950, 0x1.8p-16444L},
                      // overflow within the three steps
                      Scaled{7.0L, 4932, kInf}, Scaled{1.0L, 5119, kInf},
                      Scaled{-1.0L, 5119, -kInf}));

// From 5120 on the result does not depend on the value, not even its sign.
INSTANTIATE_TEST_SUITE_P(Limits, ScaleByPow10Gives,
                         ::testing::Values(Scaled{1.0L, 5120, kInf}, Scaled{-3.0L, 5120, kInf},
                                           Scaled{0.0L, 6000, kInf}, Scaled{kMax, -5120, 0.0L},
                                           Scaled{-3.0L, -5120, 0.0L}, Scaled{-0.0L, -9000, 0.0L}));

}  // namespace
}  // namespace goniogrid
