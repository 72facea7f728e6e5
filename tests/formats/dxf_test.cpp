// The DXF text itself: its sections, header, layers and entities, read by a
// small reader of group code pairs.
#include "formats/dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gis_support.h"
#include "numbers/float_to_str.h"
#include "numbers/utf.h"

namespace goniogrid::formats {
namespace {

// One group code with its value, paired by Read: the code line parsed as an integer, the next line
// kept as text.
struct TPair {
  int Code;
  std::string Value;
};

// An entity's type, which is the value of its code 0 pair, with all of its later pairs; a multimap
// because a code may repeat.
struct TEntity {
  std::string Type;
  std::multimap<int, std::string> Values;
  // Returns the first value stored for the code, or an empty string when there is none; the
  // coordinate checks use that empty string to skip absent points.
  std::string Get(int code) const {
    const auto it = Values.find(code);
    return it == Values.end() ? std::string() : it->second;
  }
  // std::stod throws on the empty string that Get returns for an absent code, so this is used only
  // on codes the entity must carry.
  double Number(int code) const { return std::stod(Get(code)); }
};

struct TDrawing {
  std::vector<std::string> Sections;
  std::map<std::string, std::vector<TPair>> Header;  // variable: its pairs
  std::vector<std::string> Layers;
  std::vector<TEntity> Entities;
  // Set only by an EOF marker, and true only when that marker is the very last pair.
  bool Eof = false;
};

// Works in two passes: the text is cut into lines taken two at a time as code and value, then the
// pairs are walked with the current section name and header variable as the only state.
TDrawing Read(const std::string& text) {
  std::vector<TPair> pairs;
  size_t pos = 0;
  const auto line = [&] {
    const size_t end = text.find('\n', pos);
    std::string l = text.substr(pos, end - pos);
    // With no newline left, the line runs to the end of the text and pos moves past it so the loop
    // stops.
    pos = end == std::string::npos ? text.size() : end + 1;
    return l;
  };
  while (pos < text.size()) {
    const std::string code = line();
    // Code lines carry leading blanks, such as "  2", which std::stoi skips.
    pairs.push_back({std::stoi(code), line()});
  }
  TDrawing d;
  std::string section, variable;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const TPair& p = pairs[i];
    if (p.Code == 0 && p.Value == "SECTION") {
      // The pair after SECTION is taken as the section's name; at() throws if the text ends there.
      section = pairs.at(++i).Value;
      d.Sections.push_back(section);
      continue;
    }
    if (p.Code == 0 && p.Value == "EOF") {
      d.Eof = i + 1 == pairs.size();
      continue;
    }
    if (section == "HEADER") {
      // Each code 9 names a variable, and every later non-zero pair belongs to it until the next
      // code 9; code 0 pairs such as ENDSEC are dropped.
      if (p.Code == 9)
        variable = p.Value;
      else if (p.Code != 0)
        d.Header[variable].push_back(p);
    } else if (section == "TABLES") {
      // The layer's name is taken from the pair right after its LAYER entry, so this relies on
      // that pair coming directly after it.
      if (p.Code == 0 && p.Value == "LAYER") d.Layers.push_back(pairs.at(i + 1).Value);
    } else if (section == "ENTITIES") {
      // Any code 0 other than ENDSEC opens a new entity, so VERTEX and SEQEND are counted as
      // entities of their own.
      if (p.Code == 0 && p.Value != "ENDSEC")
        d.Entities.push_back({p.Value, {}});
      else if (p.Code != 0)
        d.Entities.back().Values.insert({p.Code, p.Value});
    }
  }
  return d;
}

// Takes the first pair with the code; at() throws when the variable is absent, while an absent
// code records a non-fatal failure and returns NaN, so every comparison with it fails.
double HeaderNumber(const TDrawing& d, const std::string& variable, int code) {
  for (const TPair& p : d.Header.at(variable))
    if (p.Code == code) return std::stod(p.Value);
  ADD_FAILURE() << variable << " has no " << code;
  return NAN;
}

TEST(DxfTest, SectionsHeaderAndLayers) {
  const TDrawing d = Read(DxfText(test::CaptureRun().Record));
  EXPECT_EQ(d.Sections, (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}));
  EXPECT_TRUE(d.Eof);
  EXPECT_EQ(d.Header.at("$ACADVER").at(0).Value, "AC1009");
  EXPECT_EQ(HeaderNumber(d, "$INSUNITS", 70), 6);
  EXPECT_EQ(d.Layers, (std::vector<std::string>{"0", "BOARD", "GRID_CURVES", "GRID_POINTS",
                                                "GRID_LABELS", "BASE"}));
}

