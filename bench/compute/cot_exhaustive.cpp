// Checks ext::Cot against ext::CotExtended on every float of
// [-kQuickCotMax, kQuickCotMax] (about 2.2e9 arguments: every angle the sweep
// can make), on all cores. Prints the time, the arguments the quick path
// left to the extended one (with the reason; those too close to a halfway
// point one by one) and every argument on which the two differ; exits 1 if
// there is one.
//
// With --settled it checks ext::CotSettled (no long double: the quick path,
// the table of compute/cot_table.inc, the tiny rules) against CotExtended on
// the same arguments, faults included: the same single, or the same fault
// type. It also checks the two premises of the table: that this machine's
// double quotient lies within kQuickCotErrorUlps of the extended one (the
// largest distance is printed) and that every argument whose extended
// quotient lies within twice that of a halfway point is in the table.
//
// Usage: cot_exhaustive [--settled] [THREADS] [STRIDE]
// STRIDE > 1 checks every STRIDE-th bit pattern only (a quick look).
// Too long for the test suite, which checks a sample (tests/compute).
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compute/cot_settled.h"
#include "compute/extended.h"
#include "compute/faults.h"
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
  // --settled only:
  std::uint64_t faults = 0;      // arguments on which CotExtended faults
  std::uint64_t table_hits = 0;  // arguments the table settled
  double max_quotient_ulps = 0;  // largest |double - extended quotient|, in double ulps
  std::uint64_t table_gaps = 0;  // near a halfway point and not in the table
};

void Add(TCounts& total, const TCounts& c) {
  total.checked += c.checked;
  total.quick += c.quick;
  total.undecided += c.undecided;
  total.outside += c.outside;
  total.mismatches += c.mismatches;
  total.min_quick = std::fmin(total.min_quick, c.min_quick);
  total.max_quick = std::fmax(total.max_quick, c.max_quick);
  total.faults += c.faults;
  total.table_hits += c.table_hits;
  total.max_quotient_ulps = std::fmax(total.max_quotient_ulps, c.max_quotient_ulps);
  total.table_gaps += c.table_gaps;
}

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

// What a cotangent gave: its single's pattern, or the fault.
struct TOutcome {
  enum class Kind { kValue, kZeroDivide, kOverflow, kInvalidOp, kOtherFault, kNone };
  Kind kind = Kind::kNone;
  std::uint32_t bits = 0;
  bool operator==(const TOutcome&) const = default;
};

template <typename F>
TOutcome Outcome(F&& cot) {
  using Kind = TOutcome::Kind;
  try {
    const std::optional<float> v = cot();
    if (!v) return {Kind::kNone, 0};
    return {Kind::kValue, std::bit_cast<std::uint32_t>(*v)};
  } catch (const goniogrid::EZeroDivide&) {
    return {Kind::kZeroDivide, 0};
  } catch (const goniogrid::EOverflow&) {
    return {Kind::kOverflow, 0};
  } catch (const goniogrid::EInvalidOp&) {
    return {Kind::kInvalidOp, 0};
  } catch (const goniogrid::Exception&) {
    return {Kind::kOtherFault, 0};
  }
}

std::string Text(const TOutcome& o) {
  using Kind = TOutcome::Kind;
  char text[64];
  switch (o.kind) {
    case Kind::kValue:
      (void)std::snprintf(text, sizeof text, "%a", std::bit_cast<float>(o.bits));
      return text;
    case Kind::kZeroDivide:
      return "division by zero";
    case Kind::kOverflow:
      return "overflow";
    case Kind::kInvalidOp:
      return "invalid operation";
    case Kind::kOtherFault:
      return "another fault";
    case Kind::kNone:
      break;
  }
  return "nothing";
}

bool InTable(std::uint32_t magnitude) {
  const auto table = goniogrid::ext::detail::CotTable();
  const auto* found = std::lower_bound(
      table.data(), table.data() + table.size(), magnitude,
      [](const goniogrid::ext::detail::TCotEntry& e, std::uint32_t m) { return e.arg < m; });
  return found != table.data() + table.size() && found->arg == magnitude;
}

// The extended quotient's distance from the nearest halfway point between two
// singles, in units of a double's last place (its 40 dropped bits scaled).
double ExtendedFromHalfway(long double v) {
  int exponent = 0;
  const long double m = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  const std::uint64_t dropped = significand & ((std::uint64_t{1} << 40) - 1);
  const std::uint64_t halfway = std::uint64_t{1} << 39;
  return static_cast<double>(dropped > halfway ? dropped - halfway : halfway - dropped) / 2048.0;
}

