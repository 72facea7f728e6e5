#include "cli/board.h"

#include <algorithm>

#include "cli/sheets.h"
#include "numbers/utf.h"

namespace goniogrid::cli {
namespace {

std::vector<TBoardOption> MakeBoardOptions() {
  std::vector<TBoardOption> options;
  for (const road::TFieldInfo& info : road::kFields) {
    std::string help(info.Meaning);
    if (!info.Unit.empty()) help += ", " + std::string(info.Unit);
    help.resize(std::max<size_t>(help.size() + 1, 35), ' ');
    help += "(default " + Utf16ToUtf8(info.Default) + ")";
    TBoardOption option{std::string(info.Option), "T", help, "Fields"};
    option.Target = info.Field;
    options.push_back(option);
  }
  // A new file format is one more row here, its path in TBoard and its
  // writing in WriteBoardFiles.
  const struct {
    const char* name;
    std::string TBoard::*path;
    bool may_write_stdout;
    bool drawn;
    const char* help;
  } files[] = {
      {"csv", &TBoard::CsvPath, true, false,
       "the table: U;x_cm;y_cm;X_m;Y_m, one row per grid\n"
       "point, UTF-8"},
      {"pdf", &TBoard::PdfPath, false, true,
       "the grid at true scale, one map centimetre to one\n"
       "centimetre of paper: one page of the board's size\n"
       "plus a margin"},
      {"svg", &TBoard::SvgPath, true, true, "the same sheet as SVG"},
      {"dxf", &TBoard::DxfPath, true, false,
       "the grid for CAD: AutoCAD R12 DXF in ground metres,\n"
       "x east and y north (the board's Y and X)"},
      {"geojson", &TBoard::GeoJsonPath, true, false,
       "the grid for GIS: GeoJSON in longitude and latitude\n"
       "on WGS 84; needs --crs"},
      {"kml", &TBoard::KmlPath, true, false, "the same as KML; needs --crs"},
  };
  for (const auto& file : files) {
    TBoardOption option{file.name, "FILE", file.help, "File options", TBoardOption::File};
    option.Path = file.path;
    option.MayWriteStdout = file.may_write_stdout;
    option.Drawn = file.drawn;
    options.push_back(option);
  }
  TBoardOption crs{"crs", "CRS",
                   "the coordinate system the board's coordinates are\n"
                   "in, as PROJ reads it: EPSG:28404, a PROJ string or\n"
                   "WKT",
                   "File options", TBoardOption::Setting};
  crs.Path = &TBoard::Crs;
  options.push_back(crs);
  return options;
}

}  // namespace

const std::vector<TBoardOption>& BoardOptions() {
  static const std::vector<TBoardOption> options = MakeBoardOptions();
  return options;
}

const TBoardOption* FindBoardOption(std::string_view name) {
  for (const TBoardOption& option : BoardOptions())
    if (option.Name == name) return &option;
  return nullptr;
}

std::string SetBoardOption(const TBoardOption& option, std::string_view text, TBoard& board) {
  switch (option.Kind) {
    case TBoardOption::Field:
      board.Fields[option.Target] = Utf8ToUtf16(text);
      return {};
    case TBoardOption::File:
      if (text.empty()) return "needs a file name";
      board.*option.Path = text;
      return {};
    case TBoardOption::Setting:
      if (text.empty()) return "needs a coordinate system";
      board.*option.Path = text;
      return {};
  }
  return {};
}

bool WritesFiles(const TBoard& board) {
  for (const TBoardOption& option : BoardOptions())
    if (option.Kind == TBoardOption::File && !(board.*option.Path).empty()) return true;
  return false;
}

std::string CheckBoard(const TBoard& board, bool stdout_taken,
                       std::string (*name)(const TBoardOption& option)) {
  const TBoardOption* first = nullptr;
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Kind != TBoardOption::File || (board.*option.Path).empty()) continue;
    if (option.Drawn && !CanWriteSheets())
      return name(option) + ": this build cannot draw PDF or SVG (no Qt)";
    if (board.*option.Path != "-") continue;
    if (!option.MayWriteStdout) return name(option) + " cannot write to the standard output";
    if (stdout_taken)
      return name(option) + " cannot write to the standard output, which carries the JSON";
    if (first) return name(*first) + " and " + name(option) + " both write to the standard output";
    first = &option;
  }
  // Longitude and latitude need the system the board is in.
  if (board.Crs.empty()) {
    for (const char* gis : {"geojson", "kml"}) {
      const TBoardOption* option = FindBoardOption(gis);
      if (!(board.*option->Path).empty())
        return name(*option) + " needs the coordinate system of the board: give it with " +
               name(*FindBoardOption("crs")) +
               ", for example EPSG:28404 (an EPSG code, a PROJ string or WKT)";
    }
  }
  return {};
}

}  // namespace goniogrid::cli
