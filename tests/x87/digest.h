// One 64-bit digest per operation of what it gives on a fixed run of
// samples (FNV-1a over each sample's value bits and faults): equal digests
// on two machines mean the same bits and faults on every sample, without
// carrying the samples from one to the other.
#pragma once

#include <cstdint>

#include "operands.h"
#include "soft_outcome.h"

namespace goniogrid::x87::proof {

// The samples per operation and the seed of the digests.
inline constexpr std::uint64_t kDigestSamples = 200000;
inline constexpr std::uint64_t kDigestSeed = 0xD16E57u;

template <class Outcome>
std::uint64_t Digest(TOp op, Outcome outcome) {
  TOperands gen(kDigestSeed + static_cast<unsigned>(op));
  std::uint64_t h = 0xCBF29CE484222325u;
  const auto fold = [&h](std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 0x100000001B3u;
    }
  };
  for (std::uint64_t n = 0; n < kDigestSamples; ++n) {
    const TOutcome o = outcome(op, gen.Next(op));
    fold(o.value.Significand, 8);
    fold(o.value.SignExponent, 2);
    fold(o.flags, 1);
  }
  return h;
}

}  // namespace goniogrid::x87::proof
