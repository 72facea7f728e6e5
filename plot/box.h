// Points, boxes, segments and polygons on a drawing device (x right, y down),
// in double, for placing the picture's texts. Each step is computed as the
// painting library computes the same step on its own types (a box is its
// left, top, width and height; its right is left + width), so that a layout
// made here and one made with the library's types are the same to the bit.
#pragma once

#include <vector>

namespace goniogrid::plot {

struct TPoint {
  double X = 0;
  double Y = 0;

  TPoint& operator+=(const TPoint& p) {
    X += p.X;
    Y += p.Y;
    return *this;
  }
  TPoint& operator/=(double d) {
    X /= d;
    Y /= d;
    return *this;
  }
};

inline TPoint operator+(const TPoint& a, const TPoint& b) {
  return {a.X + b.X, a.Y + b.Y};
}
inline TPoint operator-(const TPoint& a, const TPoint& b) {
  return {a.X - b.X, a.Y - b.Y};
}
inline TPoint operator*(const TPoint& p, double k) {
  return {p.X * k, p.Y * k};
}

// A box may have a negative width or height: it then reaches left of or
// above its corner (Normalised turns it). One of no width or no height
// contains and meets nothing.
struct TBox {
  double X = 0;
  double Y = 0;
  double W = 0;
  double H = 0;

  // The box from its top-left corner to its bottom-right one.
  static TBox Corners(const TPoint& top_left, const TPoint& bottom_right) {
    return {top_left.X, top_left.Y, bottom_right.X - top_left.X, bottom_right.Y - top_left.Y};
  }

  double Left() const { return X; }
  double Top() const { return Y; }
  double Right() const { return X + W; }
  double Bottom() const { return Y + H; }
  double Width() const { return W; }
  double Height() const { return H; }
  TPoint TopLeft() const { return {X, Y}; }
  TPoint Centre() const { return {X + W / 2, Y + H / 2}; }
  // Both sizes above zero.
  bool Valid() const { return W > 0 && H > 0; }

  TBox Translated(const TPoint& by) const { return {X + by.X, Y + by.Y, W, H}; }
  TBox Translated(double dx, double dy) const { return {X + dx, Y + dy, W, H}; }
  // Each edge moved by its amount (left, top, right, bottom).
  TBox Adjusted(double left, double top, double right, double bottom) const {
    return {X + left, Y + top, W + right - left, H + bottom - top};
  }
  void MoveTopLeft(const TPoint& p) {
    X = p.X;
    Y = p.Y;
  }
  void MoveTop(double top) { Y = top; }

  TBox Normalised() const;
  // The point on or inside the edges.
  bool Contains(const TPoint& p) const;
  // The box wholly inside or on the edges.
  bool Contains(const TBox& box) const;
  // Whether the two share more than an edge.
  bool Intersects(const TBox& box) const;
};

// A segment from P1 to P2; a null one (its ends equal to twelve digits)
// passes through nothing.
struct TSegment {
  TPoint P1;
  TPoint P2;

  double Dx() const { return P2.X - P1.X; }
  double Dy() const { return P2.Y - P1.Y; }
  bool Null() const;
};

using TPolygon = std::vector<TPoint>;

// The smallest box holding the polygon's corners; an empty one at the origin
// for none.
TBox BoundingBox(const TPolygon& polygon);

}  // namespace goniogrid::plot
