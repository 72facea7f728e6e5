// Writes compute/cot_table.inc: the arguments of [-kQuickCotMax,
// kQuickCotMax] (every angle the sweep can make) on which the cotangent in
// double cannot settle the single, with the single the x87 gives for each.
// ext::CotSettled looks them up there, so that a processor without the x87
// gives the x87's singles.
//
// It lives here, beside cot_exhaustive, and not in compute/: it needs the x87
// (long double as the 80-bit type and its tanl are the reference), it walks
// every float of the range on all cores (about 2.2e9 arguments) and it is run
// by hand, once, when QuickCot or the reference changes; the table it writes
// is checked in. cot_exhaustive --settled then proves the table and the rules
// beside it on every argument.
//
// An argument goes into the table when its cotangent is a normal single
// below 2^127 and either
//  - QuickCot leaves it undecided on this machine (its double quotient lies
//    within kQuickCotErrorUlps of the halfway point between two singles), or
//  - the extended quotient 1/tanl(a) lies within 2 * kQuickCotErrorUlps
//    units of the double quotient's last place of a halfway point.
// The second set holds every argument that another libm's tan could leave
// undecided: QuickCot's premise is that any double quotient lies within
// kQuickCotErrorUlps of the extended one, so one within that distance of a
// halfway point has the extended quotient within twice that distance. The
// table does not depend on this machine's tan, only on the x87's.
//
// Only arguments whose double quotient here lies within 4 * kQuickCotErrorUlps
// of a halfway point have their extended quotient worked out (tanl costs ten
// times tan): by the same premise, applied to this machine's tan, that holds
// every member of the second set; cot_exhaustive --settled checks the premise
// on every argument.
//
// The cotangent is odd on the x87 as in the table: only the positive
// arguments are written, and the program stops with an error if an entry's
// negative argument is not in the table with the negative single.
//
// It also checks that the arguments QuickCot leaves with a cotangent outside
// the normal single range are exactly the zero and tiny ones, |a| <= 2^-127,
// which CotSettled settles by rule, and stops with an error otherwise.
//
// Usage: gen_cot_table OUTPUT [THREADS]
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "compute/extended.h"

