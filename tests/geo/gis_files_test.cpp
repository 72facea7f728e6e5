// The DXF, GeoJSON and KML files of four boards, written as the program
// writes them and read back by GDAL's own tools (ogr2ogr, ogrinfo); the
// longitudes and latitudes brought back to the board's system by PROJ's
// cs2cs. Measured against the run's listed points and against the circles
// through A and B. Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "formats/dxf.h"
#include "geo/geojson.h"
#include "geo/kml.h"
#include "gis_support.h"
#include "numbers/float_to_str.h"
#include "numbers/utf.h"

namespace goniogrid::geo {
namespace {

using test::TXY;

constexpr double kPi = 3.14159265358979323846;

// The worst deviations over all boards, reported at the end.
std::map<std::string, double>& Worst() {
  static std::map<std::string, double> worst;
  return worst;
}
void Note(const std::string& what, double value) {
  double& w = Worst()[what];
  w = std::max(w, value);
}

class Report : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const auto& [what, value] : Worst())
      std::cout << "worst " << what << ": " << value * 1000 << " mm\n";
  }
};
const auto* const kReport = ::testing::AddGlobalTestEnvironment(new Report);

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool HaveGdal() {
  return test::HaveTool("ogr2ogr") && test::HaveTool("ogrinfo");
}

std::vector<float> CurveAngles(const test::TCapturedRun& run) {
  std::vector<float> angles;
  for (const road::TRunCurve& c : run.Record.Curves) angles.push_back(c.U);
  return angles;
}

bool AtBase(const test::TCapturedRun& run, const TXY& p, double slack) {
  const TGridGeometry& g = run.Record.Geometry;
  return std::hypot(p.first - g.Ya, p.second - g.Xa) <= slack ||
         std::hypot(p.first - g.Yb, p.second - g.Xb) <= slack;
}

// The angle of p about the circle's centre, radians counter-clockwise from east.
double AngleAbout(const test::TRefCircle& c, const TXY& p) {
  return std::atan2(p.second - static_cast<double>(c.N), p.first - static_cast<double>(c.E));
}

// Whether the angle lies on the way counter-clockwise from `from` to `to`.
bool Between(double angle, double from, double to, double slack) {
  const auto turn = [](double a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
  };
  const double t = turn(angle - from);
  return t <= turn(to - from) + slack || t >= 2 * kPi - slack;
}

// The lines of one curve, as read back, in ground metres (east, north).
struct TLine {
  float U = 0;
  std::vector<TXY> Ground;
};

