#include "geo/geo_features.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "survey/fix_report.h"

namespace goniogrid::geo {
namespace {

// Deepest bisection of one chord; a chord of a 10 km edge halved 24 times is
// under a millimetre.
constexpr int kMaxDepth = 24;
// The densification aims a millimetre inside the tolerance, which leaves room
// for the rounding of the coordinates to 9 decimals (under a tenth of a
// millimetre) and for the way back by PROJ (a change of datum in two
// dimensions comes back up to half a millimetre aside).
constexpr ext::Ext kChordTarget = ext::FromBits(0x3FF8, 0x9374BC6A7EF9DB23);  // 0.01 - 0.001
// Most pieces one arc is first cut into.
constexpr ext::Ext kMaxPieces = 1 << 20;

using TAt = std::function<plot::TGroundPoint(ext::Ext)>;
using TOff = std::function<ext::Ext(const plot::TGroundPoint&)>;

// Appends the vertices after `g0` up to `g1` (the points at t0 and t1),
// halving the chord until its middle in longitude and latitude comes back to
// the ground within the tolerance of the true line.
void Refine(const TGeoTransform& transform, const TAt& at, const TOff& off, ext::Ext t0,
            ext::Ext t1, const TLonLat& g0, const TLonLat& g1, int depth,
            std::vector<TLonLat>& out) {
  const TLonLat middle{(g0.Lon + g1.Lon) / 2, (g0.Lat + g1.Lat) / 2};
  if (depth < kMaxDepth && off(transform.ToGround(middle)) > kChordTarget) {
    const ext::Ext tm = (t0 + t1) / 2;
    const TLonLat gm = transform.ToLonLat(at(tm));
    Refine(transform, at, off, t0, tm, g0, gm, depth + 1, out);
    Refine(transform, at, off, tm, t1, gm, g1, depth + 1, out);
    return;
  }
  out.push_back(g1);
}

// The line through at(t) for t over the given parameters, refined.
std::vector<TLonLat> Densify(const TGeoTransform& transform, const TAt& at, const TOff& off,
                             const std::vector<ext::Ext>& ts) {
  std::vector<TLonLat> out;
  out.push_back(transform.ToLonLat(at(ts.front())));
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    const TLonLat g0 = out.back();
    const TLonLat g1 = transform.ToLonLat(at(ts[i + 1]));
    Refine(transform, at, off, ts[i], ts[i + 1], g0, g1, 0, out);
  }
  return out;
}

// The piece of the curve's circle, cut so that no chord on the ground is
// farther than the target from the arc: a chord over the angle theta
// strays by its sagitta 2 R sin^2(theta / 4).
std::vector<TLonLat> ArcLine(const TGeoTransform& transform, const plot::TGroundCurve& curve,
                             const plot::TArcSpan& span) {
  const ext::Ext R = curve.Radius;
  const ext::Ext q = ext::sqrt(kChordTarget / (2 * R));
  const ext::Ext most = q < 1 ? 4 * ext::cr::asin(q) : span.Sweep;
  const ext::Ext n = std::clamp(ext::ceil(span.Sweep / most), ext::Ext(1), kMaxPieces);
  std::vector<ext::Ext> ts;
  for (ext::Ext i = 0; i <= n; i = i + 1)
    ts.push_back(i == n ? span.Start + span.Sweep : span.Start + span.Sweep * i / n);
  return Densify(
      transform, [&](ext::Ext t) { return curve.At(t); },
      [&](const plot::TGroundPoint& p) {
        return ext::fabs(ext::cr::hypot(p.X - curve.Centre.X, p.Y - curve.Centre.Y) - R);
      },
      ts);
}

// The straight edge from p to q, as drawn in longitude and latitude.
std::vector<TLonLat> EdgeLine(const TGeoTransform& transform, const plot::TGroundPoint& p,
                              const plot::TGroundPoint& q) {
  const ext::Ext dX = q.X - p.X;
  const ext::Ext dY = q.Y - p.Y;
  const ext::Ext length = ext::cr::hypot(dX, dY);
  return Densify(
      transform,
      [&](ext::Ext t) {
        return plot::TGroundPoint{p.X + dX * t, p.Y + dY * t};
      },
      [&](const plot::TGroundPoint& m) {
        if (!(length > 0)) return ext::cr::hypot(m.X - p.X, m.Y - p.Y);
        return ext::fabs((m.X - p.X) * dY - (m.Y - p.Y) * dX) / length;
      },
      {0, 1});
}

}  // namespace

