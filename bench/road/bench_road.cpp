// The whole build road without a window: conversion of the nine fields, the
// grid computation and the list texts of every entry; and the sweep alone.
//
// Counters: points and directions of one build, s_per_point and
// s_per_direction (seconds of CPU per point on the board and per direction
// swept, shown with an SI prefix: 1.5u is 1.5 us, 60n is 60 ns).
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
// 144 curves of 164 directions (23,616 directions swept), 14,078 points on
// the board.
TGridParams DenseParams() {
  TGridParams p;
  p.Xs = 0, p.Xn = 10000, p.Yw = 0, p.Ye = 10000;
  p.Xa = -659, p.Ya = 6606, p.Xb = 2171, p.Yb = 5102;
  return p;
}
constexpr ext::Ext kDenseScale = 1000;

TFieldTexts DenseFields() {
  TFieldTexts fields;
  const char16_t* const texts[] = {u"0",    u"10000", u"0",    u"10000", u"-659",
                                   u"6606", u"2171",  u"5102", u"1000"};
  for (const TFieldInfo& info : kFields) fields[info.Field] = texts[Index(info.Field)];
  return fields;
}

// How many directions a sweep traces: the curves times the directions of
// one curve, counted with the sweep's own steps.
double Directions(const TGridParams& p, ext::Ext scale) {
  const TGridGeometry g = PrepareGrid(p);
  const TSweepSteps steps = SweepSteps(g, scale);
  // Each sum in extended precision, rounded once to single, as the sweep.
  const auto next = [](float v, float step) {
    return static_cast<float>(static_cast<ext::Ext>(v) + step);
  };
  double curves = 0, per_curve = 0;
  for (float U = g.Umin; U > g.Umax; U = next(U, steps.dU)) ++curves;
  for (float T = g.Tmin; T < g.Tmax; T = next(T, steps.dT)) ++per_curve;
  return curves * per_curve;
}

// Seconds of CPU per item (the mean over the iterations).
benchmark::Counter PerItem(double items, benchmark::State& state) {
  return benchmark::Counter(items * static_cast<double>(state.iterations()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Road(benchmark::State& state, const TFieldTexts& fields, double directions) {
  FormatSettings.DecimalSeparator = u'.';
  long points = 0;
  for (auto _ : state) {
    TCountingTarget target;
    RunBuild(fields, target);
    points = target.Points;
  }
  state.counters["points"] = static_cast<double>(points);
  state.counters["directions"] = directions;
  state.counters["s_per_point"] = PerItem(static_cast<double>(points), state);
  state.counters["s_per_direction"] = PerItem(directions, state);
}

void BM_RoadDefaults(benchmark::State& state) {
  TGridParams p;
  p.Xn = 6265000, p.Xs = 6260000, p.Yw = 4550000, p.Ye = 4555000;
  p.Xa = 6255000, p.Ya = 4540000, p.Xb = 6254000, p.Yb = 4545000;
  Road(state, DefaultFieldTexts(), Directions(p, 10000));
}
void BM_RoadDense(benchmark::State& state) {
  Road(state, DenseFields(), Directions(DenseParams(), kDenseScale));
}

// The computation alone, entries discarded.
class TNullSink : public TGridSink {
 public:
  void AddPoint(ext::Ext x, ext::Ext y) override {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    ++Points;
  }
  void EndCurve(float U) override { benchmark::DoNotOptimize(U); }
  long Points = 0;
};

void BM_SweepDense(benchmark::State& state) {
  const TGridGeometry g = PrepareGrid(DenseParams());
  long points = 0;
  for (auto _ : state) {
    TNullSink sink;
    SweepGrid(g, kDenseScale, sink);
    points = sink.Points;
  }
  const double directions = Directions(DenseParams(), kDenseScale);
  state.counters["points"] = static_cast<double>(points);
  state.counters["directions"] = directions;
  state.counters["s_per_point"] = PerItem(static_cast<double>(points), state);
  state.counters["s_per_direction"] = PerItem(directions, state);
}

BENCHMARK(BM_RoadDefaults);
BENCHMARK(BM_RoadDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepDense)->Unit(benchmark::kMillisecond);

}  // namespace