// The lines lie on their curves' circles within `tolerance`, on the board and
// end on its outline; the chords between their vertices stray from the circle
// by no more than `chord`; every listed point lies on one of its curve's lines
// (between its ends, seen from the centre).
void CheckCurves(const test::TGisBoard& board, const test::TCapturedRun& run,
                 const std::vector<TLine>& lines, double tolerance, double chord,
                 const std::string& what) {
  double worst = 0, worst_chord = 0;
  std::set<float> drawn;
  for (const TLine& line : lines) {
    ASSERT_GE(line.Ground.size(), 2u) << board.Name << " " << what;
    const test::TRefCircle circle = test::RefCircle(run, line.U);
    for (const TXY& p : line.Ground) {
      worst = std::max<double>(worst, circle.Off(p.first, p.second));
      EXPECT_TRUE(test::OnBoard(run, p, tolerance)) << board.Name << " " << what << " U " << line.U;
    }
    for (const TXY& end : {line.Ground.front(), line.Ground.back()})
      EXPECT_TRUE(test::OffOutline(run, end) <= tolerance || AtBase(run, end, tolerance))
          << board.Name << " " << what << " U " << line.U << " ends at " << end.first << " "
          << end.second;
    double line_chord = 0;
    for (size_t i = 0; i + 1 < line.Ground.size(); ++i) {
      const TXY& a = line.Ground[i];
      const TXY& b = line.Ground[i + 1];
      line_chord = std::max<double>(line_chord,
                                    circle.Off((a.first + b.first) / 2, (a.second + b.second) / 2));
    }
    worst_chord = std::max(worst_chord, line_chord);
    // Nor needlessly short: cut into n equal chords where n - 1 would stray
    // too far, each sags by more than ((n - 1) / n)^2 of the tolerance, a
    // quarter of it or more once there are two.
    if (std::isfinite(chord) && line.Ground.size() >= 3) {
      EXPECT_GE(line_chord, chord / 5) << board.Name << " " << what << " U " << line.U;
    }
    drawn.insert(line.U);
  }
  EXPECT_LE(worst, tolerance) << board.Name << " " << what;
  EXPECT_LE(worst_chord, chord) << board.Name << " " << what;
  Note(what + " vertex off its circle", worst);
  if (std::isfinite(chord)) Note(what + " chord middle off its circle", worst_chord);

  const std::vector<TXY> points = test::ListedGround(run);
  const std::vector<float> angles = test::ListedAngles(run);
  for (size_t i = 0; i < points.size(); ++i) {
    const test::TRefCircle circle = test::RefCircle(run, angles[i]);
    bool on = false;
    for (const TLine& line : lines) {
      if (line.U != angles[i]) continue;
      // The line may run either way round the centre.
      double from = AngleAbout(circle, line.Ground.front());
      double to = AngleAbout(circle, line.Ground.back());
      if (std::remainder(AngleAbout(circle, line.Ground[1]) - from, 2 * kPi) < 0)
        std::swap(from, to);
      // The sweep's points lie up to a few centimetres off the true circle.
      on = on ||
           Between(AngleAbout(circle, points[i]), from, to, 0.05 / static_cast<double>(circle.R));
    }
    EXPECT_TRUE(on) << board.Name << " " << what << " point " << i << " of U " << angles[i];
  }
}

// Points read back, in order, against the listed ground points.
void CheckPoints(const std::string& name, const std::vector<TXY>& got,
                 const std::vector<TXY>& expected, double tolerance, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << name << " " << what;
  double worst = 0;
  for (size_t i = 0; i < got.size(); ++i)
    worst = std::max(
        worst, std::hypot(got[i].first - expected[i].first, got[i].second - expected[i].second));
  EXPECT_LE(worst, tolerance) << name << " " << what;
  Note(what, worst);
}

