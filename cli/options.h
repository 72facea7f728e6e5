// Command-line options of goniogrid-cli.
#pragma once

#include <string>
#include <vector>

#include "road/fields.h"

namespace goniogrid::cli {

struct TOptions {
  road::TFieldTexts Fields = road::DefaultFieldTexts();
  bool Help = false;
  // The files to write the completed run to; empty when not asked for, "-"
  // for the standard output (all but the PDF, one at a time).
  std::string CsvPath;
  std::string PdfPath;
  std::string SvgPath;
  std::string DxfPath;
  std::string GeoJsonPath;
  std::string KmlPath;
  // The board's coordinate system for GeoJSON and KML, as PROJ reads it.
  std::string Crs;

  bool WritesFiles() const {
    return !CsvPath.empty() || !PdfPath.empty() || !SvgPath.empty() || !DxfPath.empty() ||
           !GeoJsonPath.empty() || !KmlPath.empty();
  }
};

// Parses the arguments after the program name. Each field option takes the
// following argument, or the text after "=", exactly as it stands (also when
// it is empty or starts with "-"); so does each file option, whose name must
// not be empty, and --crs. GeoJSON and KML need --crs. Returns false with a
// reason in `error` on a bad option.
bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error);

// The text of --help; the field lines come from the table of the fields.
std::string UsageText();

}  // namespace goniogrid::cli
