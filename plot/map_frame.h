// The board and the base points of a completed run in map centimetres.
#pragma once

#include "x87/ext.h"
#include "road/run_record.h"

namespace goniogrid::plot {

// A point on the map, in centimetres east of the board's west edge and north
// of its south edge (the lists' y and x).
struct TMapPoint {
  ext::Ext East = 0;
  ext::Ext North = 0;
};

struct TMapFrame {
  // Ground metres per map centimetre, the single value the sweep divides by.
  ext::Ext c = 1;
  // False for a scale denominator of 0 (a run that put no point on the board):
  // the frame then counts ground metres, and nothing can be drawn to scale.
  bool TrueScale = true;
  // The board's east-west and north-south sides; negative when the edges are
  // given the wrong way round (such a board holds no point).
  ext::Ext Width = 0;
  ext::Ext Height = 0;
  TMapPoint A;  // left point
  TMapPoint B;  // right point
  // The south and west edges, metres: the origin of the map.
  ext::Ext Xs = 0;
  ext::Ext Yw = 0;

  // A ground point (X north, Y east, metres) on the map.
  TMapPoint ToMap(ext::Ext X, ext::Ext Y) const;
};

TMapFrame MapFrame(const road::TRunRecord& record);

}  // namespace goniogrid::plot
