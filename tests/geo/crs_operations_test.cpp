// The operation from the board's system to WGS 84: PROJ's candidates for the
// board (against projinfo's), the default one, a chosen one that moves the
// grid as cs2cs moves it with that datum shift, and what the files say of it.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "geo/crs_report.h"
#include "geo/geo_features.h"
#include "geo/geojson.h"
#include "geo/kml.h"
#include "gis_support.h"
#include "numbers/utf.h"
#include "plot/ground.h"

namespace goniogrid::geo {
namespace {

using test::TXY;

constexpr double kPi = 3.14159265358979323846;

// Gauss-Kruger zone 4 on the Krassowsky ellipsoid, as EPSG:28404 defines it.
constexpr const char* kZone4 =
    "+proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=4500000 +y_0=0 +ellps=krass +units=m";

// Three of EPSG's datum shifts from Pulkovo 1942 to WGS 84, with their
// Helmert parameters as +towgs84 takes them (position vector: the rotations
// of EPSG's coordinate frame records with their signs turned).
struct TShift {
  const char* Code;
  const char* Name;
  const char* ToWgs84;
  double Accuracy;
};
constexpr TShift kShift20 = {"EPSG:5044", "Pulkovo 1942 to WGS 84 (20)",
                             "23.57,-140.95,-79.8,0,0.35,0.79,-0.22", 3};
constexpr TShift kShift16 = {"EPSG:15865", "Pulkovo 1942 to WGS 84 (16)",
                             "25,-141,-78.5,0,0.35,0.736,0", 4.5};
constexpr TShift kShift6 = {"EPSG:1290", "Pulkovo 1942 to WGS 84 (6)", "24,-124,-82", 4};

TBoardCorners Corners(const test::TCapturedRun& run) {
  return plot::GroundGrid(run.Record).Board;
}

// The grid points of the grid, longitude and latitude.
std::vector<TXY> PointsOf(const TGeoGrid& grid) {
  std::vector<TXY> points;
  for (const TGeoFeature& f : grid.Features)
    if (f.Kind == TGeoKind::Point) points.push_back({f.Vertices[0].Lon, f.Vertices[0].Lat});
  return points;
}

// The listed points through cs2cs from zone 4 with the shift, longitude and
// latitude.
std::vector<TXY> Cs2csWith(const TShift& shift, const std::vector<TXY>& ground) {
  const auto out =
      test::Cs2cs(std::string(kZone4) + " +towgs84=" + shift.ToWgs84, "EPSG:4326", ground);
  if (!out) return {};
  std::vector<TXY> lonlat;
  for (const TXY& p : *out) lonlat.push_back({p.second, p.first});  // EPSG:4326 is lat, lon
  return lonlat;
}

// Metres between two nearby longitude, latitude pairs.
double Apart(const TXY& a, const TXY& b) {
  const double m = 6371000.0 * kPi / 180;
  return std::hypot((a.first - b.first) * m * std::cos(a.second * kPi / 180),
                    (a.second - b.second) * m);
}

// PROJ's candidates for the default board are those projinfo lists for the
// board's area, in its order: names and accuracies; the codes are EPSG's
// records of those names; the first is the one PROJ uses at every corner.
TEST(CrsOperationsTest, CandidatesForTheBoardAreProjinfos) {
  if (!test::HaveTool("projinfo") || !test::HaveTool("cs2cs")) GTEST_SKIP() << "proj-bin missing";
  const test::TCapturedRun run = test::CaptureRun();
  const auto corners =
      test::Cs2cs("EPSG:28404", "EPSG:4326",
                  {{6260000, 4550000}, {6260000, 4555000}, {6265000, 4555000}, {6265000, 4550000}});
  ASSERT_TRUE(corners);
  double w = 180, s = 90, e = -180, n = -90;
  for (const TXY& p : *corners) {
    w = std::min(w, p.second), e = std::max(e, p.second);
    s = std::min(s, p.first), n = std::max(n, p.first);
  }
  std::ostringstream bbox;
  bbox.precision(12);
  bbox << w << ',' << s << ',' << e << ',' << n;
  const auto listed = test::RunCommand(
      "projinfo -s EPSG:28404 -t EPSG:4326 --spatial-test intersects --grid-check "
      "discard_missing --summary --bbox " +
      bbox.str());
  ASSERT_TRUE(listed);
  // "unknown id, Inverse of 6-degree Gauss-Kruger zone 4 + Pulkovo 1942 to
  // WGS 84 (20), 3 m, Russian Federation - onshore."
  std::vector<std::pair<std::string, std::string>> expected;  // name, accuracy
  std::istringstream lines(*listed);
  for (std::string line; std::getline(lines, line);) {
    const size_t plus = line.find(" + ");
    if (line.rfind("unknown id, ", 0) != 0 || plus == std::string::npos) continue;
    const size_t comma = line.find(", ", plus);
    const size_t metres = line.find(" m, ", comma);
    expected.push_back(
        {line.substr(plus + 3, comma - plus - 3), line.substr(comma + 2, metres - comma - 2)});
  }
  ASSERT_GE(expected.size(), 3u) << *listed;

  const TCrsReport report = ExamineCrs("EPSG:28404", Corners(run));
  ASSERT_TRUE(report.Check.Valid) << Utf16ToUtf8(report.Check.Reason);
  EXPECT_EQ(report.Check.Name, u"Pulkovo 1942 / Gauss-Kruger zone 4");
  ASSERT_EQ(report.Candidates.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Utf16ToUtf8(report.Candidates[i].Name), expected[i].first) << i;
    std::ostringstream accuracy;
    accuracy << report.Candidates[i].Accuracy;
    EXPECT_EQ(accuracy.str(), expected[i].second) << i;
  }
  for (const TShift& shift : {kShift20, kShift6, kShift16}) {
    bool found = false;
    for (const TCrsOperation& c : report.Candidates)
      found = found || (c.Code == shift.Code && Utf16ToUtf8(c.Name) == shift.Name);
    EXPECT_TRUE(found) << shift.Code;
  }
  EXPECT_EQ(report.Default, 0);
  ASSERT_EQ(report.Used.size(), 1u);
  EXPECT_EQ(report.Used[0].Code, kShift20.Code);
  EXPECT_EQ(Utf16ToUtf8(report.Used[0].Name), kShift20.Name);
  EXPECT_EQ(report.Used[0].Accuracy, kShift20.Accuracy);
  EXPECT_EQ(report.Candidates[0].Area, u"Russian Federation - onshore");
}

// A wrong zone is refused for the board before anything is made, naming the
// corner, the area and where the corner would fall (cs2cs: 55.524391 N,
// 11.891539 E; projinfo: the area's bounds).
TEST(CrsOperationsTest, BoardOutsideTheSystemIsRefusedAtItsCorner) {
  const test::TCapturedRun run = test::CaptureRun();
  const TCrsReport report = ExamineCrs("EPSG:28405", Corners(run));
  EXPECT_FALSE(report.Check.Valid);
  EXPECT_EQ(report.Check.Reason,
            u"Угол планшета X 6260000.000, Y 4550000.000 лежит вне области действия системы "
            u"координат «Pulkovo 1942 / Gauss-Kruger zone 5» (Estonia; Latvia and Lithuania - "
            u"onshore east of 24°E; Belarus, Moldova, Russian Federation and Ukraine - onshore "
            u"24°E to 30°E: долгота от 24 до 30.01°, широта от 45.18 до 69.47°): в ней он "
            u"пришёлся бы на долготу 11.891539°, широту 55.524391°. Это другая система координат "
            u"(для проекции Гаусса — Крюгера — другая зона)");
  EXPECT_TRUE(report.Candidates.empty());
  // The system itself is refused as CheckCrs refuses it.
  const TCrsReport geographic = ExamineCrs("EPSG:4326", Corners(run));
  EXPECT_FALSE(geographic.Check.Valid);
  EXPECT_EQ(geographic.Check.Reason, CheckCrs("EPSG:4326").Reason);
}

// With a datum shift chosen, every grid point lies where cs2cs puts it with
// that shift's parameters, and so moves from where PROJ's default puts it by
// what cs2cs moves it: for (16) about a metre and a half, for (6) over six.
TEST(CrsOperationsTest, ChosenShiftMovesTheGridAsCs2csDoes) {
  if (!test::HaveTool("cs2cs")) GTEST_SKIP() << "proj-bin missing";
  const test::TCapturedRun run = test::CaptureRun();
  const std::vector<TXY> ground = test::ListedGround(run);
  const std::vector<TXY> by_default = PointsOf(GeoGrid(run.Record, "EPSG:28404"));
  const std::vector<TXY> cs2cs_default = Cs2csWith(kShift20, ground);
  ASSERT_EQ(by_default.size(), ground.size());
  ASSERT_EQ(cs2cs_default.size(), ground.size());
  struct Case {
    TShift shift;
    std::string given;   // as the user names it
    double least, most;  // metres from the default, by hand from cs2cs's figures
  };
  const Case cases[] = {
      {kShift16, "EPSG:15865", 1.5, 1.6},
      {kShift16, "epsg:15865", 1.5, 1.6},
      {kShift16, "Pulkovo 1942 to WGS 84 (16)", 1.5, 1.6},
      {kShift6, "EPSG:1290", 6.2, 6.35},
      {kShift20, "EPSG:5044", 0, 0},
  };
  for (const Case& c : cases) {
    const TGeoGrid grid = GeoGrid(run.Record, "EPSG:28404", nullptr, c.given);
    ASSERT_EQ(grid.Operations.size(), 1u) << c.given;
    EXPECT_EQ(grid.Operations[0].Code, c.shift.Code) << c.given;
    EXPECT_EQ(Utf16ToUtf8(grid.Operations[0].Name), c.shift.Name) << c.given;
    EXPECT_EQ(grid.Operations[0].Accuracy, c.shift.Accuracy) << c.given;
    const std::vector<TXY> got = PointsOf(grid);
    const std::vector<TXY> expected = Cs2csWith(c.shift, ground);
    ASSERT_EQ(got.size(), ground.size()) << c.given;
    ASSERT_EQ(expected.size(), ground.size()) << c.given;
    double worst = 0, least = INFINITY, most = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      worst = std::max(worst, Apart(got[i], expected[i]));
      const double moved = Apart(got[i], by_default[i]);
      const double cs2cs_moved = Apart(expected[i], cs2cs_default[i]);
      worst = std::max(worst, std::fabs(moved - cs2cs_moved));
      least = std::min(least, moved);
      most = std::max(most, moved);
    }
    EXPECT_LE(worst, 0.001) << c.given;
    EXPECT_GE(least, c.least) << c.given;
    EXPECT_LE(most, c.most) << c.given;
  }
}