namespace {

using goniogrid::ext::CotExtended;
using goniogrid::ext::kQuickCotMax;
using goniogrid::ext::QuickCot;
namespace detail = goniogrid::ext::detail;

// The largest tiny argument's bit pattern: 2^-127, whose reciprocal is the
// first past the range QuickCot settles.
constexpr std::uint32_t kTinyMaxBits = 0x00400000;

// Distance of the double q's dropped bits from the halfway pattern, in units
// of q's last place.
std::uint64_t DoubleFromHalfway(double q) {
  const std::uint64_t dropped = std::bit_cast<std::uint64_t>(q) & detail::kDroppedMask;
  return dropped > detail::kHalfway ? dropped - detail::kHalfway : detail::kHalfway - dropped;
}

// The same for an extended value, in units of a double's last place scaled
// by 2^11 (the 64-bit significand's 40 dropped bits).
std::uint64_t ExtendedFromHalfway(long double v) {
  int exponent = 0;
  const long double m = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  const std::uint64_t dropped = significand & ((std::uint64_t{1} << 40) - 1);
  const std::uint64_t halfway = std::uint64_t{1} << 39;
  return dropped > halfway ? dropped - halfway : halfway - dropped;
}

struct TEntry {
  std::uint32_t arg;
  std::uint32_t cot;
  bool undecided_here;
  double ulps_from_halfway;  // the extended quotient's distance, in double ulps
};

struct TPart {
  std::vector<TEntry> entries;
  std::uint64_t checked = 0;
  std::uint64_t candidates = 0;  // extended quotient worked out
  std::uint64_t tiny = 0;
  std::vector<std::uint32_t> stray;  // left outside the normal range, not tiny
};

void Walk(std::uint32_t first, std::uint32_t last, TPart& part) {
  for (std::uint32_t bits = first; bits < last; ++bits) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float a = std::bit_cast<float>(bits | sign);
      ++part.checked;
      float quick = 0;
      const bool decided = QuickCot(a, quick);
      const double q = 1.0 / std::tan(static_cast<double>(a));
      const double aq = std::fabs(q);
      const bool normal = aq >= 0x1p-126 && aq < 0x1p127;
      if (bits <= kTinyMaxBits) {
        ++part.tiny;
        if (decided || normal) part.stray.push_back(bits | sign);
        continue;
      }
      if (!normal) {
        part.stray.push_back(bits | sign);
        continue;
      }
      if (decided && DoubleFromHalfway(q) > 4 * detail::kQuickCotErrorUlps) continue;
      ++part.candidates;
      const long double e = 1.0L / std::tan(static_cast<long double>(a));
      const std::uint64_t from = ExtendedFromHalfway(e);
      if (!decided || from <= (2 * detail::kQuickCotErrorUlps << 11)) {
        const float cot = CotExtended(a);  // a normal single: no fault
        part.entries.push_back({bits | sign, std::bit_cast<std::uint32_t>(cot), !decided,
                                static_cast<double>(from) / 2048.0});
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: gen_cot_table OUTPUT [THREADS]\n");
    return 2;
  }
  const unsigned threads =
      argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::thread::hardware_concurrency();
  if (threads == 0) {
    std::fprintf(stderr, "gen_cot_table: no threads\n");
    return 2;
  }
  const std::uint32_t end = std::bit_cast<std::uint32_t>(kQuickCotMax) + 1;
  constexpr std::uint32_t kPiece = 1u << 20;
  std::atomic<std::uint32_t> next{0};
  std::vector<TPart> parts(threads);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (;;) {
        const std::uint32_t piece = next.fetch_add(kPiece);
        if (piece >= end) break;
        Walk(piece, end - piece < kPiece ? end : piece + kPiece, parts[t]);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  TPart all;
  for (TPart& p : parts) {
    all.entries.insert(all.entries.end(), p.entries.begin(), p.entries.end());
    all.stray.insert(all.stray.end(), p.stray.begin(), p.stray.end());
    all.checked += p.checked;
    all.candidates += p.candidates;
    all.tiny += p.tiny;
  }
  std::sort(all.entries.begin(), all.entries.end(),
            [](const TEntry& x, const TEntry& y) { return x.arg < y.arg; });
  // The negative arguments sort after the positive ones, in the same order.
  const std::size_t half = all.entries.size() / 2;
  bool odd = all.entries.size() % 2 == 0;
  for (std::size_t i = 0; odd && i < half; ++i) {
    const TEntry& p = all.entries[i];
    const TEntry& n = all.entries[half + i];
    odd = p.arg < 0x80000000u && n.arg == (p.arg | 0x80000000u) && n.cot == (p.cot ^ 0x80000000u);
  }
  if (!odd) {
    std::fprintf(stderr, "gen_cot_table: the table is not odd\n");
    return 1;
  }
  all.entries.resize(half);
  const auto undecided = std::count_if(all.entries.begin(), all.entries.end(),
                                       [](const TEntry& e) { return e.undecided_here; });
  std::printf("arguments walked:     %" PRIu64 "\n", all.checked);
  std::printf("tiny or zero:         %" PRIu64 "\n", all.tiny);
  std::printf("extended worked out:  %" PRIu64 "\n", all.candidates);
  std::printf("table entries:        %zu positive (%td undecided by QuickCot here)\n",
              all.entries.size(), undecided);
  std::printf("time:                 %.1f s on %u threads\n", seconds, threads);
  if (!all.stray.empty()) {
    for (const std::uint32_t bits : all.stray)
      std::fprintf(stderr, "not settled by the rules: %a (0x%08" PRIx32 ")\n",
                   std::bit_cast<float>(bits), bits);
    return 1;
  }

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Generated by bench/compute/gen_cot_table on the x87 (glibc's tanl); do not "
               "edit.\n"
               "// {argument, CotExtended(argument)} as float bit patterns, sorted by the\n"
               "// argument: the %zu arguments of (0, kQuickCotMax] whose extended quotient\n"
               "// lies within %d double ulps of a halfway point between two singles, or\n"
               "// that QuickCot left undecided (%td, marked \"here\"); the distance follows\n"
               "// the singles. The negative arguments give the negative singles.\n",
               all.entries.size(), static_cast<int>(2 * detail::kQuickCotErrorUlps), undecided);
  for (const TEntry& e : all.entries) {
    std::fprintf(out, "{0x%08" PRIx32 "u, 0x%08" PRIx32 "u},  // %a -> %a, %.3f ulp%s\n", e.arg,
                 e.cot, std::bit_cast<float>(e.arg), std::bit_cast<float>(e.cot),
                 e.ulps_from_halfway, e.undecided_here ? ", here" : "");
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
