#include "plot/ground.h"

#include <cmath>

namespace goniogrid::plot {

TGroundPoint GroundOfListed(const TMapFrame& frame, ext::Ext x_cm, ext::Ext y_cm) {
  return {frame.Xs + x_cm * frame.c, frame.Yw + y_cm * frame.c};
}

TGroundPoint TGroundCurve::At(ext::Ext angle) const {
  return {Centre.X + Radius * ext::cr::sin(angle), Centre.Y + Radius * ext::cr::cos(angle)};
}

TGroundGrid GroundGrid(const road::TRunRecord& record) {
  const TGridGeometry& g = record.Geometry;
  const TMapFrame frame = MapFrame(record);
  TGroundGrid grid;
  grid.c = frame.c;
  grid.TrueScale = frame.TrueScale;
  grid.A = {g.Xa, g.Ya};
  grid.B = {g.Xb, g.Yb};
  grid.Board = {TGroundPoint{g.Xs, g.Yw}, TGroundPoint{g.Xs, g.Ye}, TGroundPoint{g.Xn, g.Ye},
                TGroundPoint{g.Xn, g.Yw}};

  // The circles in metres east and north of the south-west corner, where the
  // arcs of the map frame are found; moved to the ground afterwards.
  const ext::Ext Xs = g.Xs;
  const ext::Ext Yw = g.Yw;
  const auto local = [&](const TGroundPoint& p) { return TMapPoint{p.Y - Yw, p.X - Xs}; };
  const TMapPoint a = local(grid.A);
  const TMapPoint b = local(grid.B);
  const ext::Ext width = static_cast<ext::Ext>(g.Ye) - g.Yw;
  const ext::Ext height = static_cast<ext::Ext>(g.Xn) - g.Xs;

  for (const road::TRunCurve& run_curve : record.Curves) {
    TGroundCurve curve;
    curve.U = run_curve.U;
    if (const auto circle = CurveCircle(a, b, run_curve.U)) {
      curve.HasCircle = true;
      curve.Centre = {Xs + circle->Centre.North, Yw + circle->Centre.East};
      curve.Radius = circle->Radius;
      curve.Pieces = CurveOnBoard(*circle, a, b, width, height);
    }
    for (const auto& [x_cm, y_cm] : run_curve.Points)
      curve.Points.push_back({x_cm, y_cm, GroundOfListed(frame, x_cm, y_cm)});
    grid.Curves.push_back(std::move(curve));
  }
  return grid;
}

}  // namespace goniogrid::plot
