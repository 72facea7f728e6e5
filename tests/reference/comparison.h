// Counting comparisons and keeping the first few differences for the report.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "extended_model.h"
#include "tests/ext_support.h"
#include "x87/ext.h"

namespace goniogrid::reference {

class TComparison {
 public:
  explicit TComparison(std::string what) : what_(std::move(what)) {}
  TComparison(const TComparison&) = delete;
  TComparison& operator=(const TComparison&) = delete;

  // Records one comparison; `detail` describes a difference.
  void Check(bool same, const std::string& detail) {
    ++count_;
    if (same) return;
    if (differences_.size() < 10) differences_.push_back(detail);
    ++different_;
  }

  ~TComparison() {
    std::printf("[ compared ] %zu %s\n", count_, what_.c_str());
    EXPECT_GT(count_, 0u);
    EXPECT_EQ(different_, 0u) << what_ << ": first differences:\n" << Joined();
  }

 private:
  std::string Joined() const {
    std::string s;
    for (const std::string& d : differences_) s += "  " + d + "\n";
    return s;
  }

  std::string what_;
  std::size_t count_ = 0;
  std::size_t different_ = 0;
  std::vector<std::string> differences_;
};

inline std::string Ascii(const std::u16string& text) {
  std::string s;
  for (const char16_t c : text) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

inline std::string Hex(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", v);
  return buffer;
}

// The model's value of an extended value, from its bits.
inline TExt ModelOf(ext::Ext v) {
  const x87::TSoftExt bits = ext::BitsOf(v);
  return FromBits(bits.SignExponent, bits.Significand);
}

}  // namespace goniogrid::reference