TCounts CheckSettled(std::uint32_t first, std::uint32_t last, std::uint32_t stride) {
  using goniogrid::ext::CotSettled;
  using Kind = TOutcome::Kind;
  constexpr double kTableMargin = 2.0 * goniogrid::ext::detail::kQuickCotErrorUlps;
  TCounts counts;
  for (std::uint32_t bits = first; bits < last; bits += stride) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float a = std::bit_cast<float>(bits | sign);
      ++counts.checked;
      const TOutcome settled = Outcome([a] { return CotSettled(a); });
      const TOutcome extended = Outcome([a] { return std::optional<float>(CotExtended(a)); });
      float quick = 0;
      if (QuickCot(a, quick))
        ++counts.quick;
      else if (settled.kind == Kind::kValue && bits > goniogrid::ext::kCotTinyMaxBits)
        ++counts.table_hits;
      else
        ++counts.outside;
      if (extended.kind != Kind::kValue) ++counts.faults;
      if (!(settled == extended)) {
        ++counts.mismatches;
        const std::lock_guard<std::mutex> lock(print_mutex);
        std::printf("MISMATCH a=%a (0x%08x) settled=%s extended=%s\n", a, bits | sign,
                    Text(settled).c_str(), Text(extended).c_str());
      }
      // The premises of the table, where the cotangent is a normal single
      // below 2^127.
      const double q = 1.0 / std::tan(static_cast<double>(a));
      if (!(std::fabs(q) >= 0x1p-126 && std::fabs(q) < 0x1p127)) continue;
      const long double e = 1.0L / std::tan(static_cast<long double>(a));
      const double ulp = std::ldexp(1.0, std::ilogb(q) - 52);
      counts.max_quotient_ulps =
          std::fmax(counts.max_quotient_ulps,
                    static_cast<double>(std::fabs(static_cast<long double>(q) - e) / ulp));
      if (ExtendedFromHalfway(e) <= kTableMargin && !InTable(bits)) {
        ++counts.table_gaps;
        const std::lock_guard<std::mutex> lock(print_mutex);
        std::printf("TABLE GAP a=%a (0x%08x): %.3f ulp from a halfway point\n", a, bits | sign,
                    ExtendedFromHalfway(e));
      }
    }
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  const bool settled = argc > 1 && std::string(argv[1]) == "--settled";
  if (settled) {
    --argc;
    ++argv;
  }
  const unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
  const std::uint32_t stride = argc > 2 ? static_cast<std::uint32_t>(std::atoi(argv[2])) : 1;
  if (threads == 0 || stride == 0) {
    std::fprintf(stderr, "usage: cot_exhaustive [--settled] [THREADS] [STRIDE]\n");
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
        Add(total, settled ? CheckSettled(first, last, stride) : Check(first, last, stride));
      }
    });
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  TCounts all;
  for (const TCounts& c : results) Add(all, c);
  if (settled) {
    std::printf("arguments checked:        %" PRIu64 " (every %" PRIu32 "th float of [-%a, %a])\n",
                all.checked, stride, goniogrid::ext::kQuickCotMax, goniogrid::ext::kQuickCotMax);
    std::printf("settled by QuickCot:      %" PRIu64 "\n", all.quick);
    std::printf("settled by the table:     %" PRIu64 "\n", all.table_hits);
    std::printf("zero and tiny (rules):    %" PRIu64 " (%" PRIu64 " faults)\n", all.outside,
                all.faults);
    std::printf("double vs extended:       %.3f ulp at most (QuickCot assumes %d)\n",
                all.max_quotient_ulps,
                static_cast<int>(goniogrid::ext::detail::kQuickCotErrorUlps));
    std::printf("table gaps:               %" PRIu64 "\n", all.table_gaps);
    std::printf("mismatches:               %" PRIu64 "\n", all.mismatches);
    std::printf("time:                     %.1f s on %u threads\n", seconds, threads);
    const bool premise =
        all.max_quotient_ulps <= static_cast<double>(goniogrid::ext::detail::kQuickCotErrorUlps);
    return all.mismatches == 0 && all.table_gaps == 0 && premise ? 0 : 1;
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
