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
// table entry with the correctly rounded value (glibc's strtold on x86).
TEST(Pow10, TableEntriesAreCorrectlyRounded) {
  std::vector<int> powers;
  for (int n = 0; n < 32; ++n) powers.push_back(n);
  for (int j = 1; j < 16; ++j) powers.push_back(32 * j);
  for (int j = 1; j < 10; ++j) powers.push_back(512 * j);
  for (int n : powers) {
    const std::string text = "1e" + std::to_string(n);
    EXPECT_EQ(Hex(ScaleByPow10(1.0_x, n)), Hex(testing::CorrectlyRounded(text))) << text;
  }
}

struct Scaled {
  ext::Ext v;
  int p;
  ext::Ext result;
};

void PrintTo(const Scaled& c, std::ostream* os) {
  *os << Hex(c.v) << " * 10^" << c.p;
}

class ScaleByPow10Gives : public ::testing::TestWithParam<Scaled> {};

TEST_P(ScaleByPow10Gives, Result) {
  EXPECT_EQ(Hex(ScaleByPow10(GetParam().v, GetParam().p)), Hex(GetParam().result));
}

constexpr ext::Ext kInf = std::numeric_limits<ext::Ext>::infinity();
constexpr ext::Ext kMax = std::numeric_limits<ext::Ext>::max();

// "model": tests/numbers/derive_expected.py, exact rationals rounded to the
// extended type at each step. Where the three roundings differ from one
// correct rounding, the correctly rounded value is quoted.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScaleByPow10Gives,
    ::testing::Values(Scaled{1.5_x, 0, 1.5_x},
                      // 10^47 = 10^15 * 10^32 (model, here equal to the correct rounding)
                      Scaled{1.0_x, 47, 0x1.18427b3b4a05bc8ap+156_x},
                      // model; correctly rounded: ...ce36p-157
                      Scaled{1.0_x, -47, 0x1.d3ae36d13bbce35ep-157_x},
                      // model; correctly rounded: ...ba5ap+996
                      Scaled{1.0_x, 300, 0x1.7e43c8800759ba58p+996_x},
                      // 10^4000 = 10^0 * 10^(32*13) * 10^(512*7); model, correct: ...18c2
                      Scaled{1.0_x, 4000, 0x1.a3750647fcab18c4p+13287_x},
                      Scaled{1.0_x, -4000, 0x1.387ae70c9e700b8p-13288_x},
                      // the largest value down by 10^5119 (model; correct: ...4f2p-621)
                      Scaled{kMax, -5119, 0x1.090afdc1510f4f22p-621_x},
                      // gradual underflow (model)
                      Scaled{1.0_x, -4950, 0x1.8p-16444_x},
                      // overflow within the three steps
                      Scaled{7.0_x, 4932, kInf}, Scaled{1.0_x, 5119, kInf},
                      Scaled{-1.0_x, 5119, -kInf}));

// From 5120 on the result does not depend on the value, not even its sign.
INSTANTIATE_TEST_SUITE_P(Limits, ScaleByPow10Gives,
                         ::testing::Values(Scaled{1.0_x, 5120, kInf}, Scaled{-3.0_x, 5120, kInf},
                                           Scaled{0.0_x, 6000, kInf}, Scaled{kMax, -5120, 0.0_x},
                                           Scaled{-3.0_x, -5120, 0.0_x},
                                           Scaled{-0.0_x, -9000, 0.0_x}));

}  // namespace
}  // namespace goniogrid
