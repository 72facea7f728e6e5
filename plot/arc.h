// The curves of the grid as what they are: arcs of circles through the two
// base points.
//
// The points from which the base AB is seen under the angle U, on the left of
// the direction A->B on a north-up map, lie on the arc of one circle through A
// and B (the inscribed angle). Angles on a circle are in radians, counted
// counter-clockwise from east, as on a north-up map.
#pragma once

#include <optional>
#include <vector>

#include "x87/ext.h"
#include "plot/map_frame.h"

namespace goniogrid::plot {

struct TCircle {
  TMapPoint Centre;
  ext::Ext Radius = 0;
};

// The circle of the curve U (degrees). Its centre lies on the perpendicular
// bisector of AB, (|AB| / 2) cot U to the left of A->B (to the right when U
// is obtuse), and its radius is |AB| / (2 sin U). None when U is not strictly
// between 0 and 180 or A and B coincide.
std::optional<TCircle> CurveCircle(const TMapPoint& a, const TMapPoint& b, ext::Ext U);

// A piece of a circle: from the angle Start counter-clockwise over Sweep.
struct TArcSpan {
  ext::Ext Start = 0;
  ext::Ext Sweep = 0;
};

// The curve: the arc of the circle on the left of A->B (counter-clockwise from
// B to A), cut to the board 0 <= East <= width, 0 <= North <= height. The
// pieces come in counter-clockwise order from B; none when the board is empty.
std::vector<TArcSpan> CurveOnBoard(const TCircle& circle, const TMapPoint& a, const TMapPoint& b,
                                   ext::Ext width, ext::Ext height);

// The whole circle cut to the board, as CurveOnBoard cuts a curve; a piece
// that runs through the angle 0 comes as one.
std::vector<TArcSpan> CircleOnBoard(const TCircle& circle, ext::Ext width, ext::Ext height);

TMapPoint PointAt(const TCircle& circle, ext::Ext angle);

// The angle of p seen from the centre, in (-pi, pi].
ext::Ext AngleOf(const TCircle& circle, const TMapPoint& p);

// Whether the angle lies on the span, within `slack` radians at its ends.
bool SpanHolds(const TArcSpan& span, ext::Ext angle, ext::Ext slack);

// Whether the span passes through the box lo <= p <= hi (edges included).
bool SpanMeetsBox(const TCircle& circle, const TArcSpan& span, const TMapPoint& lo,
                  const TMapPoint& hi);

// One cubic Bezier piece.
struct TCubic {
  TMapPoint P0, P1, P2, P3;
};

// The span as cubic Bezier pieces of at most 15 degrees each; each strays from
// the circle by less than 2e-8 of the radius.
std::vector<TCubic> SpanCubics(const TCircle& circle, const TArcSpan& span);

}  // namespace goniogrid::plot
