// The software extended type against the x87's digests, on any processor:
// prints each operation's digest and exits 1 when one differs from the
// x87's. Run under qemu for ARM64 by .ci/cross.
#include <cstdio>

#include "digest.h"
#include "x87_digests.h"

using namespace goniogrid::x87::proof;

int main() {
  int differ = 0;
  for (const auto& [op, expected] : kX87Digests) {
    const std::uint64_t got = Digest(op, Soft);
    std::printf("%-16s %016llX %s\n", OpName(op), static_cast<unsigned long long>(got),
                got == expected ? "same as the x87" : "DIFFERS from the x87");
    if (got != expected) ++differ;
  }
  std::printf("%d of %zu operations differ from the x87 (%llu samples each)\n", differ,
              kX87Digests.size(), static_cast<unsigned long long>(kDigestSamples));
  return differ == 0 ? 0 : 1;
}
