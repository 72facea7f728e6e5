// The time per call of the extended math functions of x87/ext_math.h
// against glibc's long double ones on the x87, on one thread: each over the
// same arguments, drawn from the classes of tests/x87/math_arguments.h
// (quotients of coordinates for atan, atan2 and hypot, angles below 8 and
// values of every class for sin, cos and tan, values of [-1, 1] for asin
// and acos). Then how often asinl and acosl differ from x87::asin and
// x87::acos (correctly rounded) on DRAWS arguments uniform in [-1, 1], and
// by how many ulp at most.
//
//   ext_math_speed [CALLS [DRAWS]]
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "against_x87.h"
#include "math_arguments.h"
#include "x87/ext_math.h"

using namespace goniogrid::x87;
using namespace goniogrid::x87::proof;

namespace {

template <typename TCall>
double NanosecondsPerCall(const std::vector<TSoftExt>& args, std::uint64_t calls, TCall&& call) {
  volatile long double sink = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t n = 0; n < calls; ++n) sink = call(args[n % args.size()]);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  (void)sink;
  return s * 1e9 / static_cast<double>(calls);
}

void Report(const char* name, const char* what, const std::vector<TSoftExt>& args,
            std::uint64_t calls, long double (*hard)(long double), Extended (*soft)(Extended)) {
  const double h = NanosecondsPerCall(args, calls, [&](TSoftExt a) { return hard(ToNative(a)); });
  const double s = NanosecondsPerCall(
      args, calls, [&](TSoftExt a) { return ToNative(soft(Extended::FromBits(a)).Bits()); });
  std::printf("%-6s %-28s glibc %7.1f ns   x87:: %7.1f ns   (%.1fx)\n", name, what, h, s, s / h);
}

void ReportBinary(const char* name, const std::vector<TSoftExt>& args, std::uint64_t calls,
                  long double (*hard)(long double, long double),
                  Extended (*soft)(Extended, Extended)) {
  // The second operand: another argument, picked by the first's bits.
  const auto other = [&](TSoftExt a) { return args[(a.Significand >> 7) % args.size()]; };
  const double h = NanosecondsPerCall(
      args, calls, [&](TSoftExt a) { return hard(ToNative(a), ToNative(other(a))); });
  const double s = NanosecondsPerCall(args, calls, [&](TSoftExt a) {
    return ToNative(soft(Extended::FromBits(a), Extended::FromBits(other(a))).Bits());
  });
  std::printf("%-6s %-28s glibc %7.1f ns   x87:: %7.1f ns   (%.1fx)\n", name, "pairs of quotients",
              h, s, s / h);
}

// Uniform in [-1, 1]: r 2^-64 for a random r, the bits below its leading
// one filled at random, with a random sign.
TSoftExt UniformUnit(TMathArguments& gen) {
  const std::uint64_t r = gen.Random();
  const bool negative = (gen.Random() & 1u) != 0;
  if (r == 0) return Pack(negative, 0, 0);
  const int shift = std::countl_zero(r);
  const std::uint64_t m = shift == 0 ? r : (r << shift) | (gen.Random() >> (64 - shift));
  return Pack(negative, static_cast<std::uint16_t>(kBias - 1 - shift), m);
}

// The distance in ulp of two finite values of one sign (their encodings
// are ordered as the values).
std::uint64_t UlpsApart(TSoftExt a, TSoftExt b) {
  const auto key = [](TSoftExt v) {
    return (static_cast<std::uint64_t>(ExponentOf(v)) << 63) +
           (ExponentOf(v) == 0 ? v.Significand : v.Significand & ~(std::uint64_t{1} << 63));
  };
  return key(a) > key(b) ? key(a) - key(b) : key(b) - key(a);
}

