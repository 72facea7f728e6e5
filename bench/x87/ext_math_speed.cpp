// The time per call of the extended math functions of x87/ext_math.h
// against glibc's long double ones on the x87, on one thread: each over the
// same arguments, drawn from the classes of tests/x87/math_arguments.h
// (quotients of coordinates for atan, atan2 and hypot, angles below 8 and
// values of every class for sin, cos and tan).
//
//   ext_math_speed [CALLS]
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

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t calls = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000u;
  TMathArguments gen(0x5BEEDu);
  std::vector<TSoftExt> quotients, angles, any;
  for (int n = 0; n < 4096; ++n) {
    quotients.push_back(gen.Next(TArg::Quotient));
    // Angles in (-2 pi, 2 pi): a moderate value scaled into the range.
    const TSoftExt m = gen.Next(TArg::Moderate);
    angles.push_back(
        Pack(SignOf(m), static_cast<std::uint16_t>(kBias + gen.Uniform(-8, 2)), m.Significand));
    any.push_back(gen.Next(kArgClasses[static_cast<std::size_t>(n) % kArgClasses.size()]));
  }
  const auto l_atan = [](long double v) { return atanl(v); };
  const auto l_sin = [](long double v) { return sinl(v); };
  const auto l_cos = [](long double v) { return cosl(v); };
  const auto l_tan = [](long double v) { return tanl(v); };
  const auto x_atan = [](Extended v) { return atan(v); };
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
  // atan2 and hypot on pairs of quotients.
  ReportBinary(
      "atan2", quotients, calls, [](long double y, long double x) { return atan2l(y, x); },
      [](Extended y, Extended x) { return atan2(y, x); });
  ReportBinary(
      "hypot", quotients, calls, [](long double x, long double y) { return hypotl(x, y); },
      [](Extended x, Extended y) { return hypot(x, y); });
  return 0;
}
