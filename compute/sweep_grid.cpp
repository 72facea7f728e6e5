// Second stage: steps from the scale, then the sweep over angles and directions.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compute/extended.h"
#include "compute/grid.h"
#if GONIOGRID_SOFT_EXTENDED
#include "compute/normal_steps.h"
#endif

namespace goniogrid {
namespace {

using ext::Ext;

// The cotangent of the angle at the right point and its products with the
// left point's coordinates, the terms of the two numerators it enters.
struct TRightTerms {
  Ext Cot;
  Ext CotXa;
  Ext CotYa;
#if GONIOGRID_SOFT_EXTENDED
  bool Normal = false;  // all three normal numbers
#endif
};

// Those terms for the angles T2 met so far. With whole-degree steps the angle at
// the right point, 180 - T1 - U, repeats along the diagonals of curves and
// directions, so the sweep meets few distinct ones many times. A cotangent
// is a function of its argument alone, so remembered terms are the ones the
// formula would give; a fault is never remembered (Cot throws before
// anything is stored) and is met where it was.
class TRightTermsByAngle {
 public:
  TRightTermsByAngle(Ext Xa, Ext Ya)
      : Xa_(Xa), Ya_(Ya), keys_(kSlots, kEmpty), values_(kSlots) {}

  // The terms of the angle T2 (degrees): of its radians a2, rounded to
  // single as the formula rounds them.
#if GONIOGRID_SOFT_EXTENDED
  // The same when they are remembered, else null; inline, without the
  // cotangent, for the steps on normal values.
  const TRightTerms* Remembered(float T2) const {
    const std::uint32_t key = std::bit_cast<std::uint32_t>(T2);
    const std::size_t slot = Slot(key);
    return keys_[slot] == key ? &values_[slot] : nullptr;
  }
#endif

  const TRightTerms& Of(float T2) {
    const std::uint32_t key = std::bit_cast<std::uint32_t>(T2);
    const std::size_t slot = Slot(key);
    TRightTerms& terms = values_[slot];
    if (keys_[slot] == key) return terms;
    const float a2 = ext::Single(Ext{T2} * ext::kRadPerDeg);
    const Ext cot = ext::Cot(a2);
    keys_[slot] = key;
    terms = {cot, cot * Xa_, cot * Ya_};
#if GONIOGRID_SOFT_EXTENDED
    terms.Normal = ext::normal::IsNormal(terms.Cot.Bits()) &&
                   ext::normal::IsNormal(terms.CotXa.Bits()) &&
                   ext::normal::IsNormal(terms.CotYa.Bits());
#endif
    return terms;
  }

 private:
  static constexpr int kSlotBits = 11;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static std::size_t Slot(std::uint32_t key) { return (key * 0x9E3779B1u) >> (32 - kSlotBits); }
  // A NaN: no angle of the sweep is one (rounding it to single faults first).
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  Ext Xa_, Ya_;
  // On the heap (over 100 KB): a build runs inside the builds nested below
  // it in the window, each with its own sweep on the one stack.
  std::vector<std::uint32_t> keys_;
  std::vector<TRightTerms> values_;
};

// What one direction T of the sweep gives whatever the curve: the angle at
// the left point, 180 minus it, its cotangent and the products of that with
// the right point's coordinates, and the next direction.
struct TDirection {
  float T1 = 0;
  Ext Supplement;
  Ext Cot1;
  Ext Cot1Xb;
  Ext Cot1Yb;
  float Next = 0;
#if GONIOGRID_SOFT_EXTENDED
  bool Normal = false;  // Supplement and the three terms normal numbers
#endif
};

#if GONIOGRID_SOFT_EXTENDED
// What the sweep's steps on normal values read besides a direction and an
// angle: the base points and edges, the bounds of the board and the map
// centimetre prepared as a divisor.
struct TNormalConstants {
  ext::normal::TSoftExt Xa, Ya, Xb, Yb, Xs, Yw;
  Ext WidthX, WidthY;
  ext::normal::TDivisor C;
};

// One direction T of the curve U by the formula of the sweep below, step
// for step in the same order, on normal values (compute/normal_steps.h):
// false, having delivered nothing, when a step's result is not a normal
// number; the checked steps then compute the direction again and meet what
// it is (a fault, a zero, a subnormal) where they meet it.
bool NormalDirection(const TDirection& d, ext::normal::TSoftExt U, TRightTermsByAngle& right,
                     const TNormalConstants& k, TGridSink& sink) {
  namespace n = ext::normal;
  n::TSoftExt v;
  float T2;
  if (!n::Sub(d.Supplement.Bits(), U, v) || !n::Single(v, T2)) return false;
  const TRightTerms* remembered = right.Remembered(T2);
  const TRightTerms& t2 = remembered != nullptr ? *remembered : right.Of(T2);
  if (!t2.Normal) return false;
  n::TSoftExt den, nx, ny, qx, qy;
  if (!n::Add(d.Cot1.Bits(), t2.Cot.Bits(), den)) return false;
  if (!n::Add(t2.CotXa.Bits(), d.Cot1Xb.Bits(), nx) || !n::Sub(nx, k.Ya, nx) ||
      !n::Add(nx, k.Yb, nx))
    return false;
  if (!n::Add(t2.CotYa.Bits(), d.Cot1Yb.Bits(), ny) || !n::Add(ny, k.Xa, ny) ||
      !n::Sub(ny, k.Xb, ny))
    return false;
  const n::TDivisor divisor = n::Prepare(den);
  float x, y;
  if (!n::Div(nx, divisor, qx) || !n::Sub(qx, k.Xs, qx) || !n::Single(qx, x)) return false;
  if (!n::Div(ny, divisor, qy) || !n::Sub(qy, k.Yw, qy) || !n::Single(qy, y)) return false;
  if (x >= 0 && Ext{x} <= k.WidthX && y >= 0 && Ext{y} <= k.WidthY) {
    const Ext ex{x}, ey{y};
    n::TSoftExt x_cm, y_cm;
    if (!n::IsNormal(ex.Bits()) || !n::IsNormal(ey.Bits()) || !n::Div(ex.Bits(), k.C, x_cm) ||
        !n::Div(ey.Bits(), k.C, y_cm))
      return false;
    sink.AddPoint(Ext::FromBits(x_cm), Ext::FromBits(y_cm));
  }
  return true;
}
#endif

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
  TRightTermsByAngle right(Xa, Ya);
  // Every curve sweeps the same directions T from Tmin by dT, so what
  // depends on T alone (T1, its cotangent and the terms made of it) is the
  // same from curve to curve: worked out on the first curve, in the order the
  // formula takes it (a fault is met where it is met there), then read.
  std::vector<TDirection> directions;
#if GONIOGRID_SOFT_EXTENDED
  // The steps on normal values need a normal map centimetre; the checked
  // steps take every direction otherwise.
  const Ext ext_c{c};
  const bool normal_c = ext::normal::IsNormal(ext_c.Bits());
  const TNormalConstants k{Xa.Bits(),
                           Ya.Bits(),
                           Xb.Bits(),
                           Yb.Bits(),
                           Ext{g.Xs}.Bits(),
                           Ext{g.Yw}.Bits(),
                           width_x,
                           width_y,
                           normal_c ? ext::normal::Prepare(ext_c.Bits()) : ext::normal::TDivisor{}};
#endif

