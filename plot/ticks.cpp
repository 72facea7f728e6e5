#include "plot/ticks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numbers/float_to_str.h"
#include "plot/decimals.h"

namespace goniogrid::plot {
namespace {

// Whether the texts of every `every`-th tick stand clear of their
// neighbours: across by half of each one's advance and the gap, up by
// their height and the gap.
bool TextsFit(const TTickTexts& texts, ext::Ext step, long every, double spacing) {
  const TTextMeasure& font = *texts.Font;
  const auto stride = static_cast<size_t>(every);
  const std::vector<ext::Ext> east = TickPositions(texts.East, step);
  double before = -1;
  for (size_t i = 0; i < east.size(); i += stride) {
    const double width = font.Advance(FloatToStr(east[i]));
    if (before >= 0 && (before + width) / 2 + texts.Gap > spacing) return false;
    before = width;
  }
  // One above another from the first major tick up (the south edge's 0 is
  // the corner's): their height apart, and the first clear of that 0.
  const std::vector<ext::Ext> north = TickPositions(texts.North, step);
  const double height = font.Ascent() + font.Descent();
  return north.size() <= stride || height + texts.Gap <= spacing;
}

// ChooseTicks, and whether its major step is 5 times a power of ten (else 10).
struct TFinest {
  TTickPlan Plan;
  bool MajorFive = true;
};

TFinest FinestTicks(ext::Ext units_per_cm, ext::Ext min_spacing) {
  TFinest finest;
  TTickPlan& plan = finest.Plan;
  if (!(units_per_cm > 0) || !ext::isfinite(units_per_cm)) return finest;
  ext::Ext power = kOneTenth;
  for (int decade = 0; decade < 40; ++decade, power *= 10) {
    for (const int mantissa : {1, 2, 5}) {
      if (mantissa * power * units_per_cm >= min_spacing) {
        plan.Step = mantissa * power;
        plan.MajorEvery = mantissa == 5 ? 2 : 5;
        finest.MajorFive = mantissa == 1;
        return finest;
      }
    }
  }
  plan.Step = power;
  return finest;
}

}  // namespace

TTickPlan ChooseTicks(ext::Ext units_per_cm, ext::Ext min_spacing) {
  return FinestTicks(units_per_cm, min_spacing).Plan;
}

TTickPlan ChooseTicks(ext::Ext units_per_cm, ext::Ext min_spacing, const TTickTexts& texts) {
  const TFinest finest = FinestTicks(units_per_cm, min_spacing);
  TTickPlan plan = finest.Plan;
  if (texts.Font == nullptr || !(units_per_cm > 0) || !ext::isfinite(units_per_cm)) return plan;
  const ext::Ext longest = std::max(texts.East, texts.North);
  // The major step runs 5, 10, 50, 100, ... times the step's power of ten:
  // from ChooseTicks's (5 ticks of 1, 5 of 2, 2 of 5), times 2 and times 5
  // by turns, each a whole number of steps; past the longer edge only the
  // corner's 0 is left, which fits.
  long every = plan.MajorEvery;
  long factor = finest.MajorFive ? 2 : 5;
  for (int round = 0; round < 80; ++round) {
    const ext::Ext major = plan.Step * every;
    const double spacing = static_cast<double>(major * units_per_cm);
    if (!(major <= longest) || TextsFit(texts, plan.Step, every, spacing)) break;
    if (every > 1000000000L / factor) break;
    every *= factor;
    factor = factor == 2 ? 5 : 2;
  }
  plan.MajorEvery = static_cast<int>(std::min<long>(every, 1000000000L));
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