TEST(GisFilesTest, DxfReadBackByGdal) {
  if (!HaveGdal()) GTEST_SKIP() << "ogr2ogr and ogrinfo (gdal-bin) are not installed";
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const std::string path = test::GisOutDir() + "/" + board.Name + ".dxf";
    formats::SaveDxf(path, run.Record);
    EXPECT_NE(test::OgrInfo(path).find("Layer name: entities"), std::string::npos);
    const auto features = test::OgrRead(path);
    ASSERT_TRUE(features) << path;

    std::vector<TXY> points, base, board_ring;
    std::vector<TLine> arcs;
    std::vector<std::pair<std::string, TXY>> labels, base_labels;
    std::map<std::string, int> layers;
    for (const test::TOgrFeature& f : *features) {
      const std::string layer = f.Fields.at("Layer");
      ++layers[layer];
      const std::string text = f.Fields.count("Text") ? f.Fields.at("Text") : "";
      if (layer == "GRID_POINTS") {
        ASSERT_EQ(f.Type, "POINT");
        points.push_back(f.Coords.at(0));
      } else if (layer == "GRID_CURVES") {
        ASSERT_EQ(f.Type, "LINESTRING");
        arcs.push_back({0, f.Coords});
      } else if (layer == "GRID_LABELS") {
        ASSERT_EQ(f.Type, "POINT");
        labels.push_back({text, f.Coords.at(0)});
      } else if (layer == "BOARD") {
        board_ring = f.Coords;
      } else if (layer == "BASE") {
        ASSERT_EQ(f.Type, "POINT");
        if (text.empty())
          base.push_back(f.Coords.at(0));
        else
          base_labels.push_back({text, f.Coords.at(0)});
      }
    }
    EXPECT_EQ(layers.size(), 5u) << board.Name;

    // The grid points and the base points, on the ground.
    CheckPoints(board.Name, points, test::ListedGround(run), 0.001, "DXF point");
    const TGridGeometry& g = run.Record.Geometry;
    CheckPoints(board.Name, base, {{g.Ya, g.Xa}, {g.Yb, g.Xb}}, 0.001, "DXF base point");
    ASSERT_EQ(base_labels.size(), 2u);
    EXPECT_EQ(base_labels[0].first, "A");
    EXPECT_EQ(base_labels[1].first, "B");

    // The board: its four corners counter-clockwise from the south-west.
    const std::vector<TXY> corners = test::BoardCorners(run);
    ASSERT_GE(board_ring.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(board_ring[i].first, corners[i].first, 1e-6) << board.Name;
      EXPECT_NEAR(board_ring[i].second, corners[i].second, 1e-6) << board.Name;
    }

    // The arcs: each on the circle of one curve, found by its fit; GDAL draws
    // an arc as a line through points of it every few degrees, so its chords
    // are not checked.
    const std::vector<float> angles = CurveAngles(run);
    for (TLine& arc : arcs) {
      double best = INFINITY;
      for (const float U : angles) {
        const test::TRefCircle circle = test::RefCircle(run, U);
        double off = 0;
        for (const TXY& p : arc.Ground) off = std::max<double>(off, circle.Off(p.first, p.second));
        if (off < best) {
          best = off;
          arc.U = U;
        }
      }
    }
    CheckCurves(board, run, arcs, 0.0001, INFINITY, "DXF arc");

    // One label per curve drawn, "23°", on its curve and on the board.
    std::set<float> drawn;
    for (const TLine& arc : arcs) drawn.insert(arc.U);
    EXPECT_EQ(labels.size(), drawn.size()) << board.Name;
    double worst_label = 0;
    for (const auto& [text, at] : labels) {
      const float U = std::stof(text);
      EXPECT_EQ(text, Utf16ToUtf8(FloatToStr(U)) + "°") << board.Name;
      EXPECT_EQ(drawn.count(U), 1u) << board.Name << " " << text;
      worst_label = std::max<double>(worst_label, test::RefCircle(run, U).Off(at.first, at.second));
      EXPECT_TRUE(test::OnBoard(run, at, 0)) << board.Name << " " << text;
    }
    EXPECT_LE(worst_label, 0.0001) << board.Name;
    Note("DXF label off its circle", worst_label);
  }
}

// The drawing of two families, read by GDAL: the second family's points on
// its own layer at their ground coordinates, the three marks named.
TEST(GisFilesTest, TwoFamilyDxfReadBackByGdal) {
  if (!HaveGdal()) GTEST_SKIP() << "ogr2ogr and ogrinfo (gdal-bin) are not installed";
  const test::TCapturedRun ab = test::CaptureRun();
  const test::TCapturedRun bc = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                  {test::F::Ya, u"4545000"},
                                                  {test::F::Xb, u"6257000"},
                                                  {test::F::Yb, u"4570000"}});
  const std::string path = test::GisOutDir() + "/two families.dxf";
  formats::SaveDxf(path, ab.Record, &bc.Record);
  const auto features = test::OgrRead(path);
  ASSERT_TRUE(features) << path;
  std::vector<TXY> first, second;
  std::map<std::string, TXY> marks;
  size_t second_arcs = 0;
  for (const test::TOgrFeature& f : *features) {
    const std::string layer = f.Fields.at("Layer");
    const std::string text = f.Fields.count("Text") ? f.Fields.at("Text") : "";
    if (layer == "GRID_POINTS") first.push_back(f.Coords.at(0));
    if (layer == "GRID2_POINTS") second.push_back(f.Coords.at(0));
    if (layer == "GRID2_CURVES") ++second_arcs;
    if (layer == "BASE" && !text.empty()) marks[text] = f.Coords.at(0);
  }
  CheckPoints("A–B", first, test::ListedGround(ab), 0.001, "DXF point of the first family");
  CheckPoints("B–C", second, test::ListedGround(bc), 0.001, "DXF point of the second family");
  EXPECT_GT(second_arcs, 0u);
  ASSERT_EQ(marks.size(), 3u);
  // Each name up and to the right of its mark, within the text's height
  // (2.5 mm on the map, 25 m at 1:10000).
  const std::map<std::string, TXY> at = {
      {"A", {4540000, 6255000}}, {"B", {4545000, 6254000}}, {"C", {4570000, 6257000}}};
  for (const auto& [name, p] : at) {
    EXPECT_GT(marks.at(name).first, p.first) << name;
    EXPECT_GT(marks.at(name).second, p.second) << name;
    EXPECT_LT(marks.at(name).first - p.first, 25) << name;
    EXPECT_LT(marks.at(name).second - p.second, 25) << name;
  }
}

