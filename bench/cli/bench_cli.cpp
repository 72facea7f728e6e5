// goniogrid-cli --batch beside the bare builds: what reading a JSON line,
// collecting the answer and printing it add to each board.
//
// BM_Builds runs the build road alone, one board per iteration; BM_Batch
// runs RunBatch over lines held in memory (1,000 of them; 20 of the dense
// board), answers to /dev/null. Both
// count boards as items: compare their times per board (1 / items_per_second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "road/build_command.h"

namespace {

using namespace goniogrid;

// Drops the texts, so the figures are the road's.
class TDroppingTarget : public road::TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(y.data());
  }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { benchmark::DoNotOptimize(angle.data()); }
  void Completed(const std::u16string&, const std::u16string&) override {}
};

// The boards of one benchmark, as batch lines, and how many lines a batch
// has (the lines over and over).
struct TBoards {
  std::vector<std::string> lines;
  int batch_lines;
};

const TBoards kDefaults = {{"{}"}, 1000};
// A 10 x 10 km board at 1:1000 with the base close to its south-west side:
// 178 curves, 14,078 points on the board.
const TBoards kDense = {{R"({"xs":"0","xn":"10000","yw":"0","ye":"10000","xa":"-659",)"
                         R"("ya":"6606","xb":"2171","yb":"5102","scale":"1000"})"},
                        20};
// Good boards, a build that fails half-way and one that fails at once, and a
// line that is not a board.
const TBoards kMixed = {{"{}", R"({"scale":"25000"})", R"({"xa":"6262500","scale":"5000"})",
                         R"({"scale":"0"})", R"({"scale":"abc"})", R"({"foo":"1"})"},
                        1000};

void BM_Builds(benchmark::State& state, const TBoards& boards) {
  FormatSettings.DecimalSeparator = u'.';
  // The fields of each line; a line that is not a board builds nothing.
  std::vector<std::optional<road::TFieldTexts>> fields;
  for (const std::string& line : boards.lines) {
    cli::TBoard board;
    fields.push_back(cli::ParseBoardLine(line, board).empty() ? std::optional(board.Fields)
                                                              : std::nullopt);
  }
  size_t i = 0;
  for (auto _ : state) {
    if (const auto& f = fields[i++ % fields.size()]) {
      TDroppingTarget target;
      try {
        road::RunBuild(*f, target);
      } catch (const Exception&) {
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Batch(benchmark::State& state, const TBoards& boards) {
  FormatSettings.DecimalSeparator = u'.';
  std::string text;
  for (size_t i = 0; i < static_cast<size_t>(boards.batch_lines); ++i)
    text += boards.lines[i % boards.lines.size()] + "\n";
  std::FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    benchmark::DoNotOptimize(cli::RunBatch(in, "the boards", out));
    (void)std::fclose(in);
  }
  (void)std::fclose(out);
  state.SetItemsProcessed(state.iterations() * boards.batch_lines);
}

BENCHMARK_CAPTURE(BM_Builds, defaults, kDefaults);
BENCHMARK_CAPTURE(BM_Batch, defaults, kDefaults);
BENCHMARK_CAPTURE(BM_Builds, dense, kDense);
BENCHMARK_CAPTURE(BM_Batch, dense, kDense);
BENCHMARK_CAPTURE(BM_Builds, mixed, kMixed);
BENCHMARK_CAPTURE(BM_Batch, mixed, kMixed);

}  // namespace
