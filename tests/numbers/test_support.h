// Helpers shared by the number conversion tests.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <string>

#include "numbers/format_settings.h"
#include "tests/ext_support.h"

namespace goniogrid::testing {

// Exact text of an extended value: equal texts mean equal bits, and +0 / -0
// differ.
inline std::string Hex(ext::Ext v) {
  return ExtHex(v);
}

// The decimal text (an optional sign, digits, a point, an exponent) rounded
// once to the extended type: by glibc's strtold where long double is the
// x87's type, which rounds correctly, else by DecimalBits.
inline ext::Ext CorrectlyRounded(const std::string& text) {
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
  return FromLongDouble(std::strtold(text.c_str(), nullptr));
#else
  return ExtFromText(text);
#endif
}

// Sets the process-wide decimal separator for one scope.
class SeparatorGuard {
 public:
  explicit SeparatorGuard(char16_t separator) : saved_(FormatSettings.DecimalSeparator) {
    FormatSettings.DecimalSeparator = separator;
  }
  ~SeparatorGuard() { FormatSettings.DecimalSeparator = saved_; }
  SeparatorGuard(const SeparatorGuard&) = delete;
  SeparatorGuard& operator=(const SeparatorGuard&) = delete;

 private:
  char16_t saved_;
};

// Every test runs with the separator "." unless it sets another.
class DotTest : public ::testing::Test {
 private:
  SeparatorGuard dot_{u'.'};
};

template <typename Param>
class DotParamTest : public ::testing::TestWithParam<Param> {
 private:
  SeparatorGuard dot_{u'.'};
};

}  // namespace goniogrid::testing
