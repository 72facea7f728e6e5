// goniogrid-gis.so: the GeoJSON and the KML of goniogrid-cli, through PROJ and
// libxml2, loaded by the program only when a board asks for one of them.
#include "cli/gis_module.h"

#include "cli/module_entry.h"
#include "geo/geo_features.h"
#include "geo/geojson.h"
#include "geo/kml.h"
#include "numbers/format_settings.h"

const char goniogrid_module_version[] = GONIOGRID_VERSION;

GONIOGRID_MODULE_EXPORT void goniogrid_gis_texts(const goniogrid::cli::TGisRequest& request,
                                                 goniogrid::cli::TGisTexts& texts,
                                                 goniogrid::cli::TModuleAnswer& answer) {
  using namespace goniogrid;
  cli::Answer(answer, [&] {
    FormatSettings.DecimalSeparator = request.DecimalSeparator;
    const geo::TGeoGrid grid = geo::GeoGrid(*request.Run, request.Board->Crs,
                                            request.Board->Fix ? &*request.Board->Fix : nullptr);
    if (request.GeoJson) texts.GeoJson = geo::GeoJsonText(grid);
    if (request.Kml) texts.Kml = geo::KmlText(grid);
  });
}