// Longitude, latitude pairs back to the board's system by one run of cs2cs,
// as (east, north) metres: the lists are added first, then brought back.
class TBack {
 public:
  explicit TBack(const test::TGisBoard& board) : board_(board) {}
  size_t Add(const std::vector<TXY>& lonlat) {
    starts_.push_back(all_.size());
    for (const TXY& p : lonlat) all_.push_back({p.second, p.first});
    return starts_.size() - 1;
  }
  bool Run() {
    const auto out = test::Cs2cs("EPSG:4326", board_.Crs, all_);
    if (!out) return false;
    ground_.clear();
    for (const TXY& p : *out) ground_.push_back(board_.NorthFirst ? TXY(p.second, p.first) : p);
    starts_.push_back(all_.size());
    return true;
  }
  std::vector<TXY> Get(size_t i) const {
    return {ground_.begin() + starts_[i], ground_.begin() + starts_[i + 1]};
  }

 private:
  const test::TGisBoard& board_;
  std::vector<TXY> all_, ground_;
  std::vector<size_t> starts_;
};

// The features of a GeoJSON or KML file, sorted by kind.
struct TGisRead {
  std::vector<test::TOgrFeature> Board, Curves, Points, Base;
};

void Sort(const std::vector<test::TOgrFeature>& features, TGisRead& read) {
  for (const test::TOgrFeature& f : features) {
    const std::string kind = f.Fields.at("kind");
    if (kind == "board")
      read.Board.push_back(f);
    else if (kind == "curve")
      read.Curves.push_back(f);
    else if (kind == "point")
      read.Points.push_back(f);
    else if (kind == "base")
      read.Base.push_back(f);
    else
      ADD_FAILURE() << "kind " << kind;
  }
}

