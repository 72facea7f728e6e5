// The arctangents of the grid on the boards it is built from: for every
// board, the arguments of the nine directions of PrepareGrid (the base
// direction Tab and the eight from the base points to the corners) and of
// the angle step dT of SweepSteps, each divided as the grid divides it, and
// on each glibc's atanl (the x87 build's atan) against x87::atan (correctly
// rounded, the software build's), counted when they differ
//   - as extended values (the ten bytes),
//   - as float degrees: Single(atan * kDegPerRad), the product the x87's,
//   - for dT, as whole degrees: Round(atan * kDegPerRad) (before the
//     fallback of 0 to 1).
//
// The boards: the fields of every golden case (the first line that is not a
// comment) and of every board of tests/golden/boards.txt, then N random
// boards drawn as .ci/compare-cli draws them (its ranges and texts, a fixed
// seed, a sequence of its own). Each board is read as the build road reads
// it: the eight coordinates through StrToFloat into the float TGridParams,
// the scale after PrepareGrid. An argument counts only where the grid
// reaches its arctangent: a field that does not read gives none, a division
// by zero ends the directions where PrepareGrid ends them, and dT counts
// only when PrepareGrid and SweepSteps complete.
//
// The steps here are checked against the grid's own, with the build's
// atan: ext::Direction on each pair of differences, PrepareGrid's Tab, Tmin,
// Tmax, Umin and Umax, SweepSteps' dT; a mismatch stops the program (exit 2).
//
// Prints the counts (golden, random, all), up to 20 boards with a
// difference (those at float or integer level first) with each differing
// argument and both arctangents in hex, and the time. Exits 1 when a float
// or integer level difference is found.
//
// Usage: atan_boards [N [SEED [GOLDEN_DIR]]]   (N = 100000, SEED = 1)
// Runs on one core. Only where long double is the x87 type.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compute/extended.h"
#include "compute/grid.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "road/fields.h"
#include "x87/ext_math.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "atan_boards needs long double to be the x87 extended type");

namespace {

namespace gg = goniogrid;
namespace ext = goniogrid::ext;
using ext::Ext;
using gg::road::TField;
using gg::road::TFieldTexts;
using gg::x87::TSoftExt;

// --- The three representations of one extended value ---------------------

TSoftExt BitsOfNative(long double v) {
  const auto bytes = std::bit_cast<ext::detail::TBytes>(v);
  return TSoftExt{bytes.Significand, bytes.SignExponent};
}
long double NativeOf(TSoftExt b) {
  return std::bit_cast<long double>(ext::detail::TBytes{b.Significand, b.SignExponent, {}});
}
Ext ExtOf(TSoftExt b) {
  return ext::FromBits(b.SignExponent, b.Significand);
}

std::string Hex(TSoftExt v) {
  char text[32];
  (void)std::snprintf(text, sizeof text, "%04X:%016llX", v.SignExponent,
                      static_cast<unsigned long long>(v.Significand));
  return text;
}
std::string Hex(float f) {
  char text[48];
  (void)std::snprintf(text, sizeof text, "%08X (%.9g)", std::bit_cast<std::uint32_t>(f),
                      static_cast<double>(f));
  return text;
}

// --- The boards -------------------------------------------------------------

struct TBoard {
  std::string Name;
  std::vector<std::string> Texts;  // the nine fields, Edit1 .. Edit9
  bool Golden = false;
};

std::vector<std::string> Words(const std::string& line, char separator) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (const char ch : line) {
    const bool space = separator == ' ' ? (ch == ' ' || ch == '\t' || ch == '\r') : ch == separator;
    if (space) {
      if (in_word || separator != ' ') words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += ch;
      in_word = true;
    }
  }
  if (in_word || (separator != ' ' && !line.empty())) words.push_back(word);
  return words;
}