// A name no candidate has is refused with those there are; (2), Lithuania's,
// is meant for south of 56.45° N, short of the board.
TEST(CrsOperationsTest, ShiftNotOfferedForTheBoardIsRefused) {
  const test::TCapturedRun run = test::CaptureRun();
  for (const std::string given : {"EPSG:1679", "Pulkovo 1942 to WGS 84", "5044"}) {
    try {
      GeoGrid(run.Record, "EPSG:28404", nullptr, given);
      ADD_FAILURE() << given << " was taken";
    } catch (const EGeoError& e) {
      EXPECT_EQ(e.Message(),
                u"PROJ не предлагает для этого планшета пересчёта «" + Utf8ToUtf16(given) +
                    u"» из системы координат «Pulkovo 1942 / Gauss-Kruger zone 4» в WGS 84; он "
                    u"предлагает: EPSG:5044 (Pulkovo 1942 to WGS 84 (20)); EPSG:1290 (Pulkovo "
                    u"1942 to WGS 84 (6)); EPSG:15865 (Pulkovo 1942 to WGS 84 (16)); EPSG:1254 "
                    u"(Pulkovo 1942 to WGS 84 (1))");
    }
  }
  // The board outside the system is told first, as without a choice.
  try {
    GeoGrid(run.Record, "EPSG:28405", nullptr, "EPSG:5044");
    ADD_FAILURE() << "zone 5 was taken";
  } catch (const EGeoError& e) {
    EXPECT_EQ(e.Message().rfind(u"Точка X 6260000.000, Y 4550000.000 лежит вне области", 0), 0u)
        << Utf16ToUtf8(e.Message());
  }
}

