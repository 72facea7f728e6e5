#include "plot/ticks.h"
#include "plot/decimals.h"

#include <cmath>

namespace goniogrid::plot {

TTickPlan ChooseTicks(ext::Ext units_per_cm, ext::Ext min_spacing) {
  TTickPlan plan;
  if (!(units_per_cm > 0) || !ext::isfinite(units_per_cm)) return plan;
  ext::Ext power = kOneTenth;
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

std::vector<ext::Ext> TickPositions(ext::Ext length, ext::Ext step) {
  std::vector<ext::Ext> ticks;
  if (!(length >= 0) || !ext::isfinite(length) || !(step > 0)) return ticks;
  const ext::Ext steps = ext::floor(length / step + k1e9Th);
  if (steps > ext::Ext(1e6)) return ticks;
  const long n = static_cast<long>(steps);
  ticks.reserve(static_cast<size_t>(n) + 1);
  for (long i = 0; i <= n; ++i) ticks.push_back(i * step);
  return ticks;
}

}  // namespace goniogrid::plot
