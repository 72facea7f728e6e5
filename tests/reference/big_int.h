// A small unsigned big integer for the exact models of the tests.
#pragma once

#include <cstdint>
#include <vector>

namespace goniogrid::reference {

class TBigInt {
 public:
  TBigInt() = default;
  explicit TBigInt(std::uint64_t value);

  bool IsZero() const { return limbs_.empty(); }
  // Number of significant bits; 0 for zero.
  int BitLength() const;
  bool Bit(int index) const;
  // Whether any of the bits 0 .. count - 1 is set.
  bool AnyBitBelow(int count) const;
  // The low 64 bits.
  std::uint64_t Low64() const;

  TBigInt ShiftedLeft(int bits) const;
  TBigInt ShiftedRight(int bits) const;  // truncating

  void Multiply(std::uint64_t factor);
  void Add(std::uint64_t term);
  // Divides in place, truncating; returns the remainder. divisor > 0.
  std::uint64_t Divide(std::uint64_t divisor);

  friend bool operator==(const TBigInt& a, const TBigInt& b) { return a.limbs_ == b.limbs_; }

 private:
  void Trim();
  std::vector<std::uint32_t> limbs_;  // least significant first, no zero on top
};

// 10^n, exactly.
TBigInt Pow10(int n);

}  // namespace goniogrid::reference
