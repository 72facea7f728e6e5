// Number text conversion beside glibc's strtold and snprintf("%.15Lg") on
// the same values: list values, integers and a few scientific ones.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace
