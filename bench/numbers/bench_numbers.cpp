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
#include "tests/ext_support.h"
#include "x87/ext.h"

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

using goniogrid::ext::Ext;

std::vector<long double> Values() {
  std::vector<long double> out;
  for (const std::string& t : Texts()) out.push_back(std::strtold(t.c_str(), nullptr));
  return out;
}

// The same values in the program's extended type.
std::vector<Ext> ExtValues() {
  std::vector<Ext> out;
  for (const long double v : Values()) out.push_back(goniogrid::FromLongDouble(v));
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
  const std::vector<Ext> values = ExtValues();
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
  void AddPoint(Ext x, Ext y) override {
    Values.push_back(x);
    Values.push_back(y);
  }
  void EndCurve(float) override {}
  std::vector<Ext> Values;
};

const std::vector<Ext>& ListValues() {
  static const std::vector<Ext> values = [] {
    goniogrid::TGridParams p;
    p.Xs = 0, p.Xn = 10000, p.Yw = 0, p.Ye = 10000;
    p.Xa = -659, p.Ya = 6606, p.Xb = 2171, p.Yb = 5102;
    TValueSink sink;
    goniogrid::SweepGrid(goniogrid::PrepareGrid(p), 1000, sink);
    return sink.Values;
  }();
  return values;
}

// The same values as long double, for snprintf.
const std::vector<long double>& ListLongDoubles() {
  static const std::vector<long double> values = [] {
    std::vector<long double> out;
    for (const Ext v : ListValues()) out.push_back(goniogrid::ToLongDouble(v));
    return out;
  }();
  return values;
}

// Characters per text, the mean over the list values, beside the rate.
template <typename Value>
void CountCharacters(benchmark::State& state, const std::vector<Value>& values,
                     std::size_t (*length)(Value)) {
  std::size_t characters = 0;
  for (const Value v : values) characters += length(v);
  state.counters["chars_per_value"] =
      static_cast<double>(characters) / static_cast<double>(values.size());
  state.SetItemsProcessed(state.iterations());
}

void BM_FloatToStrListValues(benchmark::State& state) {
  goniogrid::FormatSettings.DecimalSeparator = u'.';
  const std::vector<Ext>& values = ListValues();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::u16string text = goniogrid::FloatToStr(values[i]);
    benchmark::DoNotOptimize(text.data());
    if (++i == values.size()) i = 0;
  }
  CountCharacters<Ext>(state, values, [](Ext v) { return goniogrid::FloatToStr(v).size(); });
}
BENCHMARK(BM_FloatToStrListValues);

// The same values through snprintf into a std::string of its own, as a C++
// program would keep them.
void BM_snprintfListValues(benchmark::State& state) {
  const std::vector<long double>& values = ListLongDoubles();
  std::size_t i = 0;
  char buffer[48];
  for (auto _ : state) {
    const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i]);
    const std::string text(buffer, static_cast<std::size_t>(n));
    benchmark::DoNotOptimize(text.data());
    if (++i == values.size()) i = 0;
  }
  CountCharacters<long double>(state, values, [](long double v) {
    char buffer[48];
    return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.15Lg", v));
  });
}
BENCHMARK(BM_snprintfListValues);

}  // namespace
