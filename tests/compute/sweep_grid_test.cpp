#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/faults.h"
#include "compute/grid.h"
#include "numbers/float_to_str.h"
#include "recording_sink.h"
#include "tests/ext_support.h"

namespace goniogrid {
namespace {

using testing::DefaultParams;
using testing::TRecordingSink;

std::vector<float> Range(float from, float to, float step) {
  std::vector<float> v;
  for (float u = from; step < 0 ? u >= to : u <= to; u += step) v.push_back(u);
  return v;
}

TEST(SweepGridTest, DefaultGrid) {
  TRecordingSink sink;
  SweepGrid(PrepareGrid(DefaultParams()), 10000, sink);
  EXPECT_EQ(sink.Curves(), Range(24, 15, -1));
  EXPECT_EQ(sink.Points(), 73);
  ASSERT_EQ(sink.Entries.size(), 83u);
  // Curve 24 has no point on the board.
  EXPECT_FALSE(sink.Entries[0].IsPoint);
  ASSERT_TRUE(sink.Entries[1].IsPoint);
  EXPECT_EXT_NEAR(sink.Entries[1].X, 20.0238891601563, 1e-12);
  EXPECT_EXT_NEAR(sink.Entries[1].Y, 0.00446917146444321, 1e-16);
  EXPECT_EXT_NEAR(sink.Entries[5].X, 1.97193328857422, 1e-13);
  EXPECT_EXT_NEAR(sink.Entries[5].Y, 2.00063781738281, 1e-13);
  EXPECT_FALSE(sink.Entries[6].IsPoint);
  EXPECT_EQ(sink.Entries[6].U, 23.0f);
  const auto& last_point = sink.Entries[81];
  ASSERT_TRUE(last_point.IsPoint);
  EXPECT_EXT_NEAR(last_point.X, 1.8951, 1e-4);
  EXPECT_EXT_NEAR(last_point.Y, 35.1913, 1e-4);
  // Every point lies on the board, 50 x 50 map centimetres at 1:10000.
  for (const auto& e : sink.Entries) {
    if (!e.IsPoint) continue;
    EXPECT_GE(e.X, 0);
    EXPECT_LE(e.X, 50);
    EXPECT_GE(e.Y, 0);
    EXPECT_LE(e.Y, 50);
  }
}

TEST(SweepGridTest, CountsOfTheCharacteristicBoards) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    ext::Ext scale;
    std::vector<float> curves;
    int points;
  };
  const Case cases[] = {
      {"base points exchanged",
       [](TGridParams& p) { std::swap(p.Xa, p.Xb), std::swap(p.Ya, p.Yb); }, 10000,
       Range(24, 15, -1), 0},
      {"left point straddling", [](TGridParams& p) { p.Xa = 6262500; }, 10000, Range(116, 40, -2),
       28},
      {"left point north-east",
       [](TGridParams& p) { p.Xa = 6270000, p.Ya = 4565000, p.Xb = 6272000, p.Yb = 4562000; },
       10000, {}, 55},
      {"north edge below the south edge", [](TGridParams& p) { std::swap(p.Xn, p.Xs); }, 10000, {},
       0},
      {"negative scale with fallback steps", [](TGridParams&) {}, -100, Range(24, 15, -1), 145},
      // Tasw = -45, Tase = Tane = -0 (the left point level with the east
      // edge): T = -45 + 45 * 1 lands exactly on Tmax and is not traced, so
      // no point falls on the east edge.
      {"a direction lands exactly on Tmax",
       [](TGridParams& p) { p.Ya = 4555000, p.Xb = 6256000, p.Yb = 4563000; }, 5000,
       Range(63, 30, -1), 564},
      // A 480 x 640 m board, Diag = 800 exactly: dU = (21 - 36) * 120 * 2 /
      // 800 = -4.5, which rounds to even, -4 (away from zero: -5).
      {"angle step -4.5 rounds to even",
       [](TGridParams& p) {
         p.Xs = 6260000, p.Xn = 6260480, p.Yw = 4550000, p.Ye = 4550640;
         p.Xa = 6259000, p.Ya = 4549000, p.Xb = 6258800, p.Yb = 4549800;
       },
       12000, Range(36, 24, -4), 2},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    TRecordingSink sink;
    SweepGrid(PrepareGrid(p), c.scale, sink);
    if (!c.curves.empty()) {
      EXPECT_EQ(sink.Curves(), c.curves) << c.name;
    }
    EXPECT_EQ(sink.Points(), c.points) << c.name;
    EXPECT_FALSE(sink.Entries.empty() || sink.Entries.back().IsPoint)
        << c.name << ": the last curve ends the entries";
  }
}