// The fields of every golden case and of every board of boards.txt, as
// .ci/compare-cli takes them. False when the folder holds neither.
bool GoldenBoards(const std::filesystem::path& folder, std::vector<TBoard>& boards) {
  std::vector<std::filesystem::path> cases;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "cases", error))
    if (entry.is_regular_file()) cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  for (const auto& path : cases) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line.starts_with("#")) {
    }
    const std::vector<std::string> words = Words(line, ' ');
    if (words.size() == gg::road::kFieldCount)
      boards.push_back({path.filename().string(), words, true});
  }
  std::ifstream listed(folder / "boards.txt");
  std::string line;
  while (std::getline(listed, line)) {
    if (line.starts_with("#")) continue;
    const std::vector<std::string> columns = Words(line, '\t');
    if (columns.size() < 2) continue;
    const std::vector<std::string> words = Words(columns[1], ' ');
    if (words.size() == gg::road::kFieldCount) boards.push_back({columns[0], words, true});
  }
  return !boards.empty();
}

// A board as .ci/compare-cli's random_board draws it: 1 m to 20 km with the
// base in any direction from it, at a scale with or without fraction; now
// and then a bad or extreme text.
class TRandomBoards {
 public:
  explicit TRandomBoards(std::uint64_t seed) : rng_(seed) {}

  std::vector<std::string> Next() {
    constexpr double kTwoPi = 6.283185307179586;
    const double xs = Uniform(-1e7, 1e7);
    const double ys = Uniform(-1e7, 1e7);
    const double w = std::pow(10.0, Uniform(0, 4.3));
    const double h = std::pow(10.0, Uniform(0, 4.3));
    const double cx = xs + h / 2, cy = ys + w / 2;
    const double d = std::fmax(w, h) * Uniform(0.6, 4);
    const double ang = Uniform(0, kTwoPi);
    const double px = cx + d * std::cos(ang), py = cy + d * std::sin(ang);
    const double base = std::fmax(w, h) * Uniform(0.05, 1.5);
    const double bang = Uniform(0, kTwoPi);
    const double xa = px + base / 2 * std::cos(bang), ya = py + base / 2 * std::sin(bang);
    const double xb = px - base / 2 * std::cos(bang), yb = py - base / 2 * std::sin(bang);
    static const char* const kScales[] = {"1000",    "2000",       "5000",    "10000", "25000",
                                          "25000.1", "9876.54321", "12500.5", "500"};
    const std::size_t pick = Below(std::size(kScales) + 1);
    const std::string scale =
        pick < std::size(kScales) ? kScales[pick] : std::to_string(200 + Below(50000 - 200 + 1));
    static const int kDigits[] = {0, 0, 1, 3};
    const int digits = kDigits[Below(4)];
    std::vector<std::string> texts;
    for (const double v : {xs, xs + h, ys, ys + w, xa, ya, xb, yb}) {
      char text[64];
      (void)std::snprintf(text, sizeof text, "%.*f", digits, v);
      texts.emplace_back(text);
    }
    texts.push_back(scale);
    if (Uniform(0, 1) < 0.05) {
      static const char* const kOdd[] = {"abc", "1e39", "", "1,5", " 7 ", "-0", "0"};
      const std::size_t field = Below(gg::road::kFieldCount);
      texts[field] = kOdd[Below(std::size(kOdd))];
    }
    return texts;
  }

 private:
  // As Python's random(): 53 random bits.
  double Uniform(double a, double b) {
    return a + (b - a) * (static_cast<double>(rng_() >> 11) * 0x1p-53);
  }
  std::uint64_t Below(std::uint64_t n) { return rng_() % n; }

  std::mt19937_64 rng_;
};

// --- One argument, both arctangents -----------------------------------------

enum TLevel { kExtended, kFloat, kInteger, kLevels };

struct TCounts {
  std::uint64_t boards = 0;
  std::uint64_t read = 0;        // boards whose eight coordinates read
  std::uint64_t directions = 0;  // arguments of Direction
  std::uint64_t steps = 0;       // arguments of dT
  std::uint64_t differ[kLevels] = {};
  std::uint64_t step_extended = 0;  // of differ[kExtended], those of dT
};

struct TDifference {
  const char* what;  // Tab, Tasw, .., dT
  TSoftExt argument, hard, soft;
  float hard_single, soft_single;
  float hard_round, soft_round;  // dT only
  bool step;
};

