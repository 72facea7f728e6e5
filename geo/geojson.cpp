#include "geo/geojson.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "formats/safe_write.h"
#include "numbers/float_to_str.h"
#include "numbers/format_settings.h"
#include "numbers/pow10.h"
#include "numbers/utf.h"
#include "x87/ext.h"

namespace goniogrid::geo {
namespace {

using TJson = nlohmann::ordered_json;

// Rounded to so many decimals: the double nearest the decimal, which the
// library then writes with no more digits than that.
double Rounded(ext::Ext value, int decimals) {
  const ext::Ext whole = ext::nearbyint(ScaleByPow10(value, decimals));
  return static_cast<double>(whole) / std::pow(10.0, decimals);
}

TJson Position(const TLonLat& p) {
  return TJson::array({Rounded(p.Lon, 9), Rounded(p.Lat, 9)});
}

TJson Positions(const std::vector<TLonLat>& vertices) {
  TJson list = TJson::array();
  for (const TLonLat& p : vertices) list.push_back(Position(p));
  return list;
}

// The number the lists show: its text read back.
double Listed(ext::Ext value) {
  std::string text = Utf16ToUtf8(FloatToStr(value));
  for (char& ch : text)
    if (ch == static_cast<char>(FormatSettings.DecimalSeparator)) ch = '.';
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return static_cast<double>(value);
  return number;
}

// A whole-degree angle as an integer.
TJson Angle(float U) {
  if (ext::nearbyint(U) == U && ext::fabs(U) < 1e9f) return static_cast<long long>(U);
  return static_cast<double>(U);
}

TJson Feature(const TGeoFeature& f) {
  TJson properties = TJson::object();
  properties["kind"] = KindName(f.Kind);
  properties["U"] = f.HasU ? Angle(f.U) : TJson(nullptr);
  TJson geometry;
  switch (f.Kind) {
    case TGeoKind::Board:
      geometry = {{"type", "Polygon"}, {"coordinates", TJson::array({Positions(f.Vertices)})}};
      break;
    case TGeoKind::Curve:
      geometry = {{"type", "LineString"}, {"coordinates", Positions(f.Vertices)}};
      break;
    case TGeoKind::Point:
      properties["x_cm"] = Listed(f.x_cm);
      properties["y_cm"] = Listed(f.y_cm);
      properties["X_m"] = Rounded(f.Ground.X, 3);
      properties["Y_m"] = Rounded(f.Ground.Y, 3);
      geometry = {{"type", "Point"}, {"coordinates", Position(f.Vertices.front())}};
      break;
    case TGeoKind::Base:
      properties["name"] = Utf16ToUtf8(f.Name);
      geometry = {{"type", "Point"}, {"coordinates", Position(f.Vertices.front())}};
      break;
    case TGeoKind::Fix: {
      // The numbers of goniogrid-cli fix --json, and the report's lines.
      const auto number = [](ext::Ext v) { return static_cast<double>(v); };
      properties["name"] = Utf16ToUtf8(f.Name);
      properties["X_m"] = Rounded(f.Ground.X, 3);
      properties["Y_m"] = Rounded(f.Ground.Y, 3);
      if (f.Fix.HasMap) {
        properties["x_cm"] = number(f.x_cm);
        properties["y_cm"] = number(f.y_cm);
        properties["on_board"] = f.Fix.OnBoard;
      }
      properties["crossing"] = number(f.Fix.Crossing);
      properties["major"] = number(f.Fix.Major);
      properties["minor"] = number(f.Fix.Minor);
      properties["bearing"] = number(f.Fix.Bearing);
      properties["sigma"] = number(f.Fix.Sigma);
      properties["near_danger"] = f.Fix.NearDanger;
      TJson lines = TJson::array();
      for (const std::u16string& line : f.Fix.Report) lines.push_back(Utf16ToUtf8(line));
      properties["report"] = std::move(lines);
      geometry = {{"type", "Point"}, {"coordinates", Position(f.Vertices.front())}};
      break;
    }
  }
  return {{"type", "Feature"},
          {"properties", std::move(properties)},
          {"geometry", std::move(geometry)}};
}

// The library writes each double so that it reads back exactly, but its
// Grisu2 now and then with more digits than needed (21.846464352999998 for
// 21.846464353). Each number outside the strings is written again in its
// shortest exact form.
std::string ShortestNumbers(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  bool in_string = false;
  for (size_t i = 0; i < json.size();) {
    const char c = json[i];
    if (in_string) {
      out += c;
      if (c == '\\' && i + 1 < json.size())
        out += json[++i];
      else if (c == '"')
        in_string = false;
      ++i;
      continue;
    }
    if (c == '"') in_string = true;
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < json.size() &&
           std::string_view("+-.0123456789eE").find(json[end]) != std::string_view::npos)
      ++end;
    double value = 0;
    const auto parsed = std::from_chars(json.data() + i, json.data() + end, value);
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const bool integer = json.find_first_of(".eE", i) >= end;
    if (!integer && parsed.ec == std::errc() && parsed.ptr == json.data() + end &&
        written.ec == std::errc() && written.ptr - buffer < static_cast<std::ptrdiff_t>(end - i))
      out.append(buffer, written.ptr);
    else
      out.append(json, i, end - i);
    i = end;
  }
  return out;
}

// The operation to WGS 84: its datum shift's name and code (null when it has
// none) and its accuracy in metres (null when PROJ does not know it).
TJson Operation(const TCrsOperation& operation) {
  return {{"name", Utf16ToUtf8(operation.Name)},
          {"code", operation.Code.empty() ? TJson(nullptr) : TJson(operation.Code)},
          {"accuracy_m", operation.Accuracy >= 0 ? TJson(operation.Accuracy) : TJson(nullptr)}};
}

}  // namespace

std::string GeoJsonText(const TGeoGrid& grid) {
  TJson features = TJson::array();
  for (const TGeoFeature& f : grid.Features) features.push_back(Feature(f));
  // One operation as an object; a board across the edge of an operation's
  // area, transformed by two or more, as an array of them.
  TJson operations = TJson::array();
  for (const TCrsOperation& operation : grid.Operations) operations.push_back(Operation(operation));
  TJson document = {{"type", "FeatureCollection"}, {"name", "goniogrid"}};
  document["crs_operation"] = operations.size() == 1 ? operations[0] : operations;
  document["features"] = std::move(features);
  return ShortestNumbers(document.dump()) + "\n";
}

void SaveGeoJson(const std::string& path, const road::TRunRecord& record, std::string_view crs,
                 std::string_view operation) {
  formats::SafeWriteFile(path, GeoJsonText(GeoGrid(record, crs, nullptr, operation)));
}

}  // namespace goniogrid::geo