// The steps of the second stage, worked out by hand: the defaults
// (dU = Round(-0.283) = 0, hence -1; dT = Round(1.62) = 2), the left point
// straddling the board (dU = Round(-2.206) = -2), the 10 x 10 km board at
// 1:1000 of the benchmarks (dU = Round(-144 * 10 * 2 / 14142.1) = 0, hence
// -1; dT = Round(0.081) = 0, hence 1), and scale 0 (both fall back).
TEST(SweepGridTest, StepsFromTheScale) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    ext::Ext scale;
    TSweepSteps steps;
  };
  const Case cases[] = {
      {"defaults", [](TGridParams&) {}, 10000, {100, -1, 2}},
      {"left point straddling", [](TGridParams& p) { p.Xa = 6262500; }, 10000, {100, -2, 2}},
      {"dense board",
       [](TGridParams& p) {
         p.Xs = 0, p.Xn = 10000, p.Yw = 0, p.Ye = 10000;
         p.Xa = -659, p.Ya = 6606, p.Xb = 2171, p.Yb = 5102;
       },
       1000, {10, -1, 1}},
      {"scale 0", [](TGridParams&) {}, 0, {0, -1, 1}},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    const TSweepSteps steps = SweepSteps(PrepareGrid(p), c.scale);
    EXPECT_EQ(steps.c, c.steps.c) << c.name;
    EXPECT_EQ(steps.dU, c.steps.dU) << c.name;
    EXPECT_EQ(steps.dT, c.steps.dT) << c.name;
  }
}

