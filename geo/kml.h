// The grid as KML 2.2: longitude and latitude on WGS 84.
#pragma once

#include <string>
#include <string_view>

#include "geo/geo_features.h"
#include "road/run_record.h"

namespace goniogrid::geo {

// One Document, its description naming the board's system and the operation
// to WGS 84 ("Система координат планшета: Pulkovo 1942 / Gauss-Kruger zone 4.
// Пересчёт в WGS 84: Pulkovo 1942 to WGS 84 (20) (EPSG:5044), точность 3 м"),
// with a Schema of the properties and four Folders, named as the
// DXF layers: BOARD (the board, a Polygon), GRID_CURVES (each board piece of
// each curve, a LineString, named "23°"), GRID_POINTS (each grid point) and
// BASE (A and B, named so). Each Placemark carries the properties of the
// GeoJSON (`kind`, `U`, and for the grid points `x_cm`, `y_cm`, `X_m`, `Y_m`)
// as SchemaData; coordinates "longitude,latitude" to 9 decimals. With a
// fix, a fifth folder FIX holds the placemark "P" with the report's lines as
// its description and its values as SchemaData (the Schema's fields of a fix
// after the others).
std::string KmlText(const TGeoGrid& grid);

// Transforms and writes safely; throws EGeoError before anything is written
// (see GeoGrid), ESaveError when the file cannot be written.
void SaveKml(const std::string& path, const road::TRunRecord& record, std::string_view crs,
             std::string_view operation = {});

}  // namespace goniogrid::geo
