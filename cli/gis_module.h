// Between goniogrid-cli and its GIS module (goniogrid-gis.so), which writes
// the GeoJSON and the KML through PROJ and libxml2 (cli/modules.h).
#pragma once

#include <string>

#include "cli/board.h"
#include "cli/modules.h"
#include "road/run_record.h"

namespace goniogrid::cli {

struct TGisRequest {
  const TBoard* Board = nullptr;  // the coordinate system and the operation chosen
  const road::TRunRecord* Run = nullptr;
  char16_t DecimalSeparator = u'.';  // the program's number format
  bool GeoJson = false;              // which texts to make
  bool Kml = false;
  bool Operations = false;  // the lines of --list-operations
};

// The texts asked for, made from one transformation of the grid.
struct TGisTexts {
  std::string GeoJson;
  std::string Kml;
  std::string Operations;
};

inline constexpr char kGisModuleName[] = "goniogrid-gis.so";
inline constexpr char kGisTextsSymbol[] = "goniogrid_gis_texts";
using TGisMake = void (*)(const TGisRequest& request, TGisTexts& texts, TModuleAnswer& answer);

}  // namespace goniogrid::cli