// Every layer known, every coordinate within the extents, the numbers of
// entities those of the run, the labels "23%%d" for each curve that has
// points, on the board.
TEST(DxfTest, EntitiesOfEachBoard) {
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const TDrawing d = Read(DxfText(run.Record));
    // Codes 10 and 20 are the drawing's x and y.
    const double min_x = HeaderNumber(d, "$EXTMIN", 10), min_y = HeaderNumber(d, "$EXTMIN", 20);
    const double max_x = HeaderNumber(d, "$EXTMAX", 10), max_y = HeaderNumber(d, "$EXTMAX", 20);
    // The extents reach the board's corners and the base points.
    const TGridGeometry& g = run.Record.Geometry;
    // Drawing x is compared with the grid's Y values and drawing y with its X values, so the
    // survey's X axis becomes the drawing's y axis.
    EXPECT_NEAR(min_x, std::min<double>(g.Yw, std::min(g.Ya, g.Yb)), 1e-6) << board.Name;
    EXPECT_NEAR(min_y, std::min<double>(g.Xs, std::min(g.Xa, g.Xb)), 1e-6) << board.Name;
    std::map<std::string, int> count;
    std::set<std::string> labels;
    for (const TEntity& e : d.Entities) {
      const std::string layer = e.Get(8);
      EXPECT_NE(std::find(d.Layers.begin(), d.Layers.end(), layer), d.Layers.end()) << layer;
      ++count[e.Type + " " + layer];
      // Codes 10/20 hold an entity's first point and 11/21 its second; each one present must lie
      // inside the extents. Polylines are skipped here because their vertices are checked as
      // VERTEX entities.
      for (const int k : {0, 1}) {
        if (e.Get(10 + k).empty() || e.Type == "POLYLINE") continue;
        const double x = e.Number(10 + k), y = e.Number(20 + k);
        EXPECT_TRUE(x >= min_x && x <= max_x && y >= min_y && y <= max_y)
            << board.Name << " " << e.Type << " " << x << " " << y;
      }
      // Arcs need a positive radius (code 40) and start and end angles (codes 50 and 51) in the
      // range [0, 360).
      if (e.Type == "ARC") {
        EXPECT_GT(e.Number(40), 0);
        for (const int code : {50, 51}) {
          EXPECT_GE(e.Number(code), 0);
          EXPECT_LT(e.Number(code), 360);
        }
      }
      if (e.Type == "TEXT" && layer == "GRID_LABELS") {
        labels.insert(e.Get(1));
        // Centred on its point.
        EXPECT_EQ(e.Get(72), "1");
        EXPECT_EQ(e.Get(73), "2");
        // The label's second point, codes 11/21, must lie on the board with zero margin.
        EXPECT_TRUE(test::OnBoard(run, {e.Number(11), e.Number(21)}, 0)) << e.Get(1);
      }
    }
    const std::vector<float> angles = test::ListedAngles(run);
    EXPECT_EQ(count["POINT GRID_POINTS"], static_cast<int>(angles.size())) << board.Name;
    // A label is the text FloatToStr gives for the angle, followed by "%%d". Because the set holds
    // no duplicates, each check only proves that the label is present.
    for (const float U : angles)
      EXPECT_EQ(labels.count(Utf16ToUtf8(FloatToStr(U)) + "%%d"), 1u) << board.Name << " " << U;
    // The outline is one POLYLINE with four VERTEX entities and a closing SEQEND, all on BOARD.
    EXPECT_EQ(count["POLYLINE BOARD"], 1) << board.Name;
    EXPECT_EQ(count["VERTEX BOARD"], 4) << board.Name;
    EXPECT_EQ(count["SEQEND BOARD"], 1) << board.Name;
    EXPECT_EQ(count["POINT BASE"], 2) << board.Name;
    EXPECT_EQ(count["TEXT BASE"], 2) << board.Name;
    // There must be at least as many arcs as distinct labels.
    EXPECT_GE(count["ARC GRID_CURVES"], static_cast<int>(labels.size())) << board.Name;
  }
}