void CountDifferences(const char* name, std::uint64_t draws, long double (*hard)(long double),
                      Extended (*soft)(Extended)) {
  TMathArguments gen(0xD1FFu);
  std::uint64_t differ = 0, most = 0;
  TSoftExt example{};
  for (std::uint64_t n = 0; n < draws; ++n) {
    const TSoftExt a = UniformUnit(gen);
    volatile long double argument = ToNative(a);
    const TSoftExt h = FromNative(hard(argument));
    const TSoftExt s = soft(Extended::FromBits(a)).Bits();
    if (h == s) continue;
    ++differ;
    const std::uint64_t apart = UlpsApart(h, s);
    if (apart > most) {
      most = apart;
      example = a;
    }
  }
  std::printf("%-6s differs from glibc on %llu of %llu (%.4f%%), at most %llu ulp (at %s)\n", name,
              static_cast<unsigned long long>(differ), static_cast<unsigned long long>(draws),
              100.0 * static_cast<double>(differ) / static_cast<double>(draws),
              static_cast<unsigned long long>(most), Hex(example).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t calls = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000u;
  const std::uint64_t draws = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000u;
  TMathArguments gen(0x5BEEDu);
  std::vector<TSoftExt> quotients, angles, any, unit, near_one;
  for (int n = 0; n < 4096; ++n) {
    quotients.push_back(gen.Next(TArg::Quotient));
    // Angles in (-2 pi, 2 pi): a moderate value scaled into the range.
    const TSoftExt m = gen.Next(TArg::Moderate);
    angles.push_back(
        Pack(SignOf(m), static_cast<std::uint16_t>(kBias + gen.Uniform(-8, 2)), m.Significand));
    any.push_back(gen.Next(kArgClasses[static_cast<std::size_t>(n) % kArgClasses.size()]));
    unit.push_back(UniformUnit(gen));
    // +-(1 - k 2^-64), k up to 2^62.
    near_one.push_back(
        Pack((gen.Random() & 1u) != 0, kBias - 1, 0 - ((gen.Random() >> gen.Uniform(2, 63)) | 1u)));
  }
  const auto l_atan = [](long double v) { return atanl(v); };
  const auto l_sin = [](long double v) { return sinl(v); };
  const auto l_cos = [](long double v) { return cosl(v); };
  const auto l_tan = [](long double v) { return tanl(v); };
  const auto l_asin = [](long double v) { return asinl(v); };
  const auto l_acos = [](long double v) { return acosl(v); };
  const auto x_atan = [](Extended v) { return atan(v); };
  const auto x_asin = [](Extended v) { return asin(v); };
  const auto x_acos = [](Extended v) { return acos(v); };
  const auto x_sin = [](Extended v) { return sin(v); };
  const auto x_cos = [](Extended v) { return cos(v); };
  const auto x_tan = [](Extended v) { return tan(v); };
  Report("atan", "coordinate quotients", quotients, calls, l_atan, x_atan);
  Report("atan", "every class", any, calls, l_atan, x_atan);
  Report("sin", "|x| < 8", angles, calls, l_sin, x_sin);
  Report("cos", "|x| < 8", angles, calls, l_cos, x_cos);
  Report("tan", "|x| < 8", angles, calls, l_tan, x_tan);
  Report("sin", "every class", any, calls, l_sin, x_sin);
  Report("cos", "every class", any, calls, l_cos, x_cos);
  Report("asin", "uniform in [-1, 1]", unit, calls, l_asin, x_asin);
  Report("acos", "uniform in [-1, 1]", unit, calls, l_acos, x_acos);
  Report("asin", "+-(1 - k 2^-64)", near_one, calls, l_asin, x_asin);
  Report("acos", "+-(1 - k 2^-64)", near_one, calls, l_acos, x_acos);
  // atan2 and hypot on pairs of quotients.
  ReportBinary(
      "atan2", quotients, calls, [](long double y, long double x) { return atan2l(y, x); },
      [](Extended y, Extended x) { return atan2(y, x); });
  ReportBinary(
      "hypot", quotients, calls, [](long double x, long double y) { return hypotl(x, y); },
      [](Extended x, Extended y) { return hypot(x, y); });
  CountDifferences("asin", draws, l_asin, x_asin);
  CountDifferences("acos", draws, l_acos, x_acos);
  return 0;
}