struct TFinding {
  std::string name;
  std::vector<std::string> texts;
  std::vector<TDifference> differences;
  bool severe = false;  // a float or integer level difference
};

const long double kDegPerRadNative = NativeOf(ext::BitsOf(ext::kDegPerRad));

[[noreturn]] void ReplicaFails(const TBoard& board, const char* what) {
  std::fprintf(stderr, "atan_boards: %s of board %s: the steps here are not the grid's\n", what,
               board.Name.c_str());
  std::exit(2);
}

class TChecker {
 public:
  TCounts golden, random;
  std::vector<TFinding> severe, mild;  // up to kListed each

  static constexpr std::size_t kListed = 20;

  void Board(const TBoard& board) {
    TCounts& counts = board.Golden ? golden : random;
    ++counts.boards;
    TFieldTexts texts;
    for (std::size_t i = 0; i < gg::road::kFieldCount; ++i)
      texts[static_cast<TField>(i)] = gg::Utf8ToUtf16(board.Texts[i]);

    // The road's order: Xn, Xs, Yw, Ye, Xa, Ya, Xb, Yb, each a single.
    gg::TGridParams p;
    try {
      p.Xn = ReadCoordinate(texts[TField::Xn]);
      p.Xs = ReadCoordinate(texts[TField::Xs]);
      p.Yw = ReadCoordinate(texts[TField::Yw]);
      p.Ye = ReadCoordinate(texts[TField::Ye]);
      p.Xa = ReadCoordinate(texts[TField::Xa]);
      p.Ya = ReadCoordinate(texts[TField::Ya]);
      p.Xb = ReadCoordinate(texts[TField::Xb]);
      p.Yb = ReadCoordinate(texts[TField::Yb]);
    } catch (const gg::Exception&) {
      return;
    }
    ++counts.read;
    finding_ = TFinding{board.Name, board.Texts, {}, false};

    // PrepareGrid's nine directions in its order, Ext differences of floats.
    const Ext Xn = p.Xn, Xs = p.Xs, Yw = p.Yw, Ye = p.Ye;
    const Ext Xa = p.Xa, Ya = p.Ya, Xb = p.Xb, Yb = p.Yb;
    const struct {
      const char* what;
      Ext dy, dx;
    } directions[] = {
        {"Tab", Yb - Ya, Xb - Xa},  {"Tasw", Ya - Yw, Xa - Xs}, {"Tanw", Ya - Yw, Xa - Xn},
        {"Tane", Ya - Ye, Xa - Xn}, {"Tase", Ya - Ye, Xa - Xs}, {"Tbsw", Yb - Yw, Xb - Xs},
        {"Tbnw", Yb - Yw, Xb - Xn}, {"Tbne", Yb - Ye, Xb - Xn}, {"Tbse", Yb - Ye, Xb - Xs},
    };
    float build[std::size(directions)];  // the singles with the build's atan
    bool prepared = true;
    for (std::size_t i = 0; i < std::size(directions); ++i) {
      const auto& d = directions[i];
      Ext q;
      try {
        q = ext::Div(d.dy, d.dx);
      } catch (const gg::Exception&) {
        prepared = false;  // PrepareGrid stops here
        break;
      }
      ++counts.directions;
      build[i] = Compare(counts, d.what, q, false).build_single;
      if (build[i] != ext::Direction(d.dy, d.dx)) ReplicaFails(board, d.what);
    }

    if (prepared) Step(board, counts, texts, p, build);
    if (!finding_.differences.empty()) {
      std::vector<TFinding>& list = finding_.severe ? severe : mild;
      if (list.size() < kListed) list.push_back(std::move(finding_));
    }
  }

 private:
  // What the build's own atan gives, for the check against the grid.
  struct TOutcome {
    float build_single;
    float build_round;
  };

  // As the road reads a coordinate field: a value beyond the single range
  // overflows at the store.
  static float ReadCoordinate(const std::u16string& text) {
    return ext::Single(gg::StrToFloat(text));
  }