// The files name the operation used: GeoJSON in its member "crs_operation",
// KML in the document's description; a shift without a code or an accuracy
// (a +towgs84 of one's own) says so.
TEST(CrsOperationsTest, FilesNameTheOperation) {
  const test::TCapturedRun run = test::CaptureRun();
  struct Case {
    std::string crs, operation;
    nlohmann::json member;
    std::string description;
  };
  const Case cases[] = {
      {"EPSG:28404",
       "",
       {{"name", "Pulkovo 1942 to WGS 84 (20)"}, {"code", "EPSG:5044"}, {"accuracy_m", 3}},
       "Система координат планшета: Pulkovo 1942 / Gauss-Kruger zone 4. Пересчёт в WGS 84: "
       "Pulkovo 1942 to WGS 84 (20) (EPSG:5044), точность 3 м"},
      {"EPSG:28404",
       "EPSG:15865",
       {{"name", "Pulkovo 1942 to WGS 84 (16)"}, {"code", "EPSG:15865"}, {"accuracy_m", 4.5}},
       "Система координат планшета: Pulkovo 1942 / Gauss-Kruger zone 4. Пересчёт в WGS 84: "
       "Pulkovo 1942 to WGS 84 (16) (EPSG:15865), точность 4.5 м"},
      {std::string(kZone4) + " +towgs84=" + kShift16.ToWgs84,
       "",
       {{"name", "Transformation from unknown to WGS84"},
        {"code", nullptr},
        {"accuracy_m", nullptr}},
       "Система координат планшета: unknown. Пересчёт в WGS 84: Transformation from unknown to "
       "WGS84, точность неизвестна"},
  };
  for (const Case& c : cases) {
    const TGeoGrid grid = GeoGrid(run.Record, c.crs, nullptr, c.operation);
    const std::string text = GeoJsonText(grid);
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document.at("crs_operation"), c.member) << c.crs << " " << c.operation;
    // Before the features, where a reader of the text finds it at once.
    EXPECT_LT(text.find("\"crs_operation\""), text.find("\"features\"")) << c.crs;
    const std::string kml = KmlText(grid);
    EXPECT_NE(
        kml.find("  <name>goniogrid</name>\n  <description>" + c.description + "</description>\n"),
        std::string::npos)
        << kml.substr(0, 400);
  }
}

}  // namespace
}  // namespace goniogrid::geo
