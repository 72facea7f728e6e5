// goniogrid-gis.so: the GeoJSON and the KML of goniogrid-cli, through PROJ and
// libxml2, loaded by the program only when a board asks for one of them.
#include "cli/gis_module.h"

#include <charconv>

#include "cli/module_entry.h"
#include "geo/crs_report.h"
#include "geo/geo_features.h"
#include "geo/geojson.h"
#include "geo/kml.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "plot/ground.h"

namespace {

using namespace goniogrid;

// One line per candidate: number, code or "-", accuracy in metres or
// "unknown", name, area, and "default" on PROJ's own choice.
std::string OperationLines(const road::TRunRecord& run, const std::string& crs) {
  const geo::TCrsReport report = geo::ExamineCrs(crs, plot::GroundGrid(run).Board);
  if (!report.Check.Valid) throw geo::EGeoError(report.Check.Reason);
  std::string lines;
  for (size_t i = 0; i < report.Candidates.size(); ++i) {
    const geo::TCrsOperation& c = report.Candidates[i];
    std::string accuracy = "unknown";
    if (c.Accuracy >= 0) {
      char buffer[32];
      accuracy.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, c.Accuracy).ptr);
    }
    lines += std::to_string(i + 1) + '\t' + (c.Code.empty() ? "-" : c.Code) + '\t' + accuracy +
             '\t' + Utf16ToUtf8(c.Name) + '\t' + Utf16ToUtf8(c.Area) +
             (static_cast<int>(i) == report.Default ? "\tdefault\n" : "\n");
  }
  return lines;
}

}  // namespace

const char goniogrid_module_version[] = GONIOGRID_VERSION;

GONIOGRID_MODULE_EXPORT void goniogrid_gis_texts(const goniogrid::cli::TGisRequest& request,
                                                 goniogrid::cli::TGisTexts& texts,
                                                 goniogrid::cli::TModuleAnswer& answer) {
  using namespace goniogrid;
  cli::Answer(answer, [&] {
    FormatSettings.DecimalSeparator = request.DecimalSeparator;
    if (request.Operations) {
      texts.Operations = OperationLines(*request.Run, request.Board->Crs);
      return;
    }
    const geo::TGeoGrid grid = geo::GeoGrid(*request.Run, request.Board->Crs,
                                            request.Board->Fix ? &*request.Board->Fix : nullptr,
                                            request.Board->CrsOperation);
    if (request.GeoJson) texts.GeoJson = geo::GeoJsonText(grid);
    if (request.Kml) texts.Kml = geo::KmlText(grid);
  });
}
