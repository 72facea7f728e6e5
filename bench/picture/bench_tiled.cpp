// The dense board (10 x 10 km) at 1:2000 as a PDF on 631 pages of A4 beside
// its one-page PDF, and what finding every page's part costs alone.
// Counters: bytes of the PDF, and its pages.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <vector>

#include "numbers/format_settings.h"
#include "picture/grid_picture.h"
#include "picture/labels.h"
#include "picture/sheet_export.h"
#include "picture/tiled_sheet.h"
#include "plot/map_frame.h"
#include "road/build_command.h"
#include "road/record_target.h"

namespace {

using namespace goniogrid;

const road::TRunRecord& DenseRun() {
  static const road::TRunRecord run = [] {
    FormatSettings.DecimalSeparator = u'.';
    road::TFieldTexts fields;
    const char16_t* const texts[] = {u"0",    u"10000", u"0",    u"10000", u"-659",
                                     u"6606", u"2171",  u"5102", u"2000"};
    for (const road::TFieldInfo& info : road::kFields)
      fields[info.Field] = texts[road::Index(info.Field)];
    road::TRecordTarget target;
    road::RunBuild(fields, target);
    return target.Record;
  }();
  return run;
}

void BM_TiledPdf(benchmark::State& state) {
  const road::TRunRecord& run = DenseRun();
  qsizetype bytes = 0;
  for (auto _ : state) bytes = picture::TiledPdfBytes(run, picture::TTileOptions{}).size();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pages"] =
      static_cast<double>(plot::PdfPageCount(picture::TilesFor(run, picture::TTileOptions{})));
}

void BM_OnePagePdf(benchmark::State& state) {
  const road::TRunRecord& run = DenseRun();
  qsizetype bytes = 0;
  for (auto _ : state) bytes = picture::PdfBytes(run).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The pieces of the curves and the points and labels of every page, at the
// PDF's resolution, without painting.
void BM_PageParts(benchmark::State& state) {
  const road::TRunRecord& run = DenseRun();
  const plot::TTiling tiling = picture::TilesFor(run, picture::TTileOptions{});
  const plot::TMapFrame frame = plot::MapFrame(run);
  const picture::TSheet sheet = picture::SheetFor(frame);
  const qreal dpi = 1200;
  const picture::TPictureLayout layout = picture::SheetLayout(frame, sheet, dpi);
  // The texts measured on a PDF of that resolution, as the pages measure them.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(static_cast<int>(dpi));
  const picture::TPicturePlan plan = picture::PlanPicture(run, layout, &writer);
  const qreal u = dpi / 25.4;
  std::vector<QRectF> windows;
  for (const plot::TTile& tile : tiling.Tiles)
    windows.push_back(QRectF(
        static_cast<qreal>(tile.Window.Left) * u, static_cast<qreal>(tile.Window.Top) * u,
        static_cast<qreal>(tile.Window.Width) * u, static_cast<qreal>(tile.Window.Height) * u));
  for (auto _ : state) benchmark::DoNotOptimize(picture::PageParts(run, layout, plan, windows));
}

BENCHMARK(BM_TiledPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePagePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageParts)->Unit(benchmark::kMillisecond);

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
