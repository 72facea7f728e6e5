#include "plot/arc.h"
#include "plot/decimals.h"

#include <algorithm>
#include <cmath>

namespace goniogrid::plot {
namespace {

// 1e-12 and 4/3, rounded to extended.
constexpr ext::Ext kTolerance = k1e12Th;
constexpr ext::Ext kFourThirds = ext::FromBits(0x3FFF, 0xAAAAAAAAAAAAAAAB);
constexpr ext::Ext kTwoPi = ext::FromBits(0x4001, 0xC90FDAA22168C235);  // 2 pi

// The angle brought into [0, 2 pi).
ext::Ext Turn(ext::Ext angle) {
  ext::Ext t = ext::fmod(angle, kTwoPi);
  if (t < 0) t += kTwoPi;
  if (t >= kTwoPi) t = 0;
  return t;
}

}  // namespace

std::optional<TCircle> CurveCircle(const TMapPoint& a, const TMapPoint& b, ext::Ext U) {
  if (!(U > 0 && U < 180)) return std::nullopt;
  const ext::Ext dE = b.East - a.East;
  const ext::Ext dN = b.North - a.North;
  const ext::Ext d = ext::cr::hypot(dE, dN);
  if (!(d > 0) || !ext::isfinite(d)) return std::nullopt;
  const ext::Ext rad = U * (kPi / 180);
  const ext::Ext s = ext::cr::sin(rad);
  const ext::Ext half = d / 2;
  // The left normal of A->B: the direction turned a quarter counter-clockwise.
  const ext::Ext nE = -dN / d;
  const ext::Ext nN = dE / d;
  const ext::Ext h = half * ext::cr::cos(rad) / s;
  TCircle c;
  c.Centre = {(a.East + b.East) / 2 + nE * h, (a.North + b.North) / 2 + nN * h};
  c.Radius = half / s;
  return c;
}

TMapPoint PointAt(const TCircle& circle, ext::Ext angle) {
  return {circle.Centre.East + circle.Radius * ext::cr::cos(angle),
          circle.Centre.North + circle.Radius * ext::cr::sin(angle)};
}

ext::Ext AngleOf(const TCircle& circle, const TMapPoint& p) {
  return ext::cr::atan2(p.North - circle.Centre.North, p.East - circle.Centre.East);
}

bool SpanHolds(const TArcSpan& span, ext::Ext angle, ext::Ext slack) {
  const ext::Ext t = Turn(angle - span.Start);
  return t <= span.Sweep + slack || t >= kTwoPi - slack;
}

namespace {

// The pieces of the arc from the angle `from` counter-clockwise over `whole`
// that lie on the board.
std::vector<TArcSpan> ArcOnBoard(const TCircle& circle, ext::Ext from, ext::Ext whole,
                                 ext::Ext width, ext::Ext height) {
  std::vector<TArcSpan> spans;
  if (!(width >= 0 && height >= 0) || !(whole > 0)) return spans;

  // Where the circle crosses the lines of the four edges, as offsets from B.
  std::vector<ext::Ext> cuts{0, whole};
  const auto cut = [&](ext::Ext angle) {
    const ext::Ext t = Turn(angle - from);
    if (t > 0 && t < whole) cuts.push_back(t);
  };
  const ext::Ext R = circle.Radius;
  for (const ext::Ext east : {ext::Ext(0), width}) {
    const ext::Ext q = (east - circle.Centre.East) / R;
    if (ext::fabs(q) <= 1) {
      const ext::Ext alpha = ext::cr::acos(q);
      cut(alpha);
      cut(-alpha);
    }
  }
  for (const ext::Ext north : {ext::Ext(0), height}) {
    const ext::Ext q = (north - circle.Centre.North) / R;
    if (ext::fabs(q) <= 1) {
      const ext::Ext beta = ext::cr::asin(q);
      cut(beta);
      cut(kPi - beta);
    }
  }
  std::sort(cuts.begin(), cuts.end());

  // Between two cuts the arc is wholly inside or wholly outside; its middle
  // tells which. The tolerance lets an arc that runs along an edge count.
  const ext::Ext tolE = kTolerance * std::max(ext::Ext(1), width);
  const ext::Ext tolN = kTolerance * std::max(ext::Ext(1), height);
  bool open = false;  // the last piece reaches the current cut
  ext::Ext begin = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const ext::Ext t0 = cuts[i];
    const ext::Ext t1 = cuts[i + 1];
    if (!(t1 > t0)) continue;
    const TMapPoint m = PointAt(circle, from + (t0 + t1) / 2);
    const bool inside =
        m.East >= -tolE && m.East <= width + tolE && m.North >= -tolN && m.North <= height + tolN;
    if (inside && !open) begin = t0;
    if (inside) {
      if (open) spans.pop_back();
      spans.push_back({from + begin, t1 - begin});
    }
    open = inside;
  }
  return spans;
}

}  // namespace