std::string_view KindName(TGeoKind kind) {
  switch (kind) {
    case TGeoKind::Board:
      return "board";
    case TGeoKind::Curve:
      return "curve";
    case TGeoKind::Point:
      return "point";
    case TGeoKind::Base:
      return "base";
    case TGeoKind::Fix:
      break;
  }
  return "fix";
}

TGeoGrid GeoGrid(const road::TRunRecord& record, std::string_view crs, const survey::TFixShown* fix,
                 std::string_view operation) {
  const plot::TGroundGrid ground = plot::GroundGrid(record);
  const TGeoTransform transform(crs, operation, ground.Board);
  TGeoGrid grid;
  grid.CrsName = transform.CrsName();

  TGeoFeature board;
  board.Kind = TGeoKind::Board;
  board.Vertices.push_back(transform.ToLonLat(ground.Board[0]));
  for (size_t i = 0; i < ground.Board.size(); ++i) {
    const std::vector<TLonLat> edge =
        EdgeLine(transform, ground.Board[i], ground.Board[(i + 1) % ground.Board.size()]);
    board.Vertices.insert(board.Vertices.end(), edge.begin() + 1, edge.end());
  }
  grid.Features.push_back(std::move(board));

  for (const plot::TGroundCurve& curve : ground.Curves) {
    for (const plot::TArcSpan& span : curve.Pieces) {
      TGeoFeature line;
      line.Kind = TGeoKind::Curve;
      line.HasU = true;
      line.U = curve.U;
      line.Vertices = ArcLine(transform, curve, span);
      grid.Features.push_back(std::move(line));
    }
  }
  for (const plot::TGroundCurve& curve : ground.Curves) {
    for (const plot::TGroundGridPoint& p : curve.Points) {
      TGeoFeature point;
      point.Kind = TGeoKind::Point;
      point.HasU = true;
      point.U = curve.U;
      point.Vertices = {transform.ToLonLat(p.Ground)};
      point.x_cm = p.x_cm;
      point.y_cm = p.y_cm;
      point.Ground = p.Ground;
      grid.Features.push_back(std::move(point));
    }
  }
  for (const auto& [name, p] : {std::pair{u"A", ground.A}, std::pair{u"B", ground.B}}) {
    TGeoFeature base;
    base.Kind = TGeoKind::Base;
    base.Name = name;
    base.Vertices = {transform.ToLonLat(p)};
    base.Ground = p;
    grid.Features.push_back(std::move(base));
  }
  if (fix && fix->Fix) {
    const survey::TFix& f = *fix->Fix;
    const plot::TMapFrame frame = plot::MapFrame(record);
    TGeoFeature position;
    position.Kind = TGeoKind::Fix;
    position.Name = u"P";
    position.Vertices = {transform.ToLonLat(f.P)};
    position.Ground = f.P;
    TGeoFixValues& values = position.Fix;
    if (frame.TrueScale) {
      const plot::TMapPoint p = frame.ToMap(f.P.X, f.P.Y);
      position.x_cm = p.North;
      position.y_cm = p.East;
      values.HasMap = true;
      values.OnBoard =
          p.North >= 0 && p.North <= frame.Height && p.East >= 0 && p.East <= frame.Width;
    }
    values.Crossing = f.Crossing;
    values.Major = f.Ellipse.Major;
    values.Minor = f.Ellipse.Minor;
    values.Bearing = f.Ellipse.Bearing;
    values.Sigma = fix->Marks.Sigma;
    values.NearDanger = f.NearDanger;
    values.Report = survey::FixReport(fix->Marks, f, frame.TrueScale ? &frame : nullptr);
    grid.Features.push_back(std::move(position));
  }
  grid.Operations = transform.Used(ground.Board);
  return grid;
}

}  // namespace goniogrid::geo