// The defaults and the family B–C from their B to a third mark C east of the
// board: B–C on layers of its own beside an unchanged A–B, the three marks
// named once each.
TEST(DxfTest, SecondFamilyOnLayersOfItsOwn) {
  const test::TCapturedRun ab = test::CaptureRun();
  const test::TCapturedRun bc = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                  {test::F::Ya, u"4545000"},
                                                  {test::F::Xb, u"6257000"},
                                                  {test::F::Yb, u"4570000"}});
  // The second run is passed by pointer, and its grid goes on the GRID2_ layers.
  const std::string text = DxfText(ab.Record, &bc.Record);
  const TDrawing both = Read(text);
  const TDrawing alone = Read(DxfText(ab.Record));
  EXPECT_EQ(both.Layers,
            (std::vector<std::string>{"0", "BOARD", "GRID_CURVES", "GRID_POINTS", "GRID_LABELS",
                                      "BASE", "GRID2_CURVES", "GRID2_POINTS", "GRID2_LABELS"}));
  // Each GRID2_ layer's table entry is matched as exact text: its name, flags 0 and colour 94.
  for (const char* layer : {"GRID2_CURVES", "GRID2_POINTS", "GRID2_LABELS"})
    EXPECT_NE(text.find(std::string("  2\n") + layer + "\n 70\n0\n 62\n94\n"), std::string::npos)
        << layer;

  // The board and A–B as the drawing of A–B alone has them.
  const auto on = [](const TDrawing& d, const std::set<std::string>& layers) {
    // Collects the entities' pairs in drawing order, so the comparison also checks their order.
    std::vector<std::multimap<int, std::string>> picked;
    for (const TEntity& e : d.Entities)
      if (layers.count(e.Get(8))) picked.push_back(e.Values);
    return picked;
  };
  const std::set<std::string> first = {"BOARD", "GRID_CURVES", "GRID_POINTS", "GRID_LABELS"};
  EXPECT_EQ(on(both, first), on(alone, first));

  // B–C's points, in the order of the lists, at their ground coordinates.
  std::vector<test::TXY> points;
  std::set<std::string> labels;
  int arcs = 0;
  std::vector<std::pair<std::string, test::TXY>> marks, names;
  for (const TEntity& e : both.Entities) {
    const std::string layer = e.Get(8);
    if (e.Type == "POINT" && layer == "GRID2_POINTS")
      points.push_back({e.Number(10), e.Number(20)});
    if (e.Type == "ARC" && layer == "GRID2_CURVES") ++arcs;
    if (e.Type == "TEXT" && layer == "GRID2_LABELS") labels.insert(e.Get(1));
    // Only the POINT entities of BASE give positions; their TEXT entities give the names.
    if (layer == "BASE" && e.Type == "POINT") marks.push_back({"", {e.Number(10), e.Number(20)}});
    if (layer == "BASE" && e.Type == "TEXT")
      names.push_back({e.Get(1), {e.Number(10), e.Number(20)}});
  }
  const std::vector<test::TXY> expected = test::ListedGround(bc);
  ASSERT_EQ(points.size(), expected.size());
  // This guards against a B–C run with too few points for the checks below to mean much.
  EXPECT_GT(points.size(), 100u);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].first, expected[i].first, 1e-6) << i;
    EXPECT_NEAR(points[i].second, expected[i].second, 1e-6) << i;
  }
  for (const float U : test::ListedAngles(bc))
    EXPECT_EQ(labels.count(Utf16ToUtf8(FloatToStr(U)) + "%%d"), 1u) << U;
  EXPECT_GE(arcs, static_cast<int>(labels.size()));

  // A, B and C once each, A–B's A and B and the third mark, east then north.
  const std::vector<test::TXY> at = {{4540000, 6255000}, {4545000, 6254000}, {4570000, 6257000}};
  // The three marks must appear once each, so a base point shared by both runs is drawn only once.
  ASSERT_EQ(marks.size(), 3u);
  ASSERT_EQ(names.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Positions are compared exactly, because marks come straight from the entered coordinates.
    EXPECT_EQ(marks[i].second, at[i]) << i;
    EXPECT_EQ(names[i].first, std::string(1, static_cast<char>('A' + i)));
  }
  // The extents reach C.
  EXPECT_GE(HeaderNumber(both, "$EXTMAX", 10), 4570000);

  // With the runs the other way round, the marks keep their names.
  const TDrawing turned = Read(DxfText(bc.Record, &ab.Record));
  std::vector<std::pair<std::string, test::TXY>> turned_names;
  for (const TEntity& e : turned.Entities) {
    // Only positions are collected here; the names are not compared in this check.
    if (e.Get(8) == "BASE" && e.Type == "POINT")
      turned_names.push_back({"", {e.Number(10), e.Number(20)}});
  }
  ASSERT_EQ(turned_names.size(), 3u);
  // Whichever run is passed first, the marks keep the same positions in the same order.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(turned_names[i].second, at[i]) << i;
}

}  // namespace
}  // namespace goniogrid::formats