std::vector<TArcSpan> CurveOnBoard(const TCircle& circle, const TMapPoint& a, const TMapPoint& b,
                                   ext::Ext width, ext::Ext height) {
  const ext::Ext from = AngleOf(circle, b);
  return ArcOnBoard(circle, from, Turn(AngleOf(circle, a) - from), width, height);
}

std::vector<TArcSpan> CircleOnBoard(const TCircle& circle, ext::Ext width, ext::Ext height) {
  if (!(circle.Radius > 0) || !ext::isfinite(circle.Radius)) return {};
  std::vector<TArcSpan> spans = ArcOnBoard(circle, 0, kTwoPi, width, height);
  // A piece through the angle 0 comes as two: its end and its start.
  if (spans.size() >= 2 && spans.front().Start == 0 &&
      spans.back().Start + spans.back().Sweep == kTwoPi) {
    spans.front() = {spans.back().Start, spans.back().Sweep + spans.front().Sweep};
    spans.pop_back();
  }
  return spans;
}

bool SpanMeetsBox(const TCircle& circle, const TArcSpan& span, const TMapPoint& lo,
                  const TMapPoint& hi) {
  if (!(span.Sweep > 0) || !(lo.East <= hi.East && lo.North <= hi.North)) return false;
  const auto inside = [&](const TMapPoint& p) {
    return p.East >= lo.East && p.East <= hi.East && p.North >= lo.North && p.North <= hi.North;
  };
  // A span that begins or ends in the box meets it; else it enters the box
  // through an edge.
  if (inside(PointAt(circle, span.Start)) || inside(PointAt(circle, span.Start + span.Sweep)))
    return true;
  const ext::Ext R = circle.Radius;
  const ext::Ext slack = k1e15Th;
  // The circle meets the vertical edge line at centre.North +- sqrt(R^2 - dE^2).
  for (const ext::Ext east : {lo.East, hi.East}) {
    const ext::Ext dE = east - circle.Centre.East;
    const ext::Ext q = R * R - dE * dE;
    if (q < 0) continue;
    for (const ext::Ext sign : {ext::Ext(1), ext::Ext(-1)}) {
      const ext::Ext north = circle.Centre.North + sign * ext::sqrt(q);
      if (north >= lo.North && north <= hi.North &&
          SpanHolds(span, AngleOf(circle, {east, north}), slack))
        return true;
    }
  }
  for (const ext::Ext north : {lo.North, hi.North}) {
    const ext::Ext dN = north - circle.Centre.North;
    const ext::Ext q = R * R - dN * dN;
    if (q < 0) continue;
    for (const ext::Ext sign : {ext::Ext(1), ext::Ext(-1)}) {
      const ext::Ext east = circle.Centre.East + sign * ext::sqrt(q);
      if (east >= lo.East && east <= hi.East &&
          SpanHolds(span, AngleOf(circle, {east, north}), slack))
        return true;
    }
  }
  return false;
}

std::vector<TCubic> SpanCubics(const TCircle& circle, const TArcSpan& span) {
  std::vector<TCubic> cubics;
  if (!(span.Sweep > 0)) return cubics;
  const ext::Ext piece = kPi / 12;
  const int n = std::max(1, static_cast<int>(ext::ceil(span.Sweep / piece)));
  const ext::Ext theta = span.Sweep / n;
  // The control arms of a circular arc of angle theta: 4/3 tan(theta/4) R.
  const ext::Ext arm = kFourThirds * ext::cr::tan(theta / 4) * circle.Radius;
  for (int i = 0; i < n; ++i) {
    const ext::Ext a0 = span.Start + theta * i;
    const ext::Ext a1 = i + 1 == n ? span.Start + span.Sweep : span.Start + theta * (i + 1);
    const TMapPoint p0 = PointAt(circle, a0);
    const TMapPoint p3 = PointAt(circle, a1);
    const TMapPoint p1{p0.East - arm * ext::cr::sin(a0), p0.North + arm * ext::cr::cos(a0)};
    const TMapPoint p2{p3.East + arm * ext::cr::sin(a1), p3.North - arm * ext::cr::cos(a1)};
    cubics.push_back({p0, p1, p2, p3});
  }
  return cubics;
}

}  // namespace goniogrid::plot