// What GeoJSON and KML share: every feature brought back to the ground.
void CheckGis(const test::TGisBoard& board, const test::TCapturedRun& run, const TGisRead& read,
              const std::string& what) {
  const std::vector<float> angles = test::ListedAngles(run);
  ASSERT_EQ(read.Points.size(), angles.size()) << board.Name << " " << what;
  ASSERT_EQ(read.Base.size(), 2u) << board.Name << " " << what;
  ASSERT_FALSE(read.Curves.empty()) << board.Name << " " << what;
  ASSERT_EQ(read.Board.size(), 1u) << board.Name << " " << what;
  const test::TOgrFeature& ring = read.Board.front();
  ASSERT_GE(ring.Coords.size(), 5u);

  TBack back(board);
  std::vector<TXY> lonlat;
  for (const test::TOgrFeature& f : read.Points) {
    EXPECT_EQ(f.Type, "POINT");
    lonlat.push_back(f.Coords.at(0));
  }
  const size_t points_at = back.Add(lonlat);
  const size_t base_at = back.Add({read.Base[0].Coords.at(0), read.Base[1].Coords.at(0)});
  std::vector<size_t> curves_at;
  for (const test::TOgrFeature& f : read.Curves) {
    EXPECT_EQ(f.Type, "LINESTRING");
    curves_at.push_back(back.Add(f.Coords));
  }
  // The board's vertices, each followed by the middle of the chord to the
  // next in longitude and latitude.
  std::vector<TXY> with_middles;
  for (size_t i = 0; i + 1 < ring.Coords.size(); ++i) {
    with_middles.push_back(ring.Coords[i]);
    with_middles.push_back({(ring.Coords[i].first + ring.Coords[i + 1].first) / 2,
                            (ring.Coords[i].second + ring.Coords[i + 1].second) / 2});
  }
  const size_t board_at = back.Add(with_middles);
  ASSERT_TRUE(back.Run()) << board.Name << " " << what;

  // The grid points, their angle and their properties.
  std::vector<std::string> x_cm, y_cm;
  for (size_t i = 0; i < run.List1.size(); ++i) {
    if (!run.IsPoint[i]) continue;
    x_cm.push_back(Utf16ToUtf8(run.List1[i]));
    y_cm.push_back(Utf16ToUtf8(run.List2[i]));
  }
  const std::vector<TXY> ground = test::ListedGround(run);
  for (size_t i = 0; i < read.Points.size(); ++i) {
    const test::TOgrFeature& f = read.Points[i];
    EXPECT_EQ(std::stof(f.Fields.at("U")), angles[i]) << board.Name << " " << what;
    // GDAL writes reals to 15 significant digits, as the lists do.
    EXPECT_EQ(f.Fields.at("x_cm"), x_cm[i]) << board.Name << " " << what;
    EXPECT_EQ(f.Fields.at("y_cm"), y_cm[i]) << board.Name << " " << what;
    EXPECT_NEAR(std::stod(f.Fields.at("X_m")), ground[i].second, 0.0005 + 1e-9);
    EXPECT_NEAR(std::stod(f.Fields.at("Y_m")), ground[i].first, 0.0005 + 1e-9);
  }
  CheckPoints(board.Name, back.Get(points_at), ground, 0.001, what + " point through cs2cs");

  // A and B.
  const TGridGeometry& g = run.Record.Geometry;
  CheckPoints(board.Name, back.Get(base_at), {{g.Ya, g.Xa}, {g.Yb, g.Xb}}, 0.001,
              what + " base point through cs2cs");

  // The curves, densified: no chord a centimetre off the arc.
  std::vector<TLine> lines;
  for (size_t i = 0; i < read.Curves.size(); ++i)
    lines.push_back({std::stof(read.Curves[i].Fields.at("U")), back.Get(curves_at[i])});
  CheckCurves(board, run, lines, 0.001, 0.01, what + " curve through cs2cs");

  // The board: a closed ring along the outline through the four corners,
  // counter-clockwise, whose chords' middles come back within a centimetre
  // of the outline.
  EXPECT_EQ(ring.Type, "POLYGON");
  EXPECT_EQ(ring.Coords.front(), ring.Coords.back());
  const std::vector<TXY> outline = back.Get(board_at);
  double worst_vertex = 0, worst_middle = 0, area = 0;
  std::set<size_t> corners_met;
  const std::vector<TXY> corners = test::BoardCorners(run);
  for (size_t i = 0; i < outline.size(); ++i) {
    const double off = test::OffOutline(run, outline[i]);
    double& worst = i % 2 ? worst_middle : worst_vertex;
    worst = std::max(worst, off);
    for (size_t k = 0; k < 4; ++k)
      if (std::hypot(outline[i].first - corners[k].first, outline[i].second - corners[k].second) <
          0.001)
        corners_met.insert(k);
  }
  for (size_t i = 0; i + 1 < ring.Coords.size(); ++i)
    area += ring.Coords[i].first * ring.Coords[i + 1].second -
            ring.Coords[i + 1].first * ring.Coords[i].second;
  EXPECT_GT(area, 0) << board.Name << " " << what << ": the ring runs clockwise";
  EXPECT_LE(worst_vertex, 0.001) << board.Name << " " << what;
  EXPECT_LE(worst_middle, 0.01) << board.Name << " " << what;
  EXPECT_EQ(corners_met.size(), 4u) << board.Name << " " << what;
  Note(what + " board vertex off the outline", worst_vertex);
  Note(what + " board chord middle off the outline", worst_middle);
}

