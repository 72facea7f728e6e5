// Boards, reference geometry and GDAL/PROJ command-line tools for the tests
// of the ground coordinates and the CAD and GIS files.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_capture.h"

namespace goniogrid::test {

// A board with the coordinate system its coordinates are in.
struct TGisBoard {
  std::string Name;
  std::function<TCapturedRun()> Capture;
  std::string Crs;
  // Whether the system's own axis order (what cs2cs reads and writes) is
  // northing first, as for EPSG:28404; UTM's EPSG:32634 is easting first.
  bool NorthFirst = true;
};

// The defaults; the left point north-east of the board; a left point level
// with the board at 1:25000 (all in Pulkovo 1942 / Gauss-Kruger zone 4); and a
// board in UTM zone 34N whose base points lie on both sides of the line of its
// west edge.
std::vector<TGisBoard> GisBoards();

// Plain (east, north) pairs, metres or degrees (longitude, latitude).
using TXY = std::pair<double, double>;

// The run's ground points, from the listed centimetres and the scale: one map
// centimetre is ScaleDenominator / 100 metres. East, north.
std::vector<TXY> ListedGround(const TCapturedRun& run);
// For each listed point, the angle of its curve.
std::vector<float> ListedAngles(const TCapturedRun& run);

// The circle through A and B from whose points on the left of A->B the base is
// seen under U: by the inscribed angle, its centre lies on the perpendicular
// bisector of AB at (|AB| / 2) / tan U to the left, its radius is
// (|AB| / 2) / sin U. East, north, metres.
struct TRefCircle {
  long double E = 0, N = 0, R = 0;
  long double Off(double e, double n) const;  // distance from the circle
};
TRefCircle RefCircle(const TCapturedRun& run, float U);

// The board's corners, east-north: sw, se, ne, nw.
std::vector<TXY> BoardCorners(const TCapturedRun& run);
// The distance of p from the board's outline (0 on it).
double OffOutline(const TCapturedRun& run, const TXY& p);
// Whether p lies on the board or within `slack` of it.
bool OnBoard(const TCapturedRun& run, const TXY& p, double slack);

// Whether a program is on the PATH.
bool HaveTool(const std::string& name);

// Runs a shell command; its standard output, or none on a non-zero status.
std::optional<std::string> RunCommand(const std::string& command);

// One feature as ogr2ogr writes it to CSV with its geometry as WKT.
struct TOgrFeature {
  std::string Type;  // "POINT", "LINESTRING", "POLYGON", ...
  std::vector<TXY> Coords;
  std::map<std::string, std::string> Fields;
};

// `ogr2ogr -f CSV /vsistdout/ FILE [LAYER] -lco GEOMETRY=AS_WKT -dim XY`,
// read back; none when ogr2ogr fails.
std::optional<std::vector<TOgrFeature>> OgrRead(const std::string& file,
                                                const std::string& layer = "");

// `ogrinfo -so -al FILE`: its text.
std::string OgrInfo(const std::string& file);

// Pairs through `cs2cs -f %.10f FROM TO` (a PROJ string FROM as
// `cs2cs ... +proj=... +to TO`), in the systems' own axis orders;
// none when cs2cs fails or answers a line it could not transform.
std::optional<std::vector<TXY>> Cs2cs(const std::string& from, const std::string& to,
                                      const std::vector<TXY>& in);

// Where the tests leave the files they write (to be looked at).
std::string GisOutDir();

}  // namespace goniogrid::test
