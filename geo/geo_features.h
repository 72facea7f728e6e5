// The grid of a completed run as GIS features in longitude and latitude on
// WGS 84: what GeoJSON and KML write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geo/geo_transform.h"
#include "plot/ground.h"
#include "road/run_record.h"
#include "survey/fix_given.h"
#include "x87/ext.h"

namespace goniogrid::geo {

enum class TGeoKind { Board, Curve, Point, Base, Fix };

// "board", "curve", "point", "base", "fix": the property `kind`.
std::string_view KindName(TGeoKind kind);

// Where a curve's chord may stray from the true arc, and a board edge's chord
// from the straight edge, on the ground: one centimetre.
inline constexpr ext::Ext kChordTolerance = ext::FromBits(0x3FF8, 0xA3D70A3D70A3D70A);  // 0.01

// The values of a fix's report.
struct TGeoFixValues {
  bool OnBoard = false;   // with x_cm and y_cm, on a board with a scale
  bool HasMap = false;    // x_cm and y_cm are given
  ext::Ext Crossing = 0;  // degrees
  ext::Ext Major = 0;     // metres
  ext::Ext Minor = 0;
  ext::Ext Bearing = 0;  // degrees clockwise from north
  ext::Ext Sigma = 0;    // degrees
  bool NearDanger = false;
  // The lines of the report, as the window and goniogrid-cli fix show them.
  std::vector<std::u16string> Report;
};

struct TGeoFeature {
  TGeoKind Kind = TGeoKind::Point;
  bool HasU = false;  // curves and points
  float U = 0;
  std::u16string Name;  // base points: "A", "B"; the fix: "P"
  // A point or a base point: one vertex; a curve: the line along one board
  // piece of its circle; the board: the closed ring, counter-clockwise.
  std::vector<TLonLat> Vertices;
  // Grid points: as listed, and on the ground; the fix: its position.
  ext::Ext x_cm = 0;
  ext::Ext y_cm = 0;
  plot::TGroundPoint Ground;
  TGeoFixValues Fix;  // the fix
};

struct TGeoGrid {
  std::u16string CrsName;
  // The operations to WGS 84 it was transformed by (TGeoTransform::Used).
  std::vector<TCrsOperation> Operations;
  // The board, then the curves' pieces, the grid points, A and B, and the
  // position of a fix.
  std::vector<TGeoFeature> Features;
};

// Transforms the whole grid, or throws EGeoError (a system refused, a point
// PROJ cannot transform or that lies outside the system's area) before
// anything is written. Curves and board edges are densified: the vertices lie
// on the true arc or edge, and the ground image of the middle of each chord
// drawn straight between two of them in longitude and latitude lies within
// kChordTolerance of it; on the ground the chords of an arc are no longer than
// the sagitta kChordTolerance allows.
// With `fix` and its position, a point feature "P" at the position with the
// values and lines of its report, last. By the operation PROJ chooses, or
// the one `operation` names (TGeoTransform).
TGeoGrid GeoGrid(const road::TRunRecord& record, std::string_view crs,
                 const survey::TFixShown* fix = nullptr, std::string_view operation = {});

}  // namespace goniogrid::geo
