// Helpers shared by the number conversion tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "numbers/format_settings.h"

namespace goniogrid::testing {

// Exact text of an extended value: equal texts mean equal bits, and +0 / -0
// differ.
inline std::string Hex(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", v);
  return buffer;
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
