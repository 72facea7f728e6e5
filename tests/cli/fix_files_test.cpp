// goniogrid-cli fix with file options: the fix drawn on the sheets and
// written into the DXF, the GeoJSON and the KML, read back by the tools a
// user reads them with (ogrinfo, pdftotext, cs2cs) where they are installed.
//
// The expected numbers are the worked example of the README: on the default
// board with C at X 6257000, Y 4570000, α = 17°49.8′ and β = 115°56.0′ the
// position is X 6262140.039019024, Y 4552379.923271254, the circles cross at
// 64.38937255331783°, the error ellipse (σ = 1′) has semi-axes
// 10.000092546404703 and 2.3143917350478143 m, its major axis at
// 63.72569864335891°.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::TRun;

constexpr double kPX = 6262140.039019024, kPY = 4552379.923271254;
constexpr double kCrossing = 64.38937255331783;
constexpr double kMajor = 10.000092546404703, kMinor = 2.3143917350478143;
constexpr double kBearing = 63.72569864335891;
constexpr double kPi = 3.14159265358979323846;

const std::vector<std::string> kFix = {"fix",     "--xc",     "6257000", "--yc",    "4570000",
                                       "--alpha", "17°49.8'", "--beta",  "115 56.0"};

std::vector<std::string> With(std::vector<std::string> args) {
  std::vector<std::string> all = kFix;
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A command's standard output.
std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

// The circle through three points (east, north): its centre and radius, by
// the perpendicular bisectors of two sides.
struct TCircle {
  long double E, N, R;
};
TCircle Circumcircle(long double ax, long double ay, long double bx, long double by, long double cx,
                     long double cy) {
  const long double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const long double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const long double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const long double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  return {ux, uy, std::hypot(ax - ux, ay - uy)};
}

// The vertices of each geometry of layer FIX that ogrinfo lists, by type.
struct TOgrShape {
  std::string Type;
  std::vector<std::pair<double, double>> Points;
};
std::vector<TOgrShape> FixShapes(const std::string& dxf) {
  const std::string text =
      Output("ogrinfo -ro -q -al -where \"Layer='FIX'\" " + Quote(dxf) + " 2>/dev/null");
  std::vector<TOgrShape> shapes;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t open = line.find(" Z (");
    if (line.rfind("  ", 0) != 0 || open == std::string::npos) continue;
    TOgrShape shape{line.substr(2, open - 2), {}};
    std::string body = line.substr(open + 4);
    for (char& c : body)
      if (c == ',' || c == ')' || c == '(') c = ' ';
    std::istringstream numbers(body);
    double x, y, z;
    while (numbers >> x >> y >> z) shape.Points.push_back({x, y});
    shapes.push_back(shape);
  }
  return shapes;
}