  // The angle step, when the grid reaches it: PrepareGrid completes, the
  // scale reads and is not negative, SweepSteps completes (its faults all
  // come before the arctangent: dU, then dT's product and quotient).
  // directions: the build's singles of Tab, Tasw .. Tase, Tbsw .. Tbse,
  // checked against what PrepareGrid makes of them (Tab; Tmin and Tmax from
  // the left point's four; Umin and Umax each the angle at one corner).
  void Step(const TBoard& board, TCounts& counts, const TFieldTexts& texts,
            const gg::TGridParams& p, const float (&directions)[9]) {
    gg::TGridGeometry g;
    gg::TSweepSteps steps;
    Ext scale;
    try {
      g = gg::PrepareGrid(p);
    } catch (const gg::Exception&) {
      return;
    }
    float t_min = directions[1], t_max = directions[1];
    for (int k = 2; k <= 4; ++k) {
      t_min = t_min < directions[k] ? t_min : directions[k];
      t_max = t_max > directions[k] ? t_max : directions[k];
    }
    bool u_min = false, u_max = false;
    for (int k = 1; k <= 4; ++k) {
      const Ext d = Ext{directions[k]} - Ext{directions[k + 4]};
      const float angle = ext::Round(d < 0 ? -d : d);
      u_min = u_min || angle == g.Umin;
      u_max = u_max || angle == g.Umax;
    }
    if (directions[0] != g.Tab || t_min != g.Tmin || t_max != g.Tmax || !u_min || !u_max)
      ReplicaFails(board, "PrepareGrid");
    try {
      scale = gg::StrToFloat(texts[TField::Scale]);
      if (scale < 0) return;
      steps = gg::SweepSteps(g, scale);
    } catch (const gg::Exception&) {
      return;
    }
    const Ext q = ext::Div(ext::Mul(Ext{steps.c}, 2), g.Diag);
    ++counts.steps;
    const TOutcome o = Compare(counts, "dT", q, true);
    const float dT = o.build_round == 0 ? 1 : o.build_round;
    if (dT != steps.dT) ReplicaFails(board, "dT");
  }

  TOutcome Compare(TCounts& counts, const char* what, Ext q, bool step) {
    const TSoftExt argument = ext::BitsOf(q);
    volatile long double native_argument = NativeOf(argument);
    const long double hard = atanl(native_argument);
    const TSoftExt soft_bits = gg::x87::atan(gg::x87::Extended::FromBits(argument)).Bits();
    const long double soft = NativeOf(soft_bits);
    // The products in long double: the x87's multiplication.
    const Ext hard_degrees = ExtOf(BitsOfNative(hard * kDegPerRadNative));
    const Ext soft_degrees = ExtOf(BitsOfNative(soft * kDegPerRadNative));
    const float hard_single = ext::Single(hard_degrees);
    const float soft_single = ext::Single(soft_degrees);
    const float hard_round = step ? ext::Round(hard_degrees) : 0;
    const float soft_round = step ? ext::Round(soft_degrees) : 0;

    const bool differ[kLevels] = {
        BitsOfNative(hard) != soft_bits,
        std::bit_cast<std::uint32_t>(hard_single) != std::bit_cast<std::uint32_t>(soft_single),
        hard_round != soft_round,
    };
    for (int level = 0; level < kLevels; ++level) counts.differ[level] += differ[level] ? 1 : 0;
    if (step && differ[kExtended]) ++counts.step_extended;
    if (differ[kExtended] || differ[kFloat] || differ[kInteger]) {
      finding_.differences.push_back({what, argument, BitsOfNative(hard), soft_bits, hard_single,
                                      soft_single, hard_round, soft_round, step});
      if (differ[kFloat] || differ[kInteger]) finding_.severe = true;
    }
#if GONIOGRID_SOFT_EXTENDED
    return {soft_single, soft_round};
#else
    return {hard_single, hard_round};
#endif
  }

  TFinding finding_;
};

void PrintCounts(const char* row, const TCounts& c) {
  const auto u = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
  std::printf("%-7s %9llu %9llu %10llu %9llu %9llu %9llu %9llu %9llu\n", row, u(c.boards),
              u(c.read), u(c.directions), u(c.steps), u(c.differ[kExtended]), u(c.step_extended),
              u(c.differ[kFloat]), u(c.differ[kInteger]));
}

