#include "plot/arc.h"

#include <algorithm>
#include <cmath>

namespace goniogrid::plot {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;

// The angle brought into [0, 2 pi).
long double Turn(long double angle) {
  long double t = std::fmod(angle, kTwoPi);
  if (t < 0) t += kTwoPi;
  if (t >= kTwoPi) t = 0;
  return t;
}

}  // namespace

std::optional<TCircle> CurveCircle(const TMapPoint& a, const TMapPoint& b, long double U) {
  if (!(U > 0 && U < 180)) return std::nullopt;
  const long double dE = b.East - a.East;
  const long double dN = b.North - a.North;
  const long double d = std::hypot(dE, dN);
  if (!(d > 0) || !std::isfinite(d)) return std::nullopt;
  const long double rad = U * (kPi / 180);
  const long double s = std::sin(rad);
  const long double half = d / 2;
  // The left normal of A->B: the direction turned a quarter counter-clockwise.
  const long double nE = -dN / d;
  const long double nN = dE / d;
  const long double h = half * std::cos(rad) / s;
  TCircle c;
  c.Centre = {(a.East + b.East) / 2 + nE * h, (a.North + b.North) / 2 + nN * h};
  c.Radius = half / s;
  return c;
}

TMapPoint PointAt(const TCircle& circle, long double angle) {
  return {circle.Centre.East + circle.Radius * std::cos(angle),
          circle.Centre.North + circle.Radius * std::sin(angle)};
}

long double AngleOf(const TCircle& circle, const TMapPoint& p) {
  return std::atan2(p.North - circle.Centre.North, p.East - circle.Centre.East);
}

bool SpanHolds(const TArcSpan& span, long double angle, long double slack) {
  const long double t = Turn(angle - span.Start);
  return t <= span.Sweep + slack || t >= kTwoPi - slack;
}

namespace {

// The pieces of the arc from the angle `from` counter-clockwise over `whole`
// that lie on the board.
std::vector<TArcSpan> ArcOnBoard(const TCircle& circle, long double from, long double whole,
                                 long double width, long double height) {
  std::vector<TArcSpan> spans;
  if (!(width >= 0 && height >= 0) || !(whole > 0)) return spans;

  // Where the circle crosses the lines of the four edges, as offsets from B.
  std::vector<long double> cuts{0, whole};
  const auto cut = [&](long double angle) {
    const long double t = Turn(angle - from);
    if (t > 0 && t < whole) cuts.push_back(t);
  };
  const long double R = circle.Radius;
  for (const long double east : {0.0L, width}) {
    const long double q = (east - circle.Centre.East) / R;
    if (std::fabs(q) <= 1) {
      const long double alpha = std::acos(q);
      cut(alpha);
      cut(-alpha);
    }
  }
  for (const long double north : {0.0L, height}) {
    const long double q = (north - circle.Centre.North) / R;
    if (std::fabs(q) <= 1) {
      const long double beta = std::asin(q);
      cut(beta);
      cut(kPi - beta);
    }
  }
  std::sort(cuts.begin(), cuts.end());

  // Between two cuts the arc is wholly inside or wholly outside; its middle
  // tells which. The tolerance lets an arc that runs along an edge count.
  const long double tolE = 1e-12L * std::max(1.0L, width);
  const long double tolN = 1e-12L * std::max(1.0L, height);
  bool open = false;  // the last piece reaches the current cut
  long double begin = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const long double t0 = cuts[i];
    const long double t1 = cuts[i + 1];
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
                                   long double width, long double height) {
  const long double from = AngleOf(circle, b);
  return ArcOnBoard(circle, from, Turn(AngleOf(circle, a) - from), width, height);
}

std::vector<TArcSpan> CircleOnBoard(const TCircle& circle, long double width, long double height) {
  if (!(circle.Radius > 0) || !std::isfinite(circle.Radius)) return {};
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
  const long double R = circle.Radius;
  const long double slack = 1e-15L;
  // The circle meets the vertical edge line at centre.North +- sqrt(R^2 - dE^2).
  for (const long double east : {lo.East, hi.East}) {
    const long double dE = east - circle.Centre.East;
    const long double q = R * R - dE * dE;
    if (q < 0) continue;
    for (const long double sign : {1.0L, -1.0L}) {
      const long double north = circle.Centre.North + sign * std::sqrt(q);
      if (north >= lo.North && north <= hi.North &&
          SpanHolds(span, AngleOf(circle, {east, north}), slack))
        return true;
    }
  }
  for (const long double north : {lo.North, hi.North}) {
    const long double dN = north - circle.Centre.North;
    const long double q = R * R - dN * dN;
    if (q < 0) continue;
    for (const long double sign : {1.0L, -1.0L}) {
      const long double east = circle.Centre.East + sign * std::sqrt(q);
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
  const long double piece = kPi / 12;
  const int n = std::max(1, static_cast<int>(std::ceil(span.Sweep / piece)));
  const long double theta = span.Sweep / n;
  // The control arms of a circular arc of angle theta: 4/3 tan(theta/4) R.
  const long double arm = 4.0L / 3.0L * std::tan(theta / 4) * circle.Radius;
  for (int i = 0; i < n; ++i) {
    const long double a0 = span.Start + theta * i;
    const long double a1 = i + 1 == n ? span.Start + span.Sweep : span.Start + theta * (i + 1);
    const TMapPoint p0 = PointAt(circle, a0);
    const TMapPoint p3 = PointAt(circle, a1);
    const TMapPoint p1{p0.East - arm * std::sin(a0), p0.North + arm * std::cos(a0)};
    const TMapPoint p2{p3.East + arm * std::sin(a1), p3.North - arm * std::cos(a1)};
    cubics.push_back({p0, p1, p2, p3});
  }
  return cubics;
}

}  // namespace goniogrid::plot
