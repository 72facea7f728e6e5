// Second stage: steps from the scale, then the sweep over angles and directions.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "compute/extended.h"
#include "compute/grid.h"

namespace goniogrid {
namespace {

using ext::Ext;

// The cotangents of the angles met so far. The sweep meets few distinct
// angles many times: every curve sweeps the same directions T, so the angle
// at the left point repeats from curve to curve, and with whole-degree steps
// the angle at the right point, 180 - T1 - U, repeats along the diagonals of
// curves and directions. A cotangent is a function of its argument alone, so
// a remembered one is the one Cot would give; a fault is never remembered
// (Cot throws before anything is stored) and is met where it was.
class TCotangents {
 public:
  TCotangents() { keys_.fill(kEmpty); }

  float Of(float a) {
    const std::uint32_t key = std::bit_cast<std::uint32_t>(a);
    const std::size_t slot = (key * 0x9E3779B1u) >> (32 - kSlotBits);
    if (keys_[slot] == key) return values_[slot];
    const float cot = ext::Cot(a);
    keys_[slot] = key;
    values_[slot] = cot;
    return cot;
  }

 private:
  static constexpr int kSlotBits = 11;
  // A NaN: no angle of the sweep is one (rounding it to single faults first).
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  std::array<std::uint32_t, std::size_t{1} << kSlotBits> keys_{};
  std::array<float, std::size_t{1} << kSlotBits> values_{};
};

}  // namespace

TSweepSteps SweepSteps(const TGridGeometry& g, ext::Ext ScaleDenominator) {
  TSweepSteps steps;
  const float c = ext::Single(ext::Div(ScaleDenominator, 100));
  steps.c = c;
  steps.dU = ext::Round(ext::Div(ext::Mul(ext::Mul(Ext{g.Umax} - Ext{g.Umin}, c), 2), g.Diag));
  if (steps.dU == 0) steps.dU = -1;
  steps.dT = ext::Round(ext::atan(ext::Div(ext::Mul(Ext{c}, 2), g.Diag)) * ext::kDegPerRad);
  if (steps.dT == 0) steps.dT = 1;
  return steps;
}

void SweepGrid(const TGridGeometry& g, ext::Ext ScaleDenominator, TGridSink& sink) {
  const auto [c, dU, dT] = SweepSteps(g, ScaleDenominator);

  const Ext Xa = g.Xa, Ya = g.Ya, Xb = g.Xb, Yb = g.Yb;
  const Ext width_x = Ext{g.Xn} - Ext{g.Xs};
  const Ext width_y = Ext{g.Ye} - Ext{g.Yw};
  TCotangents cotangents;

  for (float U = g.Umin; U > g.Umax; U = ext::Single(Ext{U} + Ext{dU})) {
    for (float T = g.Tmin; T < g.Tmax; T = ext::Single(Ext{T} + Ext{dT})) {
      // Forward intersection by the cotangent formula for the direction T of
      // the curve U.
      const float T1 = ext::Single(Ext{g.Tab} - Ext{T});
      const float T2 = ext::Single((Ext{180} - Ext{T1}) - Ext{U});
      const float a2 = ext::Single(Ext{T2} * ext::kRadPerDeg);
      const float a1 = ext::Single(Ext{T1} * ext::kRadPerDeg);
      const Ext cot2 = cotangents.Of(a2);
      const Ext cot1 = cotangents.Of(a1);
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
