// How often glibc's atanl (the x87's fpatan) differs from the correctly
// rounded atan of the software extended type, and whether it shows where
// the grid looks: N arguments drawn by class (tests/x87/math_arguments.h:
// random bit patterns, tiny, huge, integers, near 1, near i/64 and k pi/4,
// and quotients dy/dx of coordinates up to 1e7 m), each counted when
//   (a) atanl(q) and x87::atan(q) differ as extended values,
//   (b) (float)(atan * 57.29...L) differs (the product the x87's),
//   (c) llrintl(atan * 57.29...L) differs.
// Prints the counts per class and in all, a few arguments of (a) with
// MPFR's correctly rounded value, and the time.
//
//   atan_compare [N [THREADS]]
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "against_x87.h"
#include "math_arguments.h"
#include "mpfr_extended.h"
#include "x87/ext_math.h"

using namespace goniogrid::x87;
using namespace goniogrid::x87::proof;

namespace {

constexpr long double kDegPerRad = 57.295779513082320877L;
constexpr int kClasses = static_cast<int>(kArgClasses.size());

struct TCounts {
  std::uint64_t drawn[kClasses] = {};
  std::uint64_t value[kClasses] = {};
  std::uint64_t as_float[kClasses] = {};
  std::uint64_t as_integer[kClasses] = {};
  std::vector<TSoftExt> examples;
};

void Run(std::uint64_t count, std::uint64_t seed, TCounts& out) {
  TMathArguments gen(seed);
  for (std::uint64_t n = 0; n < count; ++n) {
    const int c = static_cast<int>(n % kClasses);
    const TSoftExt q = gen.Next(kArgClasses[static_cast<std::size_t>(c)]);
    volatile long double argument = ToNative(q);
    const long double hard = atanl(argument);
    const long double soft = ToNative(atan(Extended::FromBits(q)).Bits());
    ++out.drawn[c];
    if (FromNative(hard) == FromNative(soft)) continue;
    ++out.value[c];
    if (out.examples.size() < 6) out.examples.push_back(q);
    volatile long double hard_degrees = hard * kDegPerRad, soft_degrees = soft * kDegPerRad;
    if (static_cast<float>(hard_degrees) != static_cast<float>(soft_degrees)) ++out.as_float[c];
    if (llrintl(hard_degrees) != llrintl(soft_degrees)) ++out.as_integer[c];
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000u;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 2;
  if (count == 0 || threads < 1) {
    std::fprintf(stderr, "usage: atan_compare [N [THREADS]]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<TCounts> counts(static_cast<std::size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    const std::uint64_t share =
        count / threads + (static_cast<std::uint64_t>(t) < count % threads ? 1 : 0);
    workers.emplace_back(Run, share, 0xA7A70000u + static_cast<std::uint64_t>(t),
                         std::ref(counts[t]));
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  TCounts all;
  for (const TCounts& c : counts) {
    for (int k = 0; k < kClasses; ++k) {
      all.drawn[k] += c.drawn[k];
      all.value[k] += c.value[k];
      all.as_float[k] += c.as_float[k];
      all.as_integer[k] += c.as_integer[k];
    }
    all.examples.insert(all.examples.end(), c.examples.begin(), c.examples.end());
  }
  std::printf("%-12s %14s %14s %14s %14s\n", "class", "drawn", "(a) extended", "(b) float deg",
              "(c) llrint deg");
  std::uint64_t total[4] = {};
  for (int k = 0; k < kClasses; ++k) {
    std::printf("%-12s %14llu %14llu %14llu %14llu\n",
                ArgName(kArgClasses[static_cast<std::size_t>(k)]),
                static_cast<unsigned long long>(all.drawn[k]),
                static_cast<unsigned long long>(all.value[k]),
                static_cast<unsigned long long>(all.as_float[k]),
                static_cast<unsigned long long>(all.as_integer[k]));
    total[0] += all.drawn[k];
    total[1] += all.value[k];
    total[2] += all.as_float[k];
    total[3] += all.as_integer[k];
  }
  std::printf("%-12s %14llu %14llu %14llu %14llu\n", "all",
              static_cast<unsigned long long>(total[0]), static_cast<unsigned long long>(total[1]),
              static_cast<unsigned long long>(total[2]), static_cast<unsigned long long>(total[3]));
  std::printf("examples of (a): argument, atanl, x87::atan, MPFR\n");
  for (const TSoftExt q : all.examples) {
    volatile long double argument = ToNative(q);
    std::printf("  %s (%.21Lg)  %s  %s  %s\n", Hex(q).c_str(), static_cast<long double>(argument),
                Hex(FromNative(atanl(argument))).c_str(),
                Hex(atan(Extended::FromBits(q)).Bits()).c_str(),
                Hex(Reference(mpfr_atan, q)).c_str());
  }
  std::printf("%llu arguments on %d threads in %.1f s\n", static_cast<unsigned long long>(count),
              threads, seconds);
  return 0;
}
