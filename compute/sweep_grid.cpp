// Second stage: steps from the scale, then the sweep over angles and directions.
#include <array>
#include <cmath>
#include <cstddef>

#include "compute/extended.h"
#include "compute/grid.h"

namespace goniogrid {
namespace {

using ext::Ext;

// Every curve sweeps the same directions T, so T1 and the cotangent of its
// angle repeat from curve to curve: the first curve works them out in order
// (faults included) and the later ones read them back.
class TLeftCotangents {
 public:
  // The cotangent at the left point for the index-th direction of a curve,
  // whose angle a1 is given; computed once per index.
  float At(std::size_t index, float a1) {
    if (index < known_) return values_[index];
    const float cot = ext::Cot(a1);
    if (index == known_ && index < values_.size()) values_[known_++] = cot;
    return cot;
  }

 private:
  // Curves have at most 181 directions with a positive scale.
  std::array<float, 256> values_{};
  std::size_t known_ = 0;
};

}  // namespace

TSweepSteps SweepSteps(const TGridGeometry& g, long double ScaleDenominator) {
  TSweepSteps steps;
  const float c = ext::Single(ext::Div(ScaleDenominator, 100));
  steps.c = c;
  steps.dU = ext::Round(ext::Div(ext::Mul(ext::Mul(Ext{g.Umax} - Ext{g.Umin}, c), 2), g.Diag));
  if (steps.dU == 0) steps.dU = -1;
  steps.dT = ext::Round(std::atan(ext::Div(ext::Mul(Ext{c}, 2), g.Diag)) * ext::kDegPerRad);
  if (steps.dT == 0) steps.dT = 1;
  return steps;
}

void SweepGrid(const TGridGeometry& g, long double ScaleDenominator, TGridSink& sink) {
  const auto [c, dU, dT] = SweepSteps(g, ScaleDenominator);

  const Ext Xa = g.Xa, Ya = g.Ya, Xb = g.Xb, Yb = g.Yb;
  const Ext width_x = Ext{g.Xn} - Ext{g.Xs};
  const Ext width_y = Ext{g.Ye} - Ext{g.Yw};
  TLeftCotangents left;

  for (float U = g.Umin; U > g.Umax; U = ext::Single(Ext{U} + Ext{dU})) {
    std::size_t index = 0;
    for (float T = g.Tmin; T < g.Tmax; T = ext::Single(Ext{T} + Ext{dT}), ++index) {
      // Forward intersection by the cotangent formula for the direction T of
      // the curve U.
      const float T1 = ext::Single(Ext{g.Tab} - Ext{T});
      const float T2 = ext::Single((Ext{180} - Ext{T1}) - Ext{U});
      const float a2 = ext::Single(Ext{T2} * ext::kRadPerDeg);
      const float a1 = ext::Single(Ext{T1} * ext::kRadPerDeg);
      const Ext cot2 = ext::Cot(a2);
      const Ext cot1 = left.At(index, a1);
      // Sums of products of singles stay far inside the extended range
      // (below 2^260), so these steps cannot overflow and need no check; the
      // quotients are checked for the zero divisor, and a non-zero divisor,
      // a sum of two singles, is at least 2^-149, which keeps them below
      // 2^410. What can fault is the division by zero and the rounding to
      // single, as before.
      const Ext den = cot1 + cot2;

      const Ext nx = cot2 * Xa + cot1 * Xb - Ya + Yb;
      const float x = ext::Single(ext::Div(nx, den) - Ext{g.Xs});
      const Ext ny = cot2 * Ya + cot1 * Yb + Xa - Xb;
      const float y = ext::Single(ext::Div(ny, den) - Ext{g.Yw});

      // On the board: all four bounds inclusive, tested in this order.
      if (x >= 0 && Ext{x} <= width_x && y >= 0 && Ext{y} <= width_y) {
        const Ext x_cm = ext::Div(x, c);
        const Ext y_cm = ext::Div(y, c);
        sink.AddPoint(x_cm, y_cm);
      }
    }
    sink.EndCurve(U);
  }
}

}  // namespace goniogrid