void PrintFinding(const TFinding& f) {
  std::printf("%s:", f.name.c_str());
  for (const std::string& t : f.texts) std::printf(" \"%s\"", t.c_str());
  std::printf("\n");
  for (const TDifference& d : f.differences) {
    std::printf("  %-4s q=%s (%.21Lg)  atanl=%s  x87::atan=%s\n", d.what, Hex(d.argument).c_str(),
                NativeOf(d.argument), Hex(d.hard).c_str(), Hex(d.soft).c_str());
    if (std::bit_cast<std::uint32_t>(d.hard_single) != std::bit_cast<std::uint32_t>(d.soft_single))
      std::printf("       FLOAT   atanl %s  x87::atan %s\n", Hex(d.hard_single).c_str(),
                  Hex(d.soft_single).c_str());
    if (d.step && d.hard_round != d.soft_round)
      std::printf("       INTEGER atanl %g  x87::atan %g\n", static_cast<double>(d.hard_round),
                  static_cast<double>(d.soft_round));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000u;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1u;
  const std::filesystem::path folder = argc > 3 ? argv[3] : GOLDEN_DIR;
  if (argc > 4) {
    std::fprintf(stderr, "usage: atan_boards [N [SEED [GOLDEN_DIR]]]\n");
    return 2;
  }
  // As goniogrid-cli reads its fields.
  gg::FormatSettings.DecimalSeparator = u'.';

  const auto start = std::chrono::steady_clock::now();
  std::vector<TBoard> golden;
  if (!GoldenBoards(folder, golden)) {
    std::fprintf(stderr, "atan_boards: no golden boards in %s\n", folder.string().c_str());
    return 2;
  }
  TChecker checker;
  for (const TBoard& board : golden) checker.Board(board);
  TRandomBoards draw(seed);
  TBoard board;
  for (std::uint64_t k = 0; k < n; ++k) {
    board.Name = "random " + std::to_string(k);
    board.Texts = draw.Next();
    checker.Board(board);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  TCounts all = checker.golden;
  const TCounts& r = checker.random;
  all.boards += r.boards;
  all.read += r.read;
  all.directions += r.directions;
  all.steps += r.steps;
  for (int level = 0; level < kLevels; ++level) all.differ[level] += r.differ[level];
  all.step_extended += r.step_extended;

  std::printf("atanl against x87::atan on the grid's arguments (seed %llu)\n",
              static_cast<unsigned long long>(seed));
  std::printf("%-7s %9s %9s %10s %9s %9s %9s %9s %9s\n", "boards", "tried", "read", "directions",
              "dT", "extended", "(of dT)", "float", "integer");
  PrintCounts("golden", checker.golden);
  PrintCounts("random", checker.random);
  PrintCounts("all", all);
  const std::uint64_t quotients = all.directions + all.steps;
  std::printf(
      "%llu quotients tried, %llu differ as extended values (%.3f %%), %llu as float "
      "degrees, %llu as whole degrees\n",
      static_cast<unsigned long long>(quotients),
      static_cast<unsigned long long>(all.differ[kExtended]),
      quotients
          ? 100.0 * static_cast<double>(all.differ[kExtended]) / static_cast<double>(quotients)
          : 0.0,
      static_cast<unsigned long long>(all.differ[kFloat]),
      static_cast<unsigned long long>(all.differ[kInteger]));

  std::vector<const TFinding*> listed;
  for (const TFinding& f : checker.severe) listed.push_back(&f);
  for (const TFinding& f : checker.mild)
    if (listed.size() < TChecker::kListed) listed.push_back(&f);
  if (!listed.empty()) std::printf("boards with a difference (first %zu):\n", listed.size());
  for (const TFinding* f : listed) PrintFinding(*f);
  std::printf("%llu boards in %.1f s on one core\n", static_cast<unsigned long long>(all.boards),
              seconds);
  return all.differ[kFloat] || all.differ[kInteger] ? 1 : 0;
}
