// The board and the base points of a completed run in map centimetres.
#pragma once

#include "road/run_record.h"

namespace goniogrid::plot {

// A point on the map, in centimetres east of the board's west edge and north
// of its south edge (the lists' y and x).
struct TMapPoint {
  long double East = 0;
  long double North = 0;
};

struct TMapFrame {
  // Ground metres per map centimetre, the single value the sweep divides by.
  long double c = 1;
  // False for a scale denominator of 0 (a run that put no point on the board):
  // the frame then counts ground metres, and nothing can be drawn to scale.
  bool TrueScale = true;
  // The board's east-west and north-south sides; negative when the edges are
  // given the wrong way round (such a board holds no point).
  long double Width = 0;
  long double Height = 0;
  TMapPoint A;  // left point
  TMapPoint B;  // right point
  // The south and west edges, metres: the origin of the map.
  long double Xs = 0;
  long double Yw = 0;

  // A ground point (X north, Y east, metres) on the map.
  TMapPoint ToMap(long double X, long double Y) const;
};

TMapFrame MapFrame(const road::TRunRecord& record);

}  // namespace goniogrid::plot