TEST(GisFilesTest, GeoJsonReadBackByGdalAndCs2cs) {
  if (!HaveGdal() || !test::HaveTool("cs2cs")) GTEST_SKIP() << "gdal-bin or proj-bin missing";
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const std::string path = test::GisOutDir() + "/" + board.Name + ".geojson";
    SaveGeoJson(path, run.Record, board.Crs);

    // RFC 7946: no "crs" member; coordinates to at most 9 decimals.
    const std::string text = Slurp(path);
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document.at("type"), "FeatureCollection");
    EXPECT_FALSE(document.contains("crs"));
    const std::string key = "\"coordinates\":";
    size_t arrays = 0, longest = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      ++arrays;
      // The digits after each decimal point, up to the end of the array.
      for (size_t i = at + key.size(); i < text.size() && text[i] != '}'; ++i) {
        if (text[i] != '.') continue;
        size_t digits = 0;
        while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
          ++digits;
          ++i;
        }
        longest = std::max(longest, digits);
      }
    }
    EXPECT_EQ(arrays, document.at("features").size());
    EXPECT_LE(longest, 9u) << board.Name;
    EXPECT_GE(longest, 8u) << board.Name;

    const std::string info = test::OgrInfo(path);
    for (const char* line : {"Layer name: goniogrid", "kind: String", "U: Integer", "name: String",
                             "x_cm: Real", "y_cm: Real", "X_m: Real", "Y_m: Real"})
      EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
    const auto features = test::OgrRead(path);
    ASSERT_TRUE(features) << path;
    TGisRead read;
    Sort(*features, read);
    ASSERT_EQ(read.Base.size(), 2u);
    EXPECT_EQ(read.Base[0].Fields.at("name"), "A");
    EXPECT_EQ(read.Base[1].Fields.at("name"), "B");
    CheckGis(board, run, read, "GeoJSON");
  }
}

TEST(GisFilesTest, KmlReadBackByGdalAndCs2cs) {
  if (!HaveGdal() || !test::HaveTool("cs2cs")) GTEST_SKIP() << "gdal-bin or proj-bin missing";
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const std::string path = test::GisOutDir() + "/" + board.Name + ".kml";
    SaveKml(path, run.Record, board.Crs);
    const std::string info = test::OgrInfo(path);
    for (const char* line :
         {"Layer name: BOARD", "Layer name: GRID_CURVES", "Layer name: GRID_POINTS",
          "Layer name: BASE", "kind: String", "U: Integer", "x_cm: Real", "X_m: Real"})
      EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
    TGisRead read;
    for (const char* layer : {"BOARD", "GRID_CURVES", "GRID_POINTS", "BASE"}) {
      const auto features = test::OgrRead(path, layer);
      ASSERT_TRUE(features) << path << " " << layer;
      Sort(*features, read);
    }
    ASSERT_EQ(read.Base.size(), 2u);
    EXPECT_EQ(read.Base[0].Fields.at("Name"), "A");
    EXPECT_EQ(read.Base[1].Fields.at("Name"), "B");
    CheckGis(board, run, read, "KML");
  }
}

// A file that cannot be made right is not written, and one there already is
// left as it was.
TEST(GisFilesTest, RefusedSystemWritesNothing) {
  const test::TCapturedRun run = test::CaptureRun();
  const std::string dir = test::GisOutDir();
  const std::string fresh = dir + "/refused.geojson";
  const std::string kept = dir + "/kept.kml";
  std::filesystem::remove(fresh);
  { std::ofstream(kept) << "before"; }
  for (const std::string crs : {"", "EPSG:999999", "EPSG:4326", "EPSG:28405"}) {
    EXPECT_THROW(SaveGeoJson(fresh, run.Record, crs), EGeoError) << crs;
    EXPECT_THROW(SaveKml(kept, run.Record, crs), EGeoError) << crs;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << crs;
    EXPECT_EQ(Slurp(kept), "before") << crs;
  }
}

}  // namespace
}  // namespace goniogrid::geo
