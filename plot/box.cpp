#include "plot/box.h"

#include <algorithm>
#include <cmath>

namespace goniogrid::plot {
namespace {

// The box's extent along one axis, from its corner `at` and its size.
struct TSpan {
  double Low;
  double High;
};

TSpan SpanOf(double at, double size) {
  return size < 0 ? TSpan{at + size, at} : TSpan{at, at + size};
}

// Equal to twelve significant digits (exactly, at zero).
bool Near(double a, double b) {
  return std::fabs(a - b) * 1000000000000. <= std::min(std::fabs(a), std::fabs(b));
}

}  // namespace

TBox TBox::Normalised() const {
  TBox box = *this;
  if (box.W < 0) {
    box.X += box.W;
    box.W = -box.W;
  }
  if (box.H < 0) {
    box.Y += box.H;
    box.H = -box.H;
  }
  return box;
}

bool TBox::Contains(const TPoint& p) const {
  const TSpan x = SpanOf(X, W);
  if (x.Low == x.High || p.X < x.Low || p.X > x.High) return false;
  const TSpan y = SpanOf(Y, H);
  if (y.Low == y.High || p.Y < y.Low || p.Y > y.High) return false;
  return true;
}

bool TBox::Contains(const TBox& box) const {
  const TSpan x1 = SpanOf(X, W);
  if (x1.Low == x1.High) return false;
  const TSpan x2 = SpanOf(box.X, box.W);
  if (x2.Low == x2.High || x2.Low < x1.Low || x2.High > x1.High) return false;
  const TSpan y1 = SpanOf(Y, H);
  if (y1.Low == y1.High) return false;
  const TSpan y2 = SpanOf(box.Y, box.H);
  if (y2.Low == y2.High || y2.Low < y1.Low || y2.High > y1.High) return false;
  return true;
}

bool TBox::Intersects(const TBox& box) const {
  const TSpan x1 = SpanOf(X, W);
  if (x1.Low == x1.High) return false;
  const TSpan x2 = SpanOf(box.X, box.W);
  if (x2.Low == x2.High || x1.Low >= x2.High || x2.Low >= x1.High) return false;
  const TSpan y1 = SpanOf(Y, H);
  if (y1.Low == y1.High) return false;
  const TSpan y2 = SpanOf(box.Y, box.H);
  if (y2.Low == y2.High || y1.Low >= y2.High || y2.Low >= y1.High) return false;
  return true;
}

bool TSegment::Null() const {
  return Near(P1.X, P2.X) && Near(P1.Y, P2.Y);
}

TBox BoundingBox(const TPolygon& polygon) {
  if (polygon.empty()) return {};
  double left = polygon[0].X, right = left, top = polygon[0].Y, bottom = top;
  for (const TPoint& p : polygon) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace goniogrid::plot
