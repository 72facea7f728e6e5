#include "plot/map_frame.h"

namespace goniogrid::plot {

TMapPoint TMapFrame::ToMap(ext::Ext X, ext::Ext Y) const {
  // Relative to the south-west corner, as the sweep measures its points.
  return {(Y - Yw) / c, (X - Xs) / c};
}

TMapFrame MapFrame(const road::TRunRecord& record) {
  const TGridGeometry& g = record.Geometry;
  TMapFrame f;
  f.Xs = g.Xs;
  f.Yw = g.Yw;
  // The sweep's c: the extended quotient rounded once to single.
  const float c = static_cast<float>(record.ScaleDenominator / 100);
  if (c > 0) {
    f.c = c;
  } else {
    f.c = 1;
    f.TrueScale = false;
  }
  f.Width = (static_cast<ext::Ext>(g.Ye) - g.Yw) / f.c;
  f.Height = (static_cast<ext::Ext>(g.Xn) - g.Xs) / f.c;
  f.A = f.ToMap(g.Xa, g.Ya);
  f.B = f.ToMap(g.Xb, g.Yb);
  return f;
}

}  // namespace goniogrid::plot
