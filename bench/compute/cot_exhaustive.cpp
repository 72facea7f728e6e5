// Checks ext::Cot against ext::CotExtended on every float of
// [-kQuickCotMax, kQuickCotMax] (about 2.2e9 arguments: every angle the sweep
// can make), on all cores. Prints the time, the arguments the quick path
// left to the extended one (with the reason; those too close to a halfway
// point one by one) and every argument on which the two differ; exits 1 if
// there is one.
//
// Usage: cot_exhaustive [THREADS] [STRIDE]
// STRIDE > 1 checks every STRIDE-th bit pattern only (a quick look).
// Too long for the test suite, which checks a sample (tests/compute).
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "compute/extended.h"
#include "numbers/exception.h"

namespace {

using goniogrid::ext::CotExtended;
using goniogrid::ext::QuickCot;

struct TCounts {
  std::uint64_t checked = 0;
  std::uint64_t quick = 0;
  std::uint64_t undecided = 0;  // too close to a halfway point between singles
  std::uint64_t outside = 0;    // a cotangent outside the normal single range
  std::uint64_t mismatches = 0;
  double min_quick = INFINITY;  // smallest |cotangent| the quick path gave
  double max_quick = 0;         // largest
};

std::mutex print_mutex;

void Report(const char* what, float a, float quick, const char* extended) {
  const std::lock_guard<std::mutex> lock(print_mutex);
  std::printf("MISMATCH %s a=%a (%.9g) quick=%a extended=%s\n", what, a, a, quick, extended);
}

// The bit patterns [first, last) of non-negative floats, each with both signs.
TCounts Check(std::uint32_t first, std::uint32_t last, std::uint32_t stride) {
  TCounts counts;
  for (std::uint32_t bits = first; bits < last; bits += stride) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float a = std::bit_cast<float>(bits | sign);
      ++counts.checked;
      float quick = 0;
      if (!QuickCot(a, quick)) {
        const double q = std::fabs(1.0 / std::tan(static_cast<double>(a)));
        if (q >= 0x1p-126 && q < 0x1p127) {
          ++counts.undecided;
          const std::lock_guard<std::mutex> lock(print_mutex);
          const float extended = CotExtended(a);
          const float naive = static_cast<float>(1.0 / std::tan(static_cast<double>(a)));
          std::printf("undecided a=%a (%.9g) cot=%a%s\n", a, a, extended,
                      naive == extended ? "" : " (the double rounds otherwise)");
        } else
          ++counts.outside;
        continue;
      }
      ++counts.quick;
      counts.min_quick = std::fmin(counts.min_quick, std::fabs(quick));
      counts.max_quick = std::fmax(counts.max_quick, std::fabs(quick));
      try {
        const float extended = CotExtended(a);
        if (std::bit_cast<std::uint32_t>(extended) != std::bit_cast<std::uint32_t>(quick)) {
          char text[64];
          (void)std::snprintf(text, sizeof text, "%a", extended);
          Report("value", a, quick, text);
          ++counts.mismatches;
        }
      } catch (const goniogrid::Exception&) {
        Report("fault", a, quick, "a fault");
        ++counts.mismatches;
      }
    }
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
  const std::uint32_t stride = argc > 2 ? static_cast<std::uint32_t>(std::atoi(argv[2])) : 1;
  if (threads == 0 || stride == 0) {
    std::fprintf(stderr, "usage: cot_exhaustive [THREADS] [STRIDE]\n");
    return 2;
  }
  const std::uint32_t end = std::bit_cast<std::uint32_t>(goniogrid::ext::kQuickCotMax) + 1;

  // Small pieces handed out in turn, so that the threads finish together
  // (the tiny arguments are much quicker than the others).
  constexpr std::uint32_t kPiece = 1u << 20;
  std::atomic<std::uint32_t> next{0};
  std::vector<TCounts> results(threads);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      TCounts& total = results[t];
      for (;;) {
        const std::uint32_t piece = next.fetch_add(kPiece);
        if (piece >= end) break;
        const std::uint32_t last = end - piece < kPiece ? end : piece + kPiece;
        // The first pattern of the piece on the stride's grid.
        const std::uint32_t first = piece + (stride - piece % stride) % stride;
        const TCounts c = Check(first, last, stride);
        total.checked += c.checked;
        total.quick += c.quick;
        total.undecided += c.undecided;
        total.outside += c.outside;
        total.mismatches += c.mismatches;
        total.min_quick = std::fmin(total.min_quick, c.min_quick);
        total.max_quick = std::fmax(total.max_quick, c.max_quick);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  TCounts all;
  for (const TCounts& c : results) {
    all.checked += c.checked;
    all.quick += c.quick;
    all.undecided += c.undecided;
    all.outside += c.outside;
    all.mismatches += c.mismatches;
    all.min_quick = std::fmin(all.min_quick, c.min_quick);
    all.max_quick = std::fmax(all.max_quick, c.max_quick);
  }
  std::printf("arguments checked:        %" PRIu64 " (every %" PRIu32 "th float of [-%a, %a])\n",
              all.checked, stride, goniogrid::ext::kQuickCotMax, goniogrid::ext::kQuickCotMax);
  std::printf("decided in double:        %" PRIu64 " (|cot| from %a to %a)\n", all.quick,
              all.min_quick, all.max_quick);
  std::printf("extended, undecided:      %" PRIu64 "\n", all.undecided);
  std::printf("extended, outside range:  %" PRIu64 " (zero and tiny arguments)\n", all.outside);
  std::printf("mismatches:               %" PRIu64 "\n", all.mismatches);
  std::printf("time:                     %.1f s on %u threads\n", seconds, threads);
  return all.mismatches == 0 ? 0 : 1;
}
