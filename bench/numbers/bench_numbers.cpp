// Number text conversion beside glibc's strtold and snprintf("%.15Lg") on
// the same values: a handful of texts (list values, integers and a few
// scientific ones), and the list values of a dense build as the lists and
// goniogrid-cli print them (15 significant digits, 15 characters on average),
// each text a string of its own: a std::u16string on the heap, longer than
// its 7 inline characters, beside a std::string from snprintf.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compute/grid.h"
#include "numbers/float_to_str.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"

namespace {

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {
      "20.0238891601563",
      "0.00446917146444321",
      "6260000",
      "12.3456789012346",
      "-273.15",
      "5318.05",
      "0.5",
      "45",
      "23.4567797851563",
      "1000000",
      "2.38418579101563E-7",
      "1.5E-30",
      "99.1234",
      "-0.000123456",
      "7340512.25",
      "1.23456789012346E17",
  };
  return texts;
}

std::vector<std::u16string> Texts16() {
  std::vector<std::u16string> out;
  for (const std::string& t : Texts()) out.emplace_back(t.begin(), t.end());
  return out;
}

std::vector<long double> Values() {
  std::vector<long double> out;
  for (const std::string& t : Texts()) out.push_back(std::strtold(t.c_str(), nullptr));
  return out;
}

void BM_StrToFloat(benchmark::State& state) {
  goniogrid::FormatSettings.DecimalSeparator = u'.';
  const std::vector<std::u16string> texts = Texts16();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(goniogrid::StrToFloat(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_StrToFloat);

void BM_strtold(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), nullptr));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_strtold);

void BM_FloatToStr(benchmark::State& state) {
  goniogrid::FormatSettings.DecimalSeparator = u'.';
  const std::vector<long double> values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(goniogrid::FloatToStr(values[i]));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_FloatToStr);

void BM_snprintf(benchmark::State& state) {
  const std::vector<long double> values = Values();
  std::size_t i = 0;
  char buffer[48];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i]));
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_snprintf);

// The map centimetres of every point of the 10 x 10 km board at 1:1000
// (14,078 points, 28,156 values), x and y in turn.
class TValueSink : public goniogrid::TGridSink {
 public:
  void AddPoint(long double x, long double y) override {
    Values.push_back(x);
    Values.push_back(y);
  }
  void EndCurve(float) override {}
  std::vector<long double> Values;
};

const std::vector<long double>& ListValues() {
  static const std::vector<long double> values = [] {
    goniogrid::TGridParams p;
    p.Xs = 0, p.Xn = 10000, p.Yw = 0, p.Ye = 10000;
    p.Xa = -659, p.Ya = 6606, p.Xb = 2171, p.Yb = 5102;
    TValueSink sink;
    goniogrid::SweepGrid(goniogrid::PrepareGrid(p), 1000, sink);
    return sink.Values;
  }();
  return values;
}

// Characters per text, the mean over the list values, beside the rate.
void CountCharacters(benchmark::State& state, std::size_t (*length)(long double)) {
  std::size_t characters = 0;
  for (const long double v : ListValues()) characters += length(v);
  state.counters["chars_per_value"] =
      static_cast<double>(characters) / static_cast<double>(ListValues().size());
  state.SetItemsProcessed(state.iterations());
}

void BM_FloatToStrListValues(benchmark::State& state) {
  goniogrid::FormatSettings.DecimalSeparator = u'.';
  const std::vector<long double>& values = ListValues();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::u16string text = goniogrid::FloatToStr(values[i]);
    benchmark::DoNotOptimize(text.data());
    if (++i == values.size()) i = 0;
  }
  CountCharacters(state, [](long double v) { return goniogrid::FloatToStr(v).size(); });
}
BENCHMARK(BM_FloatToStrListValues);

// The same values through snprintf into a std::string of its own, as a C++
// program would keep them.
void BM_snprintfListValues(benchmark::State& state) {
  const std::vector<long double>& values = ListValues();
  std::size_t i = 0;
  char buffer[48];
  for (auto _ : state) {
    const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i]);
    const std::string text(buffer, static_cast<std::size_t>(n));
    benchmark::DoNotOptimize(text.data());
    if (++i == values.size()) i = 0;
  }
  CountCharacters(state, [](long double v) {
    char buffer[48];
    return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.15Lg", v));
  });
}
BENCHMARK(BM_snprintfListValues);

}  // namespace
