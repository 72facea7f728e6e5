#include "cli/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "numbers/utf.h"

namespace goniogrid::cli {
namespace {

// The field whose option is `name` ("--xs"), or nullptr.
const road::TFieldInfo* FindOption(std::string_view name) {
  if (name.substr(0, 2) != "--") return nullptr;
  for (const road::TFieldInfo& info : road::kFields)
    if (info.Option == name.substr(2)) return &info;
  return nullptr;
}

constexpr const char* kUsageHead =
    "Usage: goniogrid-cli [--xs T] [--xn T] [--yw T] [--ye T] [--xa T] [--ya T]\n"
    "                     [--xb T] [--yb T] [--scale T]\n"
    "                     [--csv FILE] [--pdf FILE] [--svg FILE]\n"
    "                     [--dxf FILE] [--geojson FILE] [--kml FILE] [--crs CRS]\n"
    "\n"
    "Builds the goniometric grid for a plotting board and prints it as the main\n"
    "window lists it: one line per list line pair, the x text and the y text\n"
    "separated by a tab; then the start and end angle captions.\n"
    "\n"
    "With --csv, --pdf, --svg, --dxf, --geojson or --kml nothing is printed: the\n"
    "completed grid is written to those files instead, the same files as the main\n"
    "window saves. '-' writes one of them, any but the PDF, to the standard output.\n"
    "\n"
    "Each option takes the text of one field exactly as it would be typed, as the\n"
    "next argument or after '=' (--scale=-100, --xs=); absent fields keep their\n"
    "defaults. The decimal separator is '.'.\n"
    "\n";

constexpr const char* kUsageTail =
    "  --csv FILE the table: U;x_cm;y_cm;X_m;Y_m, one row per grid point, UTF-8\n"
    "  --pdf FILE the grid at true scale, one map centimetre to one centimetre\n"
    "             of paper: one page of the board's size plus a margin\n"
    "  --svg FILE the same sheet as SVG\n"
    "  --dxf FILE the grid for CAD: AutoCAD R12 DXF in ground metres, x east and\n"
    "             y north (the board's Y and X)\n"
    "  --geojson FILE, --kml FILE\n"
    "             the grid for GIS, in longitude and latitude on WGS 84; they\n"
    "             need --crs\n"
    "  --crs CRS  the coordinate system the board's coordinates are in, as PROJ\n"
    "             reads it: EPSG:28404, a PROJ string or WKT\n"
    "  --help     show this text\n"
    "\n"
    "When the build fails, the lines built so far are printed (with a file\n"
    "option nothing is printed and no file is written), then the error message\n"
    "on stderr, and the exit status is 1. The files are written all or none: a\n"
    "file that cannot be written or a sheet that cannot be made leaves every\n"
    "file as it was, with the message on stderr and status 1. A standard output\n"
    "that cannot be written (a full disk) also gives a message and status 1. A\n"
    "bad option exits with status 2.\n";

std::string* FileOption(std::string_view name, TOptions& options) {
  if (name == "--csv") return &options.CsvPath;
  if (name == "--pdf") return &options.PdfPath;
  if (name == "--svg") return &options.SvgPath;
  if (name == "--dxf") return &options.DxfPath;
  if (name == "--geojson") return &options.GeoJsonPath;
  if (name == "--kml") return &options.KmlPath;
  if (name == "--crs") return &options.Crs;
  return nullptr;
}

// "  --xs T     south edge of the board, metres    (default 6260000)"
std::string FieldHelpLine(const road::TFieldInfo& info) {
  std::string name = std::string(info.Option) + " T";
  std::string meaning(info.Meaning);
  if (!info.Unit.empty()) meaning += ", " + std::string(info.Unit);
  name.resize(std::max<size_t>(name.size() + 2, 9), ' ');
  meaning.resize(std::max<size_t>(meaning.size() + 1, 35), ' ');
  return "  --" + name + meaning + "(default " + Utf16ToUtf8(info.Default) + ")\n";
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const road::TFieldInfo* option = FindOption(name);
    std::string* file = FileOption(name, options);
    if (!option && !file) {
      error = "unknown option: " + std::string(arg);
      return false;
    }
    std::string_view value;
    if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "option " + std::string(name) + " needs a value";
      return false;
    }
    if (option) {
      options.Fields[option->Field] = Utf8ToUtf16(value);
      continue;
    }
    if (value.empty()) {
      error = "option " + std::string(name) +
              (file == &options.Crs ? " needs a coordinate system" : " needs a file name");
      return false;
    }
    *file = value;
  }
  if (options.PdfPath == "-") {
    error = "--pdf cannot write to the standard output";
    return false;
  }
  const std::string* outputs[] = {&options.CsvPath, &options.SvgPath, &options.DxfPath,
                                  &options.GeoJsonPath, &options.KmlPath};
  if (std::count_if(std::begin(outputs), std::end(outputs),
                    [](const std::string* path) { return *path == "-"; }) > 1) {
    error = "only one of --csv, --svg, --dxf, --geojson and --kml can write to the standard output";
    return false;
  }
  if ((!options.GeoJsonPath.empty() || !options.KmlPath.empty()) && options.Crs.empty()) {
    error =
        "--geojson and --kml write longitude and latitude and need the coordinate system the\n"
        "board's coordinates are in: give it with --crs, for example --crs EPSG:28404\n"
        "(an EPSG code, a PROJ string or WKT)";
    return false;
  }
  return true;
}

std::string UsageText() {
  std::string fields;
  for (const road::TFieldInfo& info : road::kFields) fields += FieldHelpLine(info);
  return kUsageHead + fields + kUsageTail;
}

}  // namespace goniogrid::cli
