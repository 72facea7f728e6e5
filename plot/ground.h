// The grid of a completed run in ground coordinates: metres of the board's
// own plane rectangular system, for CAD and GIS.
//
// Axis order, stated here once for every file that leaves the program: the
// board's X is the northing and its Y the easting. A drawing (DXF) and a GIS
// (GeoJSON, KML, and PROJ once normalised for visualisation) put the easting
// first, so their (x, y) is the board's (Y, X); PlaneXY is the one place
// that swaps them.
#pragma once

#include <array>
#include <vector>

#include "x87/ext.h"
#include "plot/arc.h"
#include "plot/map_frame.h"
#include "road/run_record.h"

namespace goniogrid::plot {

// A ground point, metres: X north, Y east.
struct TGroundPoint {
  ext::Ext X = 0;
  ext::Ext Y = 0;
};

// (x, y) of a drawing or a GIS: east, north.
struct TPlanePoint {
  ext::Ext x = 0;
  ext::Ext y = 0;
};

inline TPlanePoint PlaneXY(const TGroundPoint& p) {
  return {p.Y, p.X};
}
inline TGroundPoint GroundOfPlane(const TPlanePoint& p) {
  return {p.y, p.x};
}

// A listed point on the ground: X = Xs + x_cm c and Y = Yw + y_cm c, with c
// the sweep's own metres per map centimetre (ScaleDenominator / 100 rounded
// once to single, TMapFrame::c), evaluated in extended precision and kept
// there (a single value near 6e6 m would be good to half a metre only). The
// sweep delivered x_cm = x / c from its single offset x, so x_cm c gives that
// x back exactly, and X - Xs is the sweep's own offset.
TGroundPoint GroundOfListed(const TMapFrame& frame, ext::Ext x_cm, ext::Ext y_cm);

struct TGroundGridPoint {
  ext::Ext x_cm = 0;  // as the lists show it
  ext::Ext y_cm = 0;
  TGroundPoint Ground;
};

// One curve on the ground: the circle through A and B on which it lies, the
// pieces of that circle on the board, and its listed points.
struct TGroundCurve {
  float U = 0;
  // False for an angle with no circle (not strictly between 0 and 180).
  bool HasCircle = false;
  TGroundPoint Centre;
  ext::Ext Radius = 0;  // metres
  // Angles in radians counter-clockwise from east, as on a north-up map: the
  // same on the ground as on the map.
  std::vector<TArcSpan> Pieces;
  std::vector<TGroundGridPoint> Points;

  TGroundPoint At(ext::Ext angle) const;
};

struct TGroundGrid {
  // Ground metres per map centimetre; TrueScale false when the run had no
  // positive scale (then it listed no point, and c is 1).
  ext::Ext c = 1;
  bool TrueScale = true;
  TGroundPoint A;  // left point
  TGroundPoint B;  // right point
  // The corners south-west, south-east, north-east, north-west: counter-
  // clockwise on a north-up map.
  std::array<TGroundPoint, 4> Board;
  std::vector<TGroundCurve> Curves;  // in the order of the lists
};

TGroundGrid GroundGrid(const road::TRunRecord& record);

}  // namespace goniogrid::plot
