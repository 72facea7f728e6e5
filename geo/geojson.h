// The grid as GeoJSON (RFC 7946): longitude and latitude on WGS 84.
#pragma once

#include <string>
#include <string_view>

#include "geo/geo_features.h"
#include "road/run_record.h"

namespace goniogrid::geo {

// One FeatureCollection named "goniogrid": the board (Polygon), each board
// piece of each curve (LineString), each grid point and A and B (Point).
// Coordinates [longitude, latitude] to 9 decimals (a tenth of a millimetre
// or less), each number in its shortest exact form. Properties: `kind`
// ("board", "curve", "point", "base"), `U` (the curve's angle, null for the
// board and the base), `name` ("A", "B") for the base; for the grid points
// also `x_cm`, `y_cm` (the numbers the lists show) and `X_m`, `Y_m` (ground
// metres to the millimetre, as in the CSV). A fix's point (kind "fix", name
// "P") has `X_m`, `Y_m`, and on a board with a scale `x_cm`, `y_cm`,
// `on_board`, then `crossing`, `major`, `minor`, `bearing`, `sigma`,
// `near_danger` as goniogrid-cli fix --json gives them, and `report`, its
// lines. The member "crs_operation" beside the features (a foreign member to
// RFC 7946) names the operation from the board's system to WGS 84: {"name":
// "Pulkovo 1942 to WGS 84 (20)", "code": "EPSG:5044", "accuracy_m": 3}, an
// array of such when there were several.
std::string GeoJsonText(const TGeoGrid& grid);

// Transforms and writes safely; throws EGeoError before anything is written
// (see GeoGrid), ESaveError when the file cannot be written.
void SaveGeoJson(const std::string& path, const road::TRunRecord& record, std::string_view crs,
                 std::string_view operation = {});

}  // namespace goniogrid::geo
