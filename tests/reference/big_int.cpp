#include "big_int.h"

#include <cstddef>

namespace goniogrid::reference {

namespace {
using Wide = unsigned __int128;
}  // namespace

TBigInt::TBigInt(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

void TBigInt::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int TBigInt::BitLength() const {
  if (limbs_.empty()) return 0;
  int top = 0;
  for (std::uint32_t v = limbs_.back(); v != 0; v >>= 1) ++top;
  return static_cast<int>(32 * (limbs_.size() - 1)) + top;
}

bool TBigInt::Bit(int index) const {
  const std::size_t limb = static_cast<std::size_t>(index) / 32;
  return index >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

bool TBigInt::AnyBitBelow(int count) const {
  for (std::size_t i = 0; i < limbs_.size() && count > 0; ++i, count -= 32) {
    const std::uint32_t mask = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
    if ((limbs_[i] & mask) != 0) return true;
  }
  return false;
}

std::uint64_t TBigInt::Low64() const {
  std::uint64_t v = 0;
  if (!limbs_.empty()) v = limbs_[0];
  if (limbs_.size() > 1) v |= std::uint64_t{limbs_[1]} << 32;
  return v;
}

TBigInt TBigInt::ShiftedLeft(int bits) const {
  if (limbs_.empty() || bits == 0) return *this;
  TBigInt r;
  const std::size_t whole = static_cast<std::size_t>(bits) / 32;
  const int part = bits % 32;
  r.limbs_.assign(whole, 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : limbs_) {
    r.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
    carry = part == 0 ? 0 : limb >> (32 - part);
  }
  r.limbs_.push_back(carry);
  r.Trim();
  return r;
}

TBigInt TBigInt::ShiftedRight(int bits) const {
  const std::size_t whole = static_cast<std::size_t>(bits) / 32;
  if (whole >= limbs_.size()) return TBigInt();
  const int part = bits % 32;
  TBigInt r;
  for (std::size_t i = whole; i < limbs_.size(); ++i) {
    std::uint32_t v = limbs_[i] >> part;
    if (part != 0 && i + 1 < limbs_.size()) v |= limbs_[i + 1] << (32 - part);
    r.limbs_.push_back(v);
  }
  r.Trim();
  return r;
}

void TBigInt::Multiply(std::uint64_t factor) {
  Wide carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const Wide p = Wide{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(p);
    carry = p >> 32;
  }
  while (carry != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
  Trim();
}

void TBigInt::Add(std::uint64_t term) {
  Wide carry = term;
  for (std::size_t i = 0; carry != 0; ++i) {
    if (i == limbs_.size()) limbs_.push_back(0);
    const Wide s = Wide{limbs_[i]} + carry;
    limbs_[i] = static_cast<std::uint32_t>(s);
    carry = s >> 32;
  }
}

std::uint64_t TBigInt::Divide(std::uint64_t divisor) {
  Wide rest = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const Wide part = (rest << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(part / divisor);
    rest = part % divisor;
  }
  Trim();
  return static_cast<std::uint64_t>(rest);
}

TBigInt Pow10(int n) {
  TBigInt r(1);
  for (; n >= 19; n -= 19) r.Multiply(10'000'000'000'000'000'000u);
  for (; n > 0; --n) r.Multiply(10);
  return r;
}

}  // namespace goniogrid::reference
