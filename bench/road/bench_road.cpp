// The whole build road without a window: conversion of the nine fields, the
// grid computation and the list texts of every entry.
#include <benchmark/benchmark.h>

#include "compute/grid.h"
#include "numbers/format_settings.h"
#include "road/build_command.h"

namespace {

using namespace goniogrid;
using namespace goniogrid::road;

// Keeps the last texts only, so the figures are the road's, not a container's.
class TCountingTarget : public TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    Lines += 2;
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(y.data());
  }
  void ProcessEvents() override { ++Points; }
  void EndCurve(const std::u16string& angle) override {
    Lines += 2;
    benchmark::DoNotOptimize(angle.data());
  }
  void Completed(const std::u16string&, const std::u16string&) override {}
  long Lines = 0;
  long Points = 0;
};

// A 10 x 10 km board at 1:1000 with the base close to its south-west side:
// 178 curves, 14,078 points on the board.
TFieldTexts DenseFields() {
  TFieldTexts fields;
  const char16_t* const texts[] = {u"0",    u"10000", u"0",    u"10000", u"-659",
                                   u"6606", u"2171",  u"5102", u"1000"};
  for (const TFieldInfo& info : kFields) fields[info.Field] = texts[Index(info.Field)];
  return fields;
}

void Road(benchmark::State& state, const TFieldTexts& fields) {
  FormatSettings.DecimalSeparator = u'.';
  long points = 0;
  for (auto _ : state) {
    TCountingTarget target;
    RunBuild(fields, target);
    points = target.Points;
  }
  state.counters["points"] = static_cast<double>(points);
  // Seconds of CPU per point (shown with an SI prefix: 1.5u is 1.5 us).
  state.counters["s_per_point"] =
      benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RoadDefaults(benchmark::State& state) {
  Road(state, DefaultFieldTexts());
}
void BM_RoadDense(benchmark::State& state) {
  Road(state, DenseFields());
}

// The computation alone, entries discarded.
class TNullSink : public TGridSink {
 public:
  void AddPoint(long double x, long double y) override {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  void EndCurve(float U) override { benchmark::DoNotOptimize(U); }
};

void BM_SweepDense(benchmark::State& state) {
  TGridParams p;
  p.Xs = 0, p.Xn = 10000, p.Yw = 0, p.Ye = 10000;
  p.Xa = -659, p.Ya = 6606, p.Xb = 2171, p.Yb = 5102;
  const TGridGeometry g = PrepareGrid(p);
  for (auto _ : state) {
    TNullSink sink;
    SweepGrid(g, 1000, sink);
  }
}

BENCHMARK(BM_RoadDefaults);
BENCHMARK(BM_RoadDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepDense)->Unit(benchmark::kMillisecond);

}  // namespace
