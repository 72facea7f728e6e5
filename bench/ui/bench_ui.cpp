// The cost of one grid point in the window: two appended lines and the
// processing of pending events (repaints included), offscreen, with the two
// lists of the design's size. Each case runs beside the same build without
// event processing, which only this benchmark can switch off.
//
// Counters per case: points, median_us and mean_us (per point), first1000_us
// and last1000_us (mean per point over the first and the last 1,000 points),
// final_ms (the events left after the build, until none is left: the final
// repaint of the lists), total_ms (the whole build with its final repaint, as
// a user waits for it) and loop_iterations (whole iterations of the event
// loop per build; the other calls only sent the posted events). Each case runs
// once untimed first. The same points in two QListWidgets show what the window's own list
// saves.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "numbers/float_to_str.h"
#include "road/build_command.h"
#include "tests/ext_support.h"
#include "ui/application.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/pending_events.h"
#include "ui/window_target.h"

namespace {

using goniogrid::road::TField;
using goniogrid::road::TFieldTexts;
using goniogrid::ui::TForm1;
using Clock = std::chrono::steady_clock;
using namespace goniogrid::ext_literals;

// The window's target, stamping the end of each point.
class TTimedTarget : public goniogrid::ui::TWindowBuildTarget {
 public:
  TTimedTarget(TForm1& form, bool process_events)
      : TWindowBuildTarget(*form.ListBox1, *form.ListBox2, *form.Label1, *form.Label2),
        process_events_(process_events) {}

  void Start() { stamps_.assign(1, Clock::now()); }

  void ProcessEvents() override {
    if (process_events_) TWindowBuildTarget::ProcessEvents();
    stamps_.push_back(Clock::now());
  }

  // Microseconds per point, in order.
  std::vector<double> PointTimes() const {
    std::vector<double> times;
    for (size_t i = 1; i < stamps_.size(); ++i) {
      times.push_back(
          std::chrono::duration<double, std::micro>(stamps_[i] - stamps_[i - 1]).count());
    }
    return times;
  }

 private:
  bool process_events_;
  std::vector<Clock::time_point> stamps_;
};

// A shown main window with all its events processed.
std::unique_ptr<TForm1> ShownWindow() {
  auto form = std::make_unique<TForm1>();
  form->show();
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while ((form->windowHandle() == nullptr || !form->windowHandle()->isExposed()) &&
         Clock::now() < deadline) {
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  return form;
}

double Mean(const std::vector<double>& values, size_t first, size_t count) {
  count = std::min(count, values.size() - std::min(first, values.size()));
  if (count == 0) return 0;
  return std::accumulate(values.begin() + first, values.begin() + first + count, 0.0) / count;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + middle, values.end());
  return values[middle];
}

// Per-point statistics over the runs of one case.
class TPointStats {
 public:
  void Add(const std::vector<double>& times, double final_seconds, double seconds) {
    points_ = times.size();
    all_.insert(all_.end(), times.begin(), times.end());
    first_ += Mean(times, 0, 1000);
    last_ += Mean(times, times.size() > 1000 ? times.size() - 1000 : 0, 1000);
    final_ += final_seconds * 1e3;
    total_ += seconds * 1e3;
    ++runs_;
  }

  void Report(benchmark::State& state) const {
    if (runs_ == 0) return;
    state.counters["points"] = static_cast<double>(points_);
    state.counters["median_us"] = Median(all_);
    state.counters["mean_us"] = Mean(all_, 0, all_.size());
    state.counters["first1000_us"] = first_ / runs_;
    state.counters["last1000_us"] = last_ / runs_;
    state.counters["final_ms"] = final_ / runs_;
    state.counters["total_ms"] = total_ / runs_;
  }

 private:
  std::vector<double> all_;
  double first_ = 0, last_ = 0, final_ = 0, total_ = 0;
  size_t points_ = 0;
  int runs_ = 0;
};

// The events the build left, until none is left: the layout and the repaint
// of the lists with their final lines (with events processed after every
// point, only what the last curve ends added). One pass is not enough: the
// scroll bar that appears relays out its list after the first repaint and is
// painted again.
void FinalRepaint() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
}

// Runs one case: `build` fills the window through the target, then the
// window is repainted.
template <typename Build>
void Measure(benchmark::State& state, bool process_events, Build build) {
  // One untimed run first: what the process does once (the style's first
  // scroll bar, the glyph cache) would otherwise fall on whichever case runs
  // first.
  {
    auto form = ShownWindow();
    TTimedTarget target(*form, process_events);
    build(*form, target);
    FinalRepaint();
  }
  TPointStats stats;
  long iterations = 0;
  int runs = 0;
  for (auto _ : state) {
    auto form = ShownWindow();
    TTimedTarget target(*form, process_events);
    const long iterations_before = goniogrid::ui::MainThreadEvents().FullIterations();
    const auto begin = Clock::now();
    target.Start();
    build(*form, target);
    const auto built = Clock::now();
    iterations += goniogrid::ui::MainThreadEvents().FullIterations() - iterations_before;
    ++runs;
    FinalRepaint();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - begin).count();
    state.SetIterationTime(seconds);
    stats.Add(target.PointTimes(), std::chrono::duration<double>(end - built).count(), seconds);
  }
  stats.Report(state);
  // Whole iterations of the event loop per build (the rest of the calls
  // only sent the posted events).
  if (runs > 0) state.counters["loop_iterations"] = static_cast<double>(iterations) / runs;
}

