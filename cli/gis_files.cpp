#include "cli/gis_files.h"

#include <optional>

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

void AddGisFiles(const TOptions& options, const road::TRunRecord& run, plot::TFileBatch& files,
                 std::string& to_stdout) {
  if (!options.DxfPath.empty()) Put(options.DxfPath, plot::DxfText(run), files, to_stdout);
  if (options.GeoJsonPath.empty() && options.KmlPath.empty()) return;
  const plot::TGeoGrid grid = plot::GeoGrid(run, options.Crs);
  if (!options.GeoJsonPath.empty())
    Put(options.GeoJsonPath, plot::GeoJsonText(grid), files, to_stdout);
  if (!options.KmlPath.empty()) Put(options.KmlPath, plot::KmlText(grid), files, to_stdout);
}

}  // namespace goniogrid::cli
