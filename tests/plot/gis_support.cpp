#include "gis_support.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "numbers/utf.h"
#include "tests/ext_support.h"

namespace goniogrid::test {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

double Number(const std::string& text) {
  double value = NAN;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return NAN;
  return value;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

double SegmentDistance(const TXY& p, const TXY& a, const TXY& b) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.first - (a.first + t * dx), p.second - (a.second + t * dy));
}

// RFC 4180 rows: quoted fields may hold commas, doubled quotes and newlines.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) {
        row.push_back(field);
        rows.push_back(row);
      }
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (any || !field.empty()) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

// "LINESTRING (1 2,3 4)": the type and the coordinate pairs.
void ParseWkt(const std::string& wkt, TOgrFeature& f) {
  const size_t open = wkt.find('(');
  f.Type = wkt.substr(0, open);
  while (!f.Type.empty() && f.Type.back() == ' ') f.Type.pop_back();
  if (open == std::string::npos) return;
  std::vector<double> numbers;
  std::string token;
  for (size_t i = open; i <= wkt.size(); ++i) {
    const char c = i < wkt.size() ? wkt[i] : ' ';
    if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E') {
      token += c;
    } else if (!token.empty()) {
      numbers.push_back(Number(token));
      token.clear();
    }
  }
  for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    f.Coords.push_back({numbers[i], numbers[i + 1]});
}

}  // namespace

std::vector<TGisBoard> GisBoards() {
  return {
      {"defaults", [] { return CaptureRun(); }, "EPSG:28404", true},
      {"north_east_left_point",
       [] {
         return CaptureRun(
             {{F::Xa, u"6270000"}, {F::Ya, u"4565000"}, {F::Xb, u"6272000"}, {F::Yb, u"4562000"}});
       },
       "EPSG:28404", true},
      {"level_left_point",
       [] {
         return CaptureRun({{F::Xa, u"6262500"}});
       },
       "EPSG:28404", true},
      {"utm_base_across_west_edge",
       [] {
         return CaptureRun({{F::Xs, u"6200000"},
                            {F::Xn, u"6205000"},
                            {F::Yw, u"445000"},
                            {F::Ye, u"450000"},
                            {F::Xa, u"6195000"},
                            {F::Ya, u"442000"},
                            {F::Xb, u"6194000"},
                            {F::Yb, u"448000"}});
       },
       "EPSG:32634", false},
  };
}

std::vector<TXY> ListedGround(const TCapturedRun& run) {
  const long double metres_per_cm = ToLongDouble(run.Record.ScaleDenominator) / 100;
  const long double Xs = run.Record.Geometry.Xs;
  const long double Yw = run.Record.Geometry.Yw;
  std::vector<TXY> points;
  for (size_t i = 0; i < run.List1.size(); ++i) {
    if (!run.IsPoint[i]) continue;
    const long double x_cm = Number(Utf16ToUtf8(run.List1[i]));
    const long double y_cm = Number(Utf16ToUtf8(run.List2[i]));
    points.push_back({static_cast<double>(Yw + y_cm * metres_per_cm),
                      static_cast<double>(Xs + x_cm * metres_per_cm)});
  }
  return points;
}

std::vector<float> ListedAngles(const TCapturedRun& run) {
  std::vector<float> angles;
  size_t pending = 0;
  for (size_t i = 0; i < run.List1.size(); ++i) {
    if (run.IsPoint[i]) {
      ++pending;
      continue;
    }
    const float U = static_cast<float>(Number(Utf16ToUtf8(run.List1[i])));
    angles.insert(angles.end(), pending, U);
    pending = 0;
  }
  return angles;
}

long double TRefCircle::Off(double e, double n) const {
  return std::fabs(std::hypot(e - E, n - N) - R);
}

TRefCircle RefCircle(const TCapturedRun& run, float U) {
  const TGridGeometry& g = run.Record.Geometry;
  const long double aE = g.Ya, aN = g.Xa, bE = g.Yb, bN = g.Xb;
  const long double dE = bE - aE, dN = bN - aN;
  const long double d = std::hypot(dE, dN);
  const long double u = U * kPi / 180;
  const long double h = d / 2 / std::tan(u);
  // Left of A->B: the direction turned a quarter counter-clockwise.
  return {(aE + bE) / 2 - dN / d * h, (aN + bN) / 2 + dE / d * h, d / 2 / std::sin(u)};
}

std::vector<TXY> BoardCorners(const TCapturedRun& run) {
  const TGridGeometry& g = run.Record.Geometry;
  return {{g.Yw, g.Xs}, {g.Ye, g.Xs}, {g.Ye, g.Xn}, {g.Yw, g.Xn}};
}

double OffOutline(const TCapturedRun& run, const TXY& p) {
  const std::vector<TXY> c = BoardCorners(run);
  double best = INFINITY;
  for (size_t i = 0; i < 4; ++i) best = std::min(best, SegmentDistance(p, c[i], c[(i + 1) % 4]));
  return best;
}

bool OnBoard(const TCapturedRun& run, const TXY& p, double slack) {
  const TGridGeometry& g = run.Record.Geometry;
  return p.first >= g.Yw - slack && p.first <= g.Ye + slack && p.second >= g.Xs - slack &&
         p.second <= g.Xn + slack;
}

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<std::string> RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

std::optional<std::vector<TOgrFeature>> OgrRead(const std::string& file, const std::string& layer) {
  std::string command = "ogr2ogr -f CSV /vsistdout/ " + Quote(file);
  if (!layer.empty()) command += " " + Quote(layer);
  command += " -lco GEOMETRY=AS_WKT -dim XY 2>/dev/null";
  const auto out = RunCommand(command);
  if (!out) return std::nullopt;
  const auto rows = CsvRows(*out);
  if (rows.empty()) return std::nullopt;
  const std::vector<std::string>& header = rows.front();
  std::vector<TOgrFeature> features;
  for (size_t r = 1; r < rows.size(); ++r) {
    TOgrFeature f;
    for (size_t i = 0; i < header.size() && i < rows[r].size(); ++i) {
      if (header[i] == "WKT")
        ParseWkt(rows[r][i], f);
      else
        f.Fields[header[i]] = rows[r][i];
    }
    features.push_back(std::move(f));
  }
  return features;
}

std::string OgrInfo(const std::string& file) {
  return RunCommand("ogrinfo -so -al " + Quote(file) + " 2>&1").value_or("");
}

std::optional<std::vector<TXY>> Cs2cs(const std::string& from, const std::string& to,
                                      const std::vector<TXY>& in) {
  static int calls = 0;
  const std::string path = GisOutDir() + "/cs2cs_input_" + std::to_string(getpid()) + "_" +
                           std::to_string(calls++) + ".txt";
  {
    std::ofstream file(path);
    file.precision(17);
    for (const TXY& p : in) file << p.first << ' ' << p.second << '\n';
  }
  // A PROJ string goes as its words, followed by "+to".
  const std::string systems =
      from.rfind('+', 0) == 0 ? from + " +to " + Quote(to) : Quote(from) + " " + Quote(to);
  const auto out = RunCommand("cs2cs -f %.10f " + systems + " <" + Quote(path));
  std::filesystem::remove(path);
  if (!out) return std::nullopt;
  std::vector<TXY> pairs;
  std::istringstream lines(*out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string a, b;
    fields >> a >> b;
    const double x = Number(a), y = Number(b);
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    pairs.push_back({x, y});
  }
  if (pairs.size() != in.size()) return std::nullopt;
  return pairs;
}

std::string GisOutDir() {
  const std::string dir = GONIOGRID_GIS_OUT;
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace goniogrid::test