// The build of the window's button, with the fields given.
void BuildFrom(benchmark::State& state, const TFieldTexts& fields, bool process_events) {
  Measure(state, process_events,
          [&fields](TForm1&, TTimedTarget& target) { goniogrid::road::RunBuild(fields, target); });
}

// The defaults: 73 points, 83 lines in each list.
void BM_BuildDefaults(benchmark::State& state) {
  BuildFrom(state, goniogrid::road::DefaultFieldTexts(), state.range(0) != 0);
}

// A base just south of the board and a map scale of 1:1000 (steps of one
// degree): 11,221 points.
TFieldTexts DenseFields() {
  TFieldTexts fields = goniogrid::road::DefaultFieldTexts();
  fields[TField::Xa] = u"6259990";
  fields[TField::Ya] = u"4551000";
  fields[TField::Xb] = u"6260090";
  fields[TField::Yb] = u"4554000";
  fields[TField::Scale] = u"1000";
  return fields;
}

void BM_BuildDense(benchmark::State& state) {
  BuildFrom(state, DenseFields(), state.range(0) != 0);
}

// The click on the dense board against the batch fill, alternating in each
// iteration so that the drift of a shared machine falls on both alike.
// Counters: click_ms and batch_ms (mean per build, each with its final
// repaint) and their ratio.
void BM_DenseClickOverBatch(benchmark::State& state) {
  const TFieldTexts fields = DenseFields();
  double sums[2] = {0, 0};
  for (bool process_events : {true, false}) {  // untimed, as in Measure
    auto form = ShownWindow();
    TTimedTarget target(*form, process_events);
    goniogrid::road::RunBuild(fields, target);
    FinalRepaint();
  }
  for (auto _ : state) {
    double seconds = 0;
    for (int mode = 0; mode < 2; ++mode) {
      auto form = ShownWindow();
      TTimedTarget target(*form, mode == 0);
      const auto begin = Clock::now();
      goniogrid::road::RunBuild(fields, target);
      FinalRepaint();
      const double taken = std::chrono::duration<double>(Clock::now() - begin).count();
      sums[mode] += taken;
      seconds += taken;
    }
    state.SetIterationTime(seconds);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["click_ms"] = sums[0] * 1e3 / runs;
  state.counters["batch_ms"] = sums[1] * 1e3 / runs;
  state.counters["ratio"] = sums[0] / sums[1];
}

// 20,000 points appended through the window's target, each as a build
// appends them: the flatness of the cost over a long list.
void BM_Append20000Points(benchmark::State& state) {
  Measure(state, state.range(0) != 0, [](TForm1&, TTimedTarget& target) {
    for (int i = 0; i < 20000; ++i) {
      target.AddPoint(goniogrid::FloatToStr(i * 0.0123456789_x),
                      goniogrid::FloatToStr(i * 0.00987654321_x));
      target.ProcessEvents();
    }
  });
}

// For comparison: the first 10,000 of those points in two QListWidgets of the
// lists' size and place, with uniform row sizes (its cost per point grows
// with the list, so 20,000 would take minutes).
void BM_Append10000PointsQListWidget(benchmark::State& state) {
  TPointStats stats;
  for (auto _ : state) {
    QWidget window;
    window.resize(433, 320);
    auto* list1 = new QListWidget(&window);
    list1->setGeometry(8, 67, 98, 200);
    auto* list2 = new QListWidget(&window);
    list2->setGeometry(318, 67, 107, 200);
    for (QListWidget* list : {list1, list2}) {
      list->setUniformItemSizes(true);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();

    std::vector<double> times;
    const auto begin = Clock::now();
    auto last = begin;
    for (int i = 0; i < 10000; ++i) {
      list1->addItem(QString::fromStdU16String(goniogrid::FloatToStr(i * 0.0123456789_x)));
      list2->addItem(QString::fromStdU16String(goniogrid::FloatToStr(i * 0.00987654321_x)));
      if (state.range(0) != 0) QCoreApplication::processEvents();
      const auto now = Clock::now();
      times.push_back(std::chrono::duration<double, std::micro>(now - last).count());
      last = now;
    }
    FinalRepaint();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - begin).count();
    state.SetIterationTime(seconds);
    stats.Add(times, std::chrono::duration<double>(end - last).count(), seconds);
  }
  stats.Report(state);
}

void Cases(benchmark::internal::Benchmark* bench) {
  bench->ArgName("process_events")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BuildDefaults)->Apply(Cases)->Iterations(20);
BENCHMARK(BM_BuildDense)->Apply(Cases)->Iterations(20);
BENCHMARK(BM_DenseClickOverBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Append20000Points)->Apply(Cases)->Iterations(3);
BENCHMARK(BM_Append10000PointsQListWidget)->Apply(Cases)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  goniogrid::ui::TApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