  for (float U = g.Umin; U > g.Umax; U = ext::Single(Ext{U} + Ext{dU})) {
#if GONIOGRID_SOFT_EXTENDED
    const ext::normal::TSoftExt U_bits = Ext{U}.Bits();
#endif
    std::size_t i = 0;
    for (float T = g.Tmin; T < g.Tmax; ++i) {
      const bool known = i < directions.size();
      TDirection d;
      if (known) {
#if GONIOGRID_SOFT_EXTENDED
        const TDirection& remembered = directions[i];
        if (remembered.Normal && normal_c && NormalDirection(remembered, U_bits, right, k, sink)) {
          T = remembered.Next;
          continue;
        }
#endif
        d = directions[i];
      } else {
        d.T1 = ext::Single(Ext{g.Tab} - Ext{T});
        d.Supplement = Ext{180} - Ext{d.T1};
      }
      // Forward intersection by the cotangent formula for the direction T of
      // the curve U.
      const float T2 = ext::Single(d.Supplement - Ext{U});
      const TRightTerms& t2 = right.Of(T2);
      if (!known) {
        const float a1 = ext::Single(Ext{d.T1} * ext::kRadPerDeg);
        d.Cot1 = ext::Cot(a1);
        d.Cot1Xb = d.Cot1 * Xb;
        d.Cot1Yb = d.Cot1 * Yb;
      }
      // Sums of products of singles stay far inside the extended range
      // (below 2^260), so these steps cannot overflow and need no check; the
      // quotients are checked for the zero divisor, and a non-zero divisor,
      // a sum of two singles, is at least 2^-149, which keeps them below
      // 2^410. What can fault is the division by zero and the rounding to
      // single, as before.
      const Ext den = d.Cot1 + t2.Cot;

      const Ext nx = t2.CotXa + d.Cot1Xb - Ya + Yb;
      const float x = ext::Single(ext::Div(nx, den) - Ext{g.Xs});
      const Ext ny = t2.CotYa + d.Cot1Yb + Xa - Xb;
      const float y = ext::Single(ext::Div(ny, den) - Ext{g.Yw});

      // On the board: all four bounds inclusive, tested in this order.
      if (x >= 0 && Ext{x} <= width_x && y >= 0 && Ext{y} <= width_y) {
        const Ext x_cm = ext::Div(x, c);
        const Ext y_cm = ext::Div(y, c);
        sink.AddPoint(x_cm, y_cm);
      }
      if (!known) {
        d.Next = ext::Single(Ext{T} + Ext{dT});
#if GONIOGRID_SOFT_EXTENDED
        d.Normal = ext::normal::IsNormal(d.Supplement.Bits()) &&
                   ext::normal::IsNormal(d.Cot1.Bits()) &&
                   ext::normal::IsNormal(d.Cot1Xb.Bits()) && ext::normal::IsNormal(d.Cot1Yb.Bits());
#endif
        directions.push_back(d);
      }
      T = d.Next;
    }
    sink.EndCurve(U);
  }
}

}  // namespace goniogrid
