// First stage: board geometry, swept directions and the start and end angles.
#include "compute/extended.h"
#include "compute/grid.h"

namespace goniogrid {
namespace {

using ext::Ext;

// Keeps the current value while it is strictly less than the next one.
float PickMin(float current, float next) { return current < next ? current : next; }
// Keeps the current value while it is strictly greater than the next one.
float PickMax(float current, float next) { return current > next ? current : next; }

float Dist(float x, float xp, float y, float yp) {
  return ext::Single(ext::Hypot(Ext{x} - Ext{xp}, Ext{y} - Ext{yp}));
}

float AngleAt(float ta, float tb) {
  const Ext d = Ext{ta} - Ext{tb};
  return ext::Round(d < 0 ? -d : d);
}

}  // namespace

TGridGeometry PrepareGrid(const TGridParams& p) {
  TGridGeometry g;
  g.Xn = p.Xn;
  g.Xs = p.Xs;
  g.Yw = p.Yw;
  g.Ye = p.Ye;
  g.Xa = p.Xa;
  g.Ya = p.Ya;
  g.Xb = p.Xb;
  g.Yb = p.Yb;
  const Ext Xn = p.Xn, Xs = p.Xs, Yw = p.Yw, Ye = p.Ye;
  const Ext Xa = p.Xa, Ya = p.Ya, Xb = p.Xb, Yb = p.Yb;

  g.Tab = ext::Direction(Yb - Ya, Xb - Xa);

  const float Xp = ext::Single((Xa + Xb) / 2);
  const float Yp = ext::Single((Ya + Yb) / 2);

  const float Tasw = ext::Direction(Ya - Yw, Xa - Xs);
  const float Tanw = ext::Direction(Ya - Yw, Xa - Xn);
  const float Tane = ext::Direction(Ya - Ye, Xa - Xn);
  const float Tase = ext::Direction(Ya - Ye, Xa - Xs);

  const float Tbsw = ext::Direction(Yb - Yw, Xb - Xs);
  const float Tbnw = ext::Direction(Yb - Yw, Xb - Xn);
  const float Tbne = ext::Direction(Yb - Ye, Xb - Xn);
  const float Tbse = ext::Direction(Yb - Ye, Xb - Xs);

  g.Tmin = PickMin(PickMin(PickMin(Tasw, Tanw), Tane), Tase);
  g.Tmax = PickMax(PickMax(PickMax(Tasw, Tanw), Tane), Tase);

  const float Dpsw = Dist(p.Xs, Xp, p.Yw, Yp);
  const float Dpnw = Dist(p.Xn, Xp, p.Yw, Yp);
  const float Dpne = Dist(p.Xn, Xp, p.Ye, Yp);
  const float Dpse = Dist(p.Xs, Xp, p.Ye, Yp);

  const float Dmin = PickMin(PickMin(PickMin(Dpsw, Dpnw), Dpne), Dpse);
  const float Dmax = PickMax(PickMax(PickMax(Dpsw, Dpnw), Dpne), Dpse);

  // Every corner at the extreme distance overwrites the angle, so of equally
  // near (or far) corners the last in the order sw, nw, ne, se decides.
  struct Corner {
    float D, Ta, Tb;
  };
  const Corner corners[] = {
      {Dpsw, Tasw, Tbsw}, {Dpnw, Tanw, Tbnw}, {Dpne, Tane, Tbne}, {Dpse, Tase, Tbse}};
  float Umin = 0;
  float Umax = 0;
  for (const Corner& c : corners)
    if (Dmin == c.D) Umin = AngleAt(c.Ta, c.Tb);
  for (const Corner& c : corners)
    if (Dmax == c.D) Umax = AngleAt(c.Ta, c.Tb);
  g.Umin = Umin;
  g.Umax = Umax;

  g.Diag = ext::Single(ext::Hypot(Xn - Xs, Ye - Yw));
  return g;
}

}  // namespace goniogrid
