#include "plot/ticks.h"

#include <cmath>

namespace goniogrid::plot {

TTickPlan ChooseTicks(long double units_per_cm, long double min_spacing) {
  TTickPlan plan;
  if (!(units_per_cm > 0) || !std::isfinite(units_per_cm)) return plan;
  long double power = 0.1L;
  for (int decade = 0; decade < 40; ++decade, power *= 10) {
    for (const int mantissa : {1, 2, 5}) {
      if (mantissa * power * units_per_cm >= min_spacing) {
        plan.Step = mantissa * power;
        plan.MajorEvery = mantissa == 5 ? 2 : 5;
        return plan;
      }
    }
  }
  plan.Step = power;
  return plan;
}

std::vector<long double> TickPositions(long double length, long double step) {
  std::vector<long double> ticks;
  if (!(length >= 0) || !std::isfinite(length) || !(step > 0)) return ticks;
  const long double steps = std::floor(length / step + 1e-9L);
  if (steps > 1e6L) return ticks;
  const long n = static_cast<long>(steps);
  ticks.reserve(static_cast<size_t>(n) + 1);
  for (long i = 0; i <= n; ++i) ticks.push_back(i * step);
  return ticks;
}

}  // namespace goniogrid::plot
