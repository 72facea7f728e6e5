#include "cli/gis_files.h"

#include "plot/dxf.h"
#include "plot/geo_features.h"
#include "plot/geojson.h"
#include "plot/kml.h"

namespace goniogrid::cli {
namespace {

void Put(const std::string& path, const std::string& bytes, plot::TFileBatch& files,
         std::string& to_stdout) {
  if (path.empty()) return;
  if (path == "-") {
    to_stdout += bytes;
  } else {
    files.Add(path, bytes);
  }
}

}  // namespace

void AddGisFiles(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
                 plot::TFileBatch& files, std::string& to_stdout) {
  if (!board.DxfPath.empty()) Put(board.DxfPath, plot::DxfText(run, second), files, to_stdout);
  if (board.GeoJsonPath.empty() && board.KmlPath.empty()) return;
  const plot::TGeoGrid grid = plot::GeoGrid(run, board.Crs);
  if (!board.GeoJsonPath.empty()) Put(board.GeoJsonPath, plot::GeoJsonText(grid), files, to_stdout);
  if (!board.KmlPath.empty()) Put(board.KmlPath, plot::KmlText(grid), files, to_stdout);
}

}  // namespace goniogrid::cli
