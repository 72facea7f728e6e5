// The SVG sheet of the dense board (10 x 10 km at 1:1000, 14,078 points):
// the sheets' own writer beside Qt's SVG generator painting the same marks,
// both batched by style, into a device that only counts the bytes.
// Counters: bytes of the document, largest_write (bytes handed to the device
// at once).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "numbers/format_settings.h"
#include "picture/grid_picture.h"
#include "picture/sheet_export.h"
#include "picture/text.h"
#include "plot/map_frame.h"
#include "road/build_command.h"
#include "road/record_target.h"

namespace {

using namespace goniogrid;

// Write-only device that throws the bytes away, keeping their total and the largest single write;
// it opens itself in the constructor so a writer can use it straight away.
class TCountingDevice : public QIODevice {
 public:
  TCountingDevice() { open(QIODevice::WriteOnly); }
  qint64 Bytes = 0, Largest = 0;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  // Reporting every byte as written means the writer never sees a short write.
  qint64 writeData(const char*, qint64 size) override {
    Bytes += size;
    Largest = std::max(Largest, size);
    return size;
  }
};

// Built once, on the first call, and shared by both benchmarks; the decimal separator is set to
// '.' before the build parses the texts.
const road::TRunRecord& DenseRun() {
  static const road::TRunRecord run = [] {
    FormatSettings.DecimalSeparator = u'.';
    road::TFieldTexts fields;
    // The texts are taken by road::Index of each field, so their order must follow that index.
    const char16_t* const texts[] = {u"0",    u"10000", u"0",    u"10000", u"-659",
                                     u"6606", u"2171",  u"5102", u"1000"};
    for (const road::TFieldInfo& info : road::kFields)
      fields[info.Field] = texts[road::Index(info.Field)];
    road::TRecordTarget target;
    road::RunBuild(fields, target);
    return target.Record;
  }();
  return run;
}

void Report(benchmark::State& state, const TCountingDevice& device) {
  state.counters["bytes"] = static_cast<double>(device.Bytes);
  state.counters["largest_write"] = static_cast<double>(device.Largest);
}

void BM_SvgWriter(benchmark::State& state) {
  const road::TRunRecord& run = DenseRun();
  TCountingDevice device;
  for (auto _ : state) {
    // Reset on each iteration, so the counters show one document rather than a sum over the run.
    device.Bytes = device.Largest = 0;
    picture::WriteSvg(device, run);
  }
  Report(state, device);
}

void BM_QSvgGenerator(benchmark::State& state) {
  const road::TRunRecord& run = DenseRun();
  TCountingDevice device;
  for (auto _ : state) {
    device.Bytes = device.Largest = 0;
    // Frame, sheet and generator are set up inside the loop, so their cost is timed along with the
    // painting.
    const plot::TMapFrame frame = plot::MapFrame(run);
    const picture::TSheet sheet = picture::SheetFor(frame);
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    // At 72 dpi, with the size and view box both in points, one unit is one point, matching the
    // layout made for 72.
    generator.setResolution(72);
    generator.setSize(sheet.SizePt);
    generator.setViewBox(QRect(QPoint(0, 0), sheet.SizePt));
    generator.setTitle(picture::SheetTitle(run));
    generator.setDescription(picture::SheetBasePoints(run) + QLatin1Char('\n') +
                             picture::SheetAngles(run));
    QPainter painter(&generator);
    picture::PaintGridPicture(painter, run, picture::SheetLayout(frame, sheet, 72));
    // Ending the painter inside the iteration finishes the document, so all its bytes reach the
    // device before it is counted.
    painter.end();
  }
  Report(state, device);
}

BENCHMARK(BM_SvgWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSvgGenerator)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one is set, so the benchmark runs without a display; the
  // application must exist before any Qt painting.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
