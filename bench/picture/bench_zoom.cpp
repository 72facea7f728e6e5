// The window's picture zoomed in, beside it fitted, on two dense boards (the
// defaults at 1:1000, 50 x 50 cm at 1:10000 made 500 x 500 cm; and 10 x 10 km at
// 1:1000, 14,078 points) in a view of 560 x 600 with the window's font: the
// layout of the texts for a zoom and a view, the middle of the board (made
// again at each zoom and after each move), and one paint of the view from a
// plan already made (as the window paints while the picture is dragged). The argument is the zoom
// (1: fitted; the largest the picture allows where it is less). Counters: zoom (taken),
// units_per_cm, labels (placed), curve_labels.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "numbers/format_settings.h"
#include "picture/grid_picture.h"
#include "picture/labels.h"
#include "plot/map_frame.h"
#include "road/build_command.h"
#include "road/record_target.h"

namespace {

using namespace goniogrid;

constexpr QSize kView(560, 600);

road::TRunRecord Build(const char16_t* const (&texts)[9]) {
  FormatSettings.DecimalSeparator = u'.';
  road::TFieldTexts fields;
  for (const road::TFieldInfo& info : road::kFields)
    fields[info.Field] = texts[road::Index(info.Field)];
  road::TRecordTarget target;
  road::RunBuild(fields, target);
  return target.Record;
}

const road::TRunRecord& Board(int which) {
  static const road::TRunRecord defaults =
      Build({u"6260000", u"6265000", u"4550000", u"4555000", u"6255000", u"4540000", u"6254000",
             u"4545000", u"1000"});
  static const road::TRunRecord dense =
      Build({u"0", u"10000", u"0", u"10000", u"-659", u"6606", u"2171", u"5102", u"1000"});
  return which == 0 ? defaults : dense;
}

QFont WindowFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(8);
  return font;
}

// The view's image, and the layout at the benchmark's zoom on it.
struct TView {
  QImage Image{kView, QImage::Format_ARGB32_Premultiplied};
  picture::TPictureLayout Layout;
  QPointF Origin;

  TView(const road::TRunRecord& run, qreal zoom) {
    Image.fill(Qt::white);
    Layout = picture::ScreenLayout(plot::MapFrame(run), QSizeF(kView), WindowFont(), &Image, 0, {},
                                   zoom);
    // The board's middle in the view's.
    const plot::TMapFrame frame = plot::MapFrame(run);
    Origin = Layout.ToDevice({frame.Width / 2, frame.Height / 2}) -
             QPointF(kView.width(), kView.height()) / 2;
    if (Layout.Zoom <= 1) Origin = QPointF();
  }

  // The part of the page in view, where the window places the angles when
  // zoomed (none: fitted, the whole page).
  QRectF Shown() const { return Layout.Zoom > 1 ? QRectF(Origin, QSizeF(kView)) : QRectF(); }
};

void Count(benchmark::State& state, const TView& view, const picture::TPicturePlan& plan) {
  int curves = 0;
  for (const picture::TLabel& label : plan.Labels)
    curves += label.Kind == picture::TLabelKind::Curve;
  state.counters["zoom"] = view.Layout.Zoom;
  state.counters["units_per_cm"] = view.Layout.UnitsPerCm;
  state.counters["labels"] = static_cast<double>(plan.Labels.size());
  state.counters["curve_labels"] = curves;
}

void BM_PlanAtZoom(benchmark::State& state) {
  const road::TRunRecord& run = Board(static_cast<int>(state.range(0)));
  TView view(run, static_cast<qreal>(state.range(1)));
  picture::TPicturePlan plan;
  for (auto _ : state) {
    plan = picture::PlanPicture(run, view.Layout, &view.Image, {}, view.Shown());
    benchmark::DoNotOptimize(plan.Labels.data());
  }
  Count(state, view, plan);
}

void BM_PaintAtZoom(benchmark::State& state) {
  const road::TRunRecord& run = Board(static_cast<int>(state.range(0)));
  TView view(run, static_cast<qreal>(state.range(1)));
  const picture::TPicturePlan plan =
      picture::PlanPicture(run, view.Layout, &view.Image, {}, view.Shown());
  for (auto _ : state) {
    view.Image.fill(Qt::white);
    QPainter painter(&view.Image);
    painter.translate(-view.Origin);
    picture::PaintPlannedPicture(painter, run, view.Layout, plan,
                                 QRectF(view.Origin, QSizeF(kView)).adjusted(-4, -4, 4, 4),
                                 picture::TCurveCut::ToVisible);
  }
  Count(state, view, plan);
}

void Zooms(benchmark::internal::Benchmark* b) {
  for (const int board : {0, 1})
    for (const int zoom : {1, 4, 16, 64, 100000}) b->Args({board, zoom});
  b->ArgNames({"board", "zoom"});
}

BENCHMARK(BM_PlanAtZoom)->Apply(Zooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAtZoom)->Apply(Zooms)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