// The report is printed with the files as without them, and nothing is
// written when the fix is refused.
TEST(CliFixFilesTest, ReportAsWithoutFilesAndNoFileForARefusedFix) {
  const std::string dir = test::MakeTempDir();
  const TRun plain = RunCli(kFix);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const TRun with = RunCli(With({"--dxf", dir + "fix.dxf"}));
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(with.out, plain.out);
  EXPECT_EQ(with.out.rfind("Положение: X 6262140.039 м, Y 4552379.923 м\n", 0), 0u);
  EXPECT_NE(test::Slurp(dir + "fix.dxf"), "");

  // The danger circle of the marks of the refusal in fix_test.cpp.
  const TRun refused = RunCli({"fix", "--xc", "6268000", "--yc", "4552000", "--alpha", "16.1",
                               "--beta", "58.6", "--dxf", dir + "refused.dxf"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(std::ifstream(dir + "refused.dxf").good());
}

// The DXF read by GDAL: on layer FIX the position as a point, the error
// ellipse as a closed line round it with the ellipse's axes and bearing, and
// the danger circle through A, B and C; a build with the same marks and no
// fix has no such layer.
TEST(CliFixFilesTest, DxfLayerFixReadBackByOgrinfo) {
  const std::string dir = test::MakeTempDir();
  const TRun run = RunCli(With({"--dxf", dir + "fix.dxf"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const TRun none = RunCli({"--xc", "6257000", "--yc", "4570000", "--dxf", "-"});
  ASSERT_EQ(none.status, 0);
  EXPECT_EQ(none.out.find("FIX"), std::string::npos);
  EXPECT_NE(test::Slurp(dir + "fix.dxf").find("  2\nFIX\n"), std::string::npos);
  if (!HaveTool("ogrinfo")) GTEST_SKIP() << "no ogrinfo (gdal-bin)";

  const std::vector<TOgrShape> shapes = FixShapes(dir + "fix.dxf");
  ASSERT_FALSE(shapes.empty());
  // x east, y north: the board's (Y, X).
  int points_at_p = 0, ellipses = 0, danger = 0;
  const TCircle circle = Circumcircle(4540000, 6255000, 4545000, 6254000, 4570000, 6257000);
  const double b = kBearing * kPi / 180;
  for (const TOgrShape& shape : shapes) {
    if (shape.Type == "POINT" && std::fabs(shape.Points[0].first - kPY) < 1e-3 &&
        std::fabs(shape.Points[0].second - kPX) < 1e-3)
      ++points_at_p;
    if (shape.Type != "LINESTRING" || shape.Points.size() < 20) continue;
    bool on_ellipse = true, on_circle = true;
    double farthest = 0;
    for (const auto& [e, n] : shape.Points) {
      // Along the major axis (towards the bearing) and across it.
      const double de = e - kPY, dn = n - kPX;
      const double u = dn * std::cos(b) + de * std::sin(b);
      const double v = -dn * std::sin(b) + de * std::cos(b);
      on_ellipse = on_ellipse && std::fabs(std::hypot(u / kMajor, v / kMinor) - 1) < 1e-5;
      farthest = std::max(farthest, std::hypot(de, dn));
      on_circle =
          on_circle &&
          std::fabs(static_cast<double>(std::hypot(e - circle.E, n - circle.N) - circle.R)) < 1e-3;
    }
    if (on_ellipse && std::fabs(farthest - kMajor) < 1e-4 &&
        shape.Points.front() == shape.Points.back())
      ++ellipses;
    if (on_circle) ++danger;
  }
  EXPECT_EQ(points_at_p, 1);
  EXPECT_EQ(ellipses, 1);
  EXPECT_EQ(danger, 1);
}

// The SVG sheet: the ellipse drawn ten times its size (10 m is a millimetre
// at 1:10000; the least size is the 8 mm of a pointer, so 5 times is too
// small, 10 times enough), its semi-axes in points (72 to the inch), turned
// to the bearing; the PDF names P and the enlargement.
TEST(CliFixFilesTest, SheetsDrawTheEnlargedEllipseAndTheNote) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const std::string dir = test::MakeTempDir();
  const TRun run = RunCli(With({"--svg", dir + "fix.svg", "--pdf", dir + "fix.pdf"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = test::Slurp(dir + "fix.svg");
  const size_t at = svg.find("<ellipse ");
  ASSERT_NE(at, std::string::npos);
  const auto attribute = [&](const std::string& name) {
    const size_t from = svg.find(name + "=\"", at) + name.size() + 2;
    return std::stod(svg.substr(from, svg.find('"', from) - from));
  };
  const double points_per_m = 72 / 2.54 / 100;  // 100 m in a map centimetre
  EXPECT_NEAR(attribute("rx"), kMajor * 10 * points_per_m, 1e-3);
  EXPECT_NEAR(attribute("ry"), kMinor * 10 * points_per_m, 1e-3);
  // The group's turn: the major axis (the ellipse's x) from east by
  // bearing - 90°, clockwise on the sheet whose y runs down.
  const size_t matrix = svg.rfind("matrix(", at);
  ASSERT_NE(matrix, std::string::npos);
  double m11 = 0, m12 = 0;
  ASSERT_EQ(std::sscanf(svg.c_str() + matrix, "matrix(%lf,%lf", &m11, &m12), 2);
  EXPECT_NEAR(m11, std::cos((kBearing - 90) * kPi / 180), 1e-5);
  EXPECT_NEAR(m12, std::sin((kBearing - 90) * kPi / 180), 1e-5);

  const TRun plain_svg = RunCli({"--xc", "6257000", "--yc", "4570000", "--svg", "-"});
  EXPECT_EQ(plain_svg.out.find("<ellipse "), std::string::npos);

  if (!HaveTool("pdftotext")) GTEST_SKIP() << "no pdftotext (poppler-utils)";
  const std::string text = Output("pdftotext " + Quote(dir + "fix.pdf") + " -");
  EXPECT_NE(text.find("\nP\n"), std::string::npos) << text;
  EXPECT_NE(text.find("P — место по засечке, эллипс ошибок ×10"), std::string::npos) << text;

  // On pages of A4 too.
  const TRun pages = RunCli(With({"--pdf", dir + "pages.pdf", "--paper", "A4"}));
  ASSERT_EQ(pages.status, 0) << pages.err;
  const std::string tiles = Output("pdftotext " + Quote(dir + "pages.pdf") + " -");
  EXPECT_NE(tiles.find("P — место по засечке, эллипс ошибок ×10"), std::string::npos);
  // The assembly page says how much its reduced picture enlarges the
  // ellipse, more than the pages at full size do.
  const std::string assembly = Output("pdftotext -f 1 -l 1 " + Quote(dir + "pages.pdf") + " -");
  const size_t times = assembly.find("P — место по засечке, эллипс ошибок ×");
  ASSERT_NE(times, std::string::npos) << assembly;
  EXPECT_GT(std::stoi(assembly.substr(times +
                                      std::string("P — место по засечке, эллипс ошибок ×").size())),
            10);
}

// The GeoJSON's point feature "P": where cs2cs puts the position on WGS 84,
// and the values and lines of the report; the KML's folder FIX with the
// placemark P and the report as its description.
TEST(CliFixFilesTest, GeoJsonAndKmlHoldTheReport) {
#ifndef GONIOGRID_GIS_MODULE
  GTEST_SKIP() << "no GeoJSON or KML in this build";
#endif
  const std::string dir = test::MakeTempDir();
  const TRun run = RunCli(
      With({"--crs", "EPSG:28404", "--geojson", dir + "fix.geojson", "--kml", dir + "fix.kml"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(test::Slurp(dir + "fix.geojson"));
  const nlohmann::json* fix = nullptr;
  int fixes = 0;
  for (const nlohmann::json& f : doc["features"])
    if (f["properties"]["kind"] == "fix") fix = &f, ++fixes;
  ASSERT_EQ(fixes, 1);
  const nlohmann::json& p = (*fix)["properties"];
  EXPECT_EQ(p["name"], "P");
  EXPECT_EQ((*fix)["geometry"]["type"], "Point");
  EXPECT_DOUBLE_EQ(p["X_m"].get<double>(), 6262140.039);
  EXPECT_DOUBLE_EQ(p["Y_m"].get<double>(), 4552379.923);
  EXPECT_NEAR(p["x_cm"].get<double>(), (kPX - 6260000) / 100, 1e-9);
  EXPECT_NEAR(p["y_cm"].get<double>(), (kPY - 4550000) / 100, 1e-9);
  EXPECT_EQ(p["on_board"], true);
  EXPECT_NEAR(p["crossing"].get<double>(), kCrossing, 1e-9);
  EXPECT_NEAR(p["major"].get<double>(), kMajor, 1e-9);
  EXPECT_NEAR(p["minor"].get<double>(), kMinor, 1e-9);
  EXPECT_NEAR(p["bearing"].get<double>(), kBearing, 1e-9);
  EXPECT_NEAR(p["sigma"].get<double>(), 1.0 / 60, 1e-15);
  EXPECT_EQ(p["near_danger"], false);
  const std::vector<std::string> report = {
      "Положение: X 6262140.039 м, Y 4552379.923 м", "На планшете: x 21.40 см, y 23.80 см",
      "Окружности пересекаются под углом 64.4°",
      "Эллипс ошибок (σ 0°01′00″): 10.00 × 2.31 м, большая ось по азимуту 63.7°"};
  EXPECT_EQ(p["report"].get<std::vector<std::string>>(), report);
  if (HaveTool("cs2cs")) {
    // EPSG:28404 northing first; EPSG:4326 latitude first.
    char in[96];
    (void)std::snprintf(in, sizeof in, "%.9f %.9f", kPX, kPY);
    double lat = 0, lon = 0;
    const std::string out =
        Output("echo '" + std::string(in) + "' | cs2cs -f %.10f EPSG:28404 EPSG:4326");
    ASSERT_EQ(std::sscanf(out.c_str(), "%lf %lf", &lat, &lon), 2) << out;
    EXPECT_NEAR((*fix)["geometry"]["coordinates"][0].get<double>(), lon, 2e-9);
    EXPECT_NEAR((*fix)["geometry"]["coordinates"][1].get<double>(), lat, 2e-9);
  }

  const std::string kml = test::Slurp(dir + "fix.kml");
  const size_t folder = kml.find("<name>FIX</name>");
  ASSERT_NE(folder, std::string::npos);
  EXPECT_NE(kml.find("<name>P</name>", folder), std::string::npos);
  EXPECT_NE(kml.find("<description>" + report[0] + "\n" + report[1], folder), std::string::npos);
  EXPECT_NE(kml.find("<SimpleData name=\"crossing\">64.389", folder), std::string::npos);
  // Without a fix the KML has no such folder.
  const TRun plain = RunCli({"--crs", "EPSG:28404", "--kml", "-"});
  EXPECT_EQ(plain.out.find("FIX"), std::string::npos);
}

}  // namespace
