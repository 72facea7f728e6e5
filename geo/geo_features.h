// The grid of a completed run as GIS features in longitude and latitude on
// WGS 84: what GeoJSON and KML write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geo/geo_transform.h"
#include "plot/ground.h"
#include "road/run_record.h"
#include "x87/ext.h"

namespace goniogrid::geo {

enum class TGeoKind { Board, Curve, Point, Base };

// "board", "curve", "point", "base": the property `kind`.
std::string_view KindName(TGeoKind kind);

// Where a curve's chord may stray from the true arc, and a board edge's chord
// from the straight edge, on the ground: one centimetre.
inline constexpr ext::Ext kChordTolerance = ext::FromBits(0x3FF8, 0xA3D70A3D70A3D70A);  // 0.01

struct TGeoFeature {
  TGeoKind Kind = TGeoKind::Point;
  bool HasU = false;  // curves and points
  float U = 0;
  std::u16string Name;  // base points: "A", "B"
  // A point or a base point: one vertex; a curve: the line along one board
  // piece of its circle; the board: the closed ring, counter-clockwise.
  std::vector<TLonLat> Vertices;
  // Grid points: as listed, and on the ground.
  ext::Ext x_cm = 0;
  ext::Ext y_cm = 0;
  plot::TGroundPoint Ground;
};

struct TGeoGrid {
  std::u16string CrsName;
  // The board, then the curves' pieces, the grid points, A and B.
  std::vector<TGeoFeature> Features;
};

// Transforms the whole grid, or throws EGeoError (a system refused, a point
// PROJ cannot transform or that lies outside the system's area) before
// anything is written. Curves and board edges are densified: the vertices lie
// on the true arc or edge, and the ground image of the middle of each chord
// drawn straight between two of them in longitude and latitude lies within
// kChordTolerance of it; on the ground the chords of an arc are no longer than
// the sagitta kChordTolerance allows.
TGeoGrid GeoGrid(const road::TRunRecord& record, std::string_view crs);

}  // namespace goniogrid::geo