// All four bounds are inclusive. Each board puts points exactly on one edge
// (counts and points from tests/golden/reference_model.py):
// - south and north: a base along the X axis whose midpoint lies on that
//   edge; the corner direction Tmin is exactly -69, so T1 = -T is whole and
//   on every other curve T1 = T2, where the cotangent formula gives the
//   midpoint's X exactly;
// - west and east: a left point level with that edge and T = 0 traced, with
//   a base whose cotangent is a short binary fraction (-832 / 8192).
TEST(SweepGridTest, PointsExactlyOnAnEdgeAreOnTheBoard) {
  struct Case {
    const char* name;
    TGridParams params;  // Xn, Xs, Yw, Ye, Xa, Ya, Xb, Yb
    ext::Ext scale;
    bool on_x;            // the edge is a value of x_cm (else of y_cm)
    ext::Ext edge_cm;     // that value
    int on_edge;          // points exactly on the edge
    ext::Ext x_cm, y_cm;  // one of them
  };
  const Case cases[] = {
      {"south", {6262000, 6260000, 4550000, 4550851.5f, 6259469.5f, 4551382, 6260530.5f, 4551382},
       2000, true, 0, 25, 0, 0x1.549998p+5_x},
      {"north", {6260000, 6258000, 4551148.5f, 4552000, 6260530.5f, 4550618, 6259469.5f, 4550618},
       2000, true, 100, 25, 100, 0x1.e287833333333334p-1_x},
      {"west", {6265000, 6260000, 4550000, 4555000, 6255000, 4550000, 6254168, 4558192}, 10000,
       false, 0, 17, 0x1.32c7770a3d70a3d8p+0_x, 0},
      {"east", {6265000, 6260000, 4550000, 4555000, 6270000, 4555000, 6270832, 4546808}, 10000,
       false, 50, 17, 0x1.8669c51eb851eb86p+5_x, 50},
  };
  for (const Case& c : cases) {
    TRecordingSink sink;
    SweepGrid(PrepareGrid(c.params), c.scale, sink);
    int on_edge = 0;
    bool found = false;
    for (const auto& e : sink.Entries) {
      if (!e.IsPoint) continue;
      on_edge += (c.on_x ? e.X : e.Y) == c.edge_cm;
      found |= e.X == c.x_cm && e.Y == c.y_cm;
    }
    EXPECT_EQ(on_edge, c.on_edge) << c.name;
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(SweepGridTest, StartAngleNotAboveEndAngleGivesNoEntries) {
  TGridGeometry g = PrepareGrid(DefaultParams());
  g.Umax = g.Umin;
  TRecordingSink sink;
  SweepGrid(g, 10000, sink);
  EXPECT_TRUE(sink.Entries.empty());
  g.Umax = g.Umin + 5;
  SweepGrid(g, 10000, sink);
  EXPECT_TRUE(sink.Entries.empty());
}

TEST(SweepGridTest, FaultsKeepTheEntriesDeliveredBefore) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    ext::Ext scale;
    const char16_t* message;
    size_t entries_before;
  };
  const Case cases[] = {
      {"scale 0", [](TGridParams&) {}, 0, u"Floating point division by zero", 1},
      {"scale -0", [](TGridParams&) {}, -0.0_x, u"Floating point division by zero", 1},
      {"right point on the line to the north-west corner",
       [](TGridParams& p) { p.Xb = 6257000, p.Yb = 4542000; }, 10000,
       u"Floating point division by zero", 0},
      {"board of one point", [](TGridParams& p) { p.Xn = p.Xs, p.Ye = p.Yw; }, 10000,
       u"Invalid floating point operation", 0},
      {"scale too large for a single", [](TGridParams&) {}, 1e41_x, u"Floating point overflow", 0},
      {"steps beyond the 64-bit range", [](TGridParams&) {}, 1e37_x,
       u"Invalid floating point operation", 0},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    TRecordingSink sink;
    try {
      SweepGrid(PrepareGrid(p), c.scale, sink);
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
    EXPECT_EQ(sink.Entries.size(), c.entries_before) << c.name;
  }
}

TEST(SweepGridTest, ScaleZeroWithNoPointOnTheBoardCompletes) {
  TGridParams p = DefaultParams();
  std::swap(p.Xa, p.Xb);
  std::swap(p.Ya, p.Yb);
  TRecordingSink sink;
  SweepGrid(PrepareGrid(p), 0, sink);
  EXPECT_EQ(sink.Points(), 0);
  EXPECT_FALSE(sink.Curves().empty());
}

TEST(SweepGridTest, ScaleZeroDividesEachCoordinateOnItsOwn) {
  // With the scale 0 the first point on the board divides both coordinates by
  // zero, north first: 0/0 is an invalid operation, anything else a division
  // by zero. Both base points at one spot on an edge put the one point of the
  // single direction exactly on that edge.
  struct Case {
    const char* name;
    float x, y;  // the point, metres from the south-west corner
    const char16_t* message;
  };
  const Case cases[] = {
      {"on the south edge", 0, 5, u"Invalid floating point operation"},
      {"on the west edge", 5, 0, u"Floating point division by zero"},
  };
  for (const Case& c : cases) {
    TGridGeometry g;
    g.Xs = 0, g.Xn = 10, g.Yw = 0, g.Ye = 10;
    g.Xa = g.Xb = c.x, g.Ya = g.Yb = c.y;
    g.Tab = 90, g.Tmin = 30, g.Tmax = 31, g.Umin = 60, g.Umax = 59, g.Diag = 14;
    TRecordingSink sink;
    try {
      SweepGrid(g, 0, sink);
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
    EXPECT_TRUE(sink.Entries.empty()) << c.name;
  }
}

TEST(SweepGridTest, NestedSweepInsideAPointRunsToItsEndFirst) {
  // The window lets a second build run from inside AddPoint; each sweep keeps
  // its own state.
  struct TNestingSink : TRecordingSink {
    TGridGeometry g;
    bool nested = false;
    void AddPoint(ext::Ext x, ext::Ext y) override {
      TRecordingSink::AddPoint(x, y);
      if (!nested) {
        nested = true;
        SweepGrid(g, 10000, *this);
      }
    }
  } sink;
  sink.g = PrepareGrid(DefaultParams());
  SweepGrid(sink.g, 10000, sink);
  ASSERT_EQ(sink.Entries.size(), 166u);
  TRecordingSink plain;
  SweepGrid(sink.g, 10000, plain);
  // Outer: entries 0-1, then the whole nested run, then the rest of the outer.
  for (size_t i = 0; i < 83; ++i) {
    EXPECT_EQ(sink.Entries[2 + i].X, plain.Entries[i].X);
    EXPECT_EQ(sink.Entries[2 + i].U, plain.Entries[i].U);
  }
  EXPECT_EQ(sink.Entries[85].X, plain.Entries[2].X);
}


// Boards with coordinates of zero: a base point on an axis (the products of
// its zero coordinate with the cotangents are zeros, never normal numbers)
// and edges on the axes (a zero subtracted from each quotient), line for
// line as the list shows them, against the exact rational model of the grid
// (tests/golden/reference_model.py with these fields).
TEST(SweepGridTest, BoardsWithZeroCoordinatesGiveTheModelsLines) {
  struct Case {
    const char* name;
    TGridParams params;  // Xn, Xs, Yw, Ye, Xa, Ya, Xb, Yb
    const char* lines;
  };
  const Case cases[] = {
      {"Ya = 0, Xb = 0, Yw = 0",
       {1100, 100, 0, 1000, -300, 0, 0, 500},
          "0.503694725036621\t0.632953071594238\n"
          "0.840421981811523\t1.38796875\n"
          "0.955994415283203\t2.20655090332031\n"
          "0.841457901000977\t3.02527862548828\n"
          "0.505686073303223\t3.78071960449219\n"
          "79\t79\n"
          "0.919320373535156\t8.62395154399564E-8\n"
          "1.35441925048828\t0.7525146484375\n"
          "1.56524337768555\t1.59580780029297\n"
          "1.53545623779297\t2.46454391479492\n"
          "1.26736740112305\t3.29141632080078\n"
          "0.781746520996094\t4.01236175537109\n"
          "0.11621862411499\t4.57152374267578\n"
          "69\t69\n"
          "2.00430297851563\t1.05260096461279E-7\n"
          "2.32866897583008\t0.889436492919922\n"
          "2.3953076171875\t1.8338249206543\n"
          "2.1990559387207\t2.75999755859375\n"
          "1.75511856079102\t3.59619720458984\n"
          "1.09789093017578\t4.27763854980469\n"
          "0.278292465209961\t4.75152526855469\n"
          "59\t59\n"
          "3.34643432617188\t1.28788706206251E-7\n"
          "3.53382171630859\t1.05880973815918\n"
          "3.42210205078125\t2.1282536315918\n"
          "3.01993225097656\t3.12547515869141\n"
          "2.35846984863281\t3.973212890625\n"
          "1.48896331787109\t4.60578704833984\n"
          "0.478778991699219\t4.97418792724609\n"
          "49\t49\n"
          "5.17448608398438\t1.6083587979665E-7\n"
          "5.17530212402344\t1.28950469970703\n"
          "4.82065002441406\t2.52928070068359\n"
          "4.13800903320313\t3.62327484130859\n"
          "3.18026641845703\t4.48672821044922\n"
          "2.02162475585938\t5.05274322509766\n"
          "0.751851959228516\t5.27746643066406\n"
          "39\t39\n"
          "8.02023864746094\t2.10724138014484E-7\n"
          "7.73061645507813\t1.64863082885742\n"
          "6.99778991699219\t3.15356567382813\n"
          "5.87853332519531\t4.39820648193359\n"
          "4.45956848144531\t5.28612487792969\n"
          "2.85082550048828\t5.748525390625\n"
          "1.1769482421875\t5.74958374023438\n"
          "29\t29\n"
          "9.24295166015625\t5.89614196777344\n"
          "6.93244750976563\t6.83135131835938\n"
          "4.45366302490234\t7.09346557617188\n"
          "1.9986555480957\t6.66218200683594\n"
          "19\t19\n"},
      {"Xs = 0, Yw = 0",
       {1000, 0, 0, 1000, -300, 100, -200, 600},
          "0.854975662231445\t0.290048809051514\n"
          "1.57891723632813\t0.805288391113281\n"
          "2.13279449462891\t1.50011413574219\n"
          "2.47369537353516\t2.32069290161133\n"
          "2.57520965576172\t3.20344848632813\n"
          "2.42946960449219\t4.07998870849609\n"
          "2.04776885986328\t4.88240203857422\n"
          "1.45967926025391\t5.5485205078125\n"
          "0.710763702392578\t6.02673461914063\n"
          "53\t53\n"
          "1.5912971496582\t0.154444236755371\n"
          "2.31807525634766\t0.773856735229492\n"
          "2.84596588134766\t1.56960205078125\n"
          "3.13406921386719\t2.48002777099609\n"
          "3.16006591796875\t3.43459686279297\n"
          "2.92193969726563\t4.35935333251953\n"
          "2.4381413269043\t5.18265014648438\n"
          "1.74615295410156\t5.84070068359375\n"
          "0.899587097167969\t6.28252136230469\n"
          "48\t48\n"
          "3.18364593505859\t0.73704963684082\n"
          "3.68110534667969\t1.65097381591797\n"
          "3.90738128662109\t2.66661254882813\n"
          "3.84494598388672\t3.70527709960938\n"
          "3.49863403320313\t4.68649597167969\n"
          "2.89527618408203\t5.53424743652344\n"
          "2.08162017822266\t6.18285095214844\n"
          "1.12070388793945\t6.58205383300781\n"
          "0.0869762420654297\t6.70092834472656\n"
          "43\t43\n"
          "4.22844757080078\t0.692621002197266\n"
          "4.6891748046875\t1.74919509887695\n"
          "4.84082275390625\t2.89183319091797\n"
          "4.67164245605469\t4.03200592041016\n"
          "4.19474212646484\t5.08137908935547\n"
          "3.44706878662109\t5.95864868164063\n"
          "2.48655151367188\t6.59584838867188\n"
          "1.38760635375977\t6.94360961914063\n"
          "0.235376224517822\t6.97498840332031\n"
          "38\t38\n"
          "5.53675109863281\t0.636987380981445\n"
          "5.95148193359375\t1.87218811035156\n"
          "6.00967895507813\t3.17385467529297\n"
          "5.70683349609375\t4.44113708496094\n"
          "5.06641021728516\t5.57585266113281\n"
          "4.13802612304688\t6.49008605957031\n"
          "2.99360748291016\t7.11300598144531\n"
          "1.72182235717773\t7.39635070800781\n"
          "0.421202964782715\t7.31816711425781\n"
          "33\t33\n"
          "7.25245300292969\t0.564029693603516\n"
          "7.60686157226563\t2.03348007202148\n"
          "7.54250793457031\t3.54369537353516\n"
          "7.06437561035156\t4.97766815185547\n"
          "6.20950927734375\t6.22430114746094\n"
          "5.04414123535156\t7.18700866699219\n"
          "3.65855834960938\t7.79120300292969\n"
          "2.16011077880859\t7.99007202148438\n"
          "0.664894714355469\t7.76820922851563\n"
          "28\t28\n"
          "9.64396301269531\t0.462334289550781\n"
          "9.91429077148438\t2.25830459594727\n"
          "9.67911376953125\t4.05921569824219\n"
          "8.95665222167969\t5.72553833007813\n"
          "7.80287170410156\t7.12817199707031\n"
          "6.30716979980469\t8.15844482421875\n"
          "4.5854296875\t8.73653869628906\n"
          "2.77103942871094\t8.81765808105469\n"
          "1.00457618713379\t8.3955224609375\n"
          "23\t23\n"
          "8.226025390625\t9.63429809570313\n"
          "1.52063415527344\t9.34856140136719\n"
          "18\t18\n"},
  };
  for (const Case& c : cases) {
    TRecordingSink sink;
    SweepGrid(PrepareGrid(c.params), 10000, sink);
    std::string lines;
    for (const auto& e : sink.Entries) {
      const std::u16string x = e.IsPoint ? FloatToStr(e.X) : FloatToStr(e.U);
      const std::u16string y = e.IsPoint ? FloatToStr(e.Y) : x;
      lines += std::string(x.begin(), x.end()) + "\t" + std::string(y.begin(), y.end()) + "\n";
    }
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

}  // namespace
}  // namespace goniogrid
