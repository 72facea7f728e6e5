// Second stage: steps from the scale, then the sweep over angles and directions.
#include <cmath>

#include "compute/extended.h"
#include "compute/grid.h"

namespace goniogrid {
namespace {

using ext::Ext;

// Forward intersection by the cotangent formula for one direction T of the
// curve U; delivers the point when it is on the board.
void SolvePoint(const TGridGeometry& g, float c, float U, float T, TGridSink& sink) {
  const float T1 = ext::Single(Ext{g.Tab} - Ext{T});
  const float T2 = ext::Single((Ext{180} - Ext{T1}) - Ext{U});
  const float a2 = ext::Single(Ext{T2} * ext::kRadPerDeg);
  const float a1 = ext::Single(Ext{T1} * ext::kRadPerDeg);
  const Ext cot2 = ext::Cot(a2);
  const Ext cot1 = ext::Cot(a1);
  const Ext Xa = g.Xa, Ya = g.Ya, Xb = g.Xb, Yb = g.Yb;
  const Ext den = ext::Add(cot1, cot2);

  const Ext nx = ext::Add(ext::Sub(ext::Add(ext::Mul(cot2, Xa), ext::Mul(cot1, Xb)), Ya), Yb);
  const float x = ext::Single(ext::Sub(ext::Div(nx, den), Ext{g.Xs}));
  const Ext ny = ext::Sub(ext::Add(ext::Add(ext::Mul(cot2, Ya), ext::Mul(cot1, Yb)), Xa), Xb);
  const float y = ext::Single(ext::Sub(ext::Div(ny, den), Ext{g.Yw}));

  if (x >= 0 && Ext{x} <= Ext{g.Xn} - Ext{g.Xs} && y >= 0 && Ext{y} <= Ext{g.Ye} - Ext{g.Yw}) {
    const Ext x_cm = ext::Div(x, c);
    const Ext y_cm = ext::Div(y, c);
    sink.AddPoint(x_cm, y_cm);
  }
}

}  // namespace

void SweepGrid(const TGridGeometry& g, long double ScaleDenominator, TGridSink& sink) {
  const float c = ext::Single(ext::Div(ScaleDenominator, 100));

  float dU = ext::Round(ext::Div(ext::Mul(ext::Mul(Ext{g.Umax} - Ext{g.Umin}, c), 2), g.Diag));
  if (dU == 0) dU = -1;
  float dT = ext::Round(std::atan(ext::Div(ext::Mul(Ext{c}, 2), g.Diag)) * ext::kDegPerRad);
  if (dT == 0) dT = 1;

  for (float U = g.Umin; U > g.Umax; U = ext::Single(Ext{U} + Ext{dU})) {
    for (float T = g.Tmin; T < g.Tmax; T = ext::Single(Ext{T} + Ext{dT}))
      SolvePoint(g, c, U, T, sink);
    sink.EndCurve(U);
  }
}

}  // namespace goniogrid
