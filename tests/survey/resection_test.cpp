#include "survey/resection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "numbers/format_settings.h"
#include "survey/fix_report.h"
#include "survey/texts.h"
#include "tests/ext_support.h"

namespace goniogrid::survey {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The geometry of the tests, written apart from the code under test, in
// long double (on x86 the x87's arithmetic, elsewhere wider).

// A point in long double: a ground point exactly.
struct TRefPoint {
  TRefPoint(const plot::TGroundPoint& p) : X(ToLongDouble(p.X)), Y(ToLongDouble(p.Y)) {}  // NOLINT
  TRefPoint(long double x, long double y) : X(x), Y(y) {}
  long double X, Y;
};

// The angle under which p sees left–right, read as α: the bearing of `left`
// less the bearing of `right`, in [0, 360).
long double TrueAngle(const TRefPoint& p, const TRefPoint& left, const TRefPoint& right) {
  const long double to_left = std::atan2(left.Y - p.Y, left.X - p.X);
  const long double to_right = std::atan2(right.Y - p.Y, right.X - p.X);
  long double d = (to_left - to_right) * 180 / kPi;
  while (d < 0) d += 360;
  while (d >= 360) d -= 360;
  return d;
}

// The centre of the circle through three points, from the two perpendicular
// bisectors (Cramer's rule), relative to p.
std::pair<long double, long double> CentreFrom(const TRefPoint& p, const TRefPoint& q,
                                               const TRefPoint& r) {
  const long double x1 = q.X - p.X, y1 = q.Y - p.Y, x2 = r.X - p.X, y2 = r.Y - p.Y;
  // 2 x1 cx + 2 y1 cy = x1² + y1², the same for (x2, y2).
  const long double b1 = x1 * x1 + y1 * y1, b2 = x2 * x2 + y2 * y2;
  const long double det = 2 * (x1 * y2 - y1 * x2);
  return {(b1 * y2 - b2 * y1) / det, (x1 * b2 - x2 * b1) / det};
}

// The angle at which the circles through A, B, P and through B, C, P cross at
// P: the angle between their radii there, folded into [0°, 90°].
long double TrueCrossing(const TRefPoint& p, const TRefPoint& a, const TRefPoint& b,
                         const TRefPoint& c) {
  const auto [x1, y1] = CentreFrom(p, a, b);
  const auto [x2, y2] = CentreFrom(p, b, c);
  long double t =
      std::acos(std::clamp((x1 * x2 + y1 * y2) / (std::hypot(x1, y1) * std::hypot(x2, y2)), -1.0L,
                           1.0L)) *
      180 / kPi;
  return std::min(t, 180 - t);
}

long double Distance(const TRefPoint& p, const TRefPoint& q) {
  return std::hypot(p.X - q.X, p.Y - q.Y);
}

TFixInput ExactInput(const plot::TGroundPoint& p, const plot::TGroundPoint& a,
                     const plot::TGroundPoint& b, const plot::TGroundPoint& c,
                     ext::Ext sigma = 1 / 60.0_x) {
  return {a, b, c, FromLongDouble(TrueAngle(p, a, b)), FromLongDouble(TrueAngle(p, b, c)), sigma};
}

TEST(ResectTest, RecoversRandomPositionsFromExactAngles) {
  // Marks and positions anywhere in a square of 100 m to 30 km on a national
  // grid's large coordinates; kept when both angles lie in (0°, 180°) and the
  // circles cross at 10° or more.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(0, 1);
  const TRefPoint origin{6260000, 4550000};
  int kept = 0, tried = 0;
  long double worst = 0;
  while (kept < 10000) {
    ++tried;
    const long double side = std::pow(10.0L, 2 + 2.5L * unit(random));
    const auto point = [&](long double spread) {
      return plot::TGroundPoint{FromLongDouble(origin.X + side * spread * (unit(random) - 0.5L)),
                                FromLongDouble(origin.Y + side * spread * (unit(random) - 0.5L))};
    };
    const plot::TGroundPoint a = point(1), b = point(1), c = point(1), p = point(2);
    const TFixInput in = ExactInput(p, a, b, c);
    if (!(in.Alpha > 0.5 && in.Alpha < 179.5 && in.Beta > 0.5 && in.Beta < 179.5)) continue;
    if (!(TrueCrossing(p, a, b, c) >= 10)) continue;
    ++kept;
    const TFix fix = Resect(in);
    const long double miss = Distance(fix.P, p);
    worst = std::max(worst, miss);
    ASSERT_LT(miss, 0.001L) << "layout " << kept << ": side " << static_cast<double>(side);
    EXPECT_EXT_NEAR(fix.Crossing, TrueCrossing(p, a, b, c), 1e-6);
    EXPECT_FALSE(fix.NearDanger);
  }
  std::printf("10000 fixes of %d layouts tried; largest miss %.3g m\n", tried,
              static_cast<double>(worst));
}

TEST(ResectTest, WorkedExampleOfAPublishedCourse) {
  // "Module 7 – Resection (2)", Engineering Surveying, Example 1 (course
  // notes, Collins point method): stations A (Y 430.659, X 143.556),
  // B (Y 172.268, X 191.406), M (Y 294.678, X 553.630) seen from L under
  // ALM = 145°00'00" and MLB = 130°00'00"; printed result L (mean of the two
  // computations) Y 303.913 m, X 310.678 m.
  // Seen from L the stations stand from right to left A, M, B: here they are
  // the marks A, B, C with α = ALM and β = MLB.
  FormatSettings.DecimalSeparator = u'.';
  const TFixNames names{u"A: X", u"A: Y", u"B: X", u"B: Y", u"C: X", u"C: Y", u"α", u"β", u"σ"};
  const TFixInput in = ReadFixInput({u"143.556", u"430.659", u"553.630", u"294.678", u"191.406",
                                     u"172.268", u"145°00'00\"", u"130 00 00", u"1'"},
                                    names);
  const TFix fix = Resect(in);
  EXPECT_EXT_NEAR(fix.P.Y, 303.913, 0.0005);
  EXPECT_EXT_NEAR(fix.P.X, 310.678, 0.0005);
}

TEST(FixReportTest, PositionOnTheBoardAndTheWarning) {
  // The worked example above on a board from X 300, Y 290 at 1:100 (one
  // metre to the centimetre), 20 m square: L lies 10.68 cm north and
  // 13.91 cm east of the south-west corner; on a board from Y 310 it lies off
  // the board.
  const TFixInput in{
      {143.556_x, 430.659_x}, {553.630_x, 294.678_x}, {191.406_x, 172.268_x}, 145, 130, 1 / 60.0_x};
  const TFix fix = Resect(in);
  plot::TMapFrame frame;
  frame.c = 1;
  frame.Xs = 300;
  frame.Yw = 290;
  frame.Width = 20;
  frame.Height = 20;
  std::vector<std::u16string> lines = FixReport(in, fix, &frame);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], u"Положение: X 310.678 м, Y 303.913 м");
  EXPECT_EQ(lines[1], u"На планшете: x 10.68 см, y 13.91 см");
  frame.Yw = 310;
  EXPECT_EQ(FixReport(in, fix, &frame)[1], u"На планшете: x 10.68 см, y -6.09 см — вне планшета");
  EXPECT_EQ(FixReport(in, fix, nullptr).size(), 3u);

  // Near the danger circle the warning comes last.
  TFix weak = fix;
  weak.NearDanger = true;
  lines = FixReport(in, weak, nullptr);
  EXPECT_EQ(lines.back(), texts::kDanger);
}

// The sample covariance of positions fixed from angles with random errors,
// as semi-axes and the bearing of the major axis.
TErrorEllipse MonteCarloEllipse(const TFixInput& in, int samples) {
  std::mt19937_64 random(77);
  std::normal_distribution<long double> error(0, ToLongDouble(in.Sigma));
  std::vector<TRefPoint> points;
  long double mx = 0, my = 0;
  for (int i = 0; i < samples; ++i) {
    TFixInput noisy = in;
    noisy.Alpha = FromLongDouble(ToLongDouble(noisy.Alpha) + error(random));
    noisy.Beta = FromLongDouble(ToLongDouble(noisy.Beta) + error(random));
    const TFix fix = Resect(noisy);
    points.push_back(fix.P);
    mx += points.back().X;
    my += points.back().Y;
  }
  mx /= samples;
  my /= samples;
  long double sxx = 0, syy = 0, sxy = 0;
  for (const TRefPoint& p : points) {
    sxx += (p.X - mx) * (p.X - mx);
    syy += (p.Y - my) * (p.Y - my);
    sxy += (p.X - mx) * (p.Y - my);
  }
  sxx /= samples - 1;
  syy /= samples - 1;
  sxy /= samples - 1;
  const long double mean = (sxx + syy) / 2;
  const long double half = std::sqrt((sxx - syy) * (sxx - syy) / 4 + sxy * sxy);
  TErrorEllipse e;
  e.Major = FromLongDouble(std::sqrt(mean + half));
  e.Minor = FromLongDouble(std::sqrt(mean - half));
  // The major axis at phi from north towards east.
  long double phi = 0.5L * std::atan2(2 * sxy, sxx - syy) * 180 / kPi;
  if (phi < 0) phi += 180;
  e.Bearing = FromLongDouble(phi);
  return e;
}

TEST(ResectTest, ErrorEllipseAgreesWithMonteCarlo) {
  // The defaults' marks A and B with a third mark east of the board: a
  // position mid-board (crossing 70°), one north-east of the board near the
  // danger circle (crossing 14°), and one with a coarse sextant (σ = 5').
  // The ellipse is the linear propagation: near the danger circle a 1' error
  // stretches it to 130 m along circles of a few kilometres' radius, and the
  // scatter bends with them (its minor axis comes out 17 % wider); there the
  // comparison takes 6".
  const plot::TGroundPoint a{6255000, 4540000}, b{6254000, 4545000}, c{6262000, 4562000};
  struct Case {
    plot::TGroundPoint p;
    ext::Ext sigma;
  };
  const Case cases[] = {
      {{6262500, 4552500}, 1 / 60.0_x},
      {{6266000, 4563000}, 0.1_x / 60},
      {{6261000, 4554000}, 5 / 60.0_x},
  };
  for (const Case& c_ : cases) {
    const TFixInput in = ExactInput(c_.p, a, b, c, c_.sigma);
    ASSERT_GT(in.Alpha, 0);
    ASSERT_LT(in.Alpha, 180);
    ASSERT_GT(in.Beta, 0);
    ASSERT_LT(in.Beta, 180);
    const TFix fix = Resect(in);
    const TErrorEllipse sim = MonteCarloEllipse(in, 20000);
    std::printf(
        "crossing %.1Lf°: ellipse %.3Lf × %.3Lf m at %.1Lf°, simulated %.3Lf × %.3Lf m at %.1Lf°\n",
        ToLongDouble(fix.Crossing), ToLongDouble(fix.Ellipse.Major),
        ToLongDouble(fix.Ellipse.Minor), ToLongDouble(fix.Ellipse.Bearing), ToLongDouble(sim.Major),
        ToLongDouble(sim.Minor), ToLongDouble(sim.Bearing));
    EXPECT_EXT_NEAR(fix.Ellipse.Major / sim.Major, 1, 0.05);
    EXPECT_EXT_NEAR(fix.Ellipse.Minor / sim.Minor, 1, 0.05);
    ext::Ext turn = ext::fabs(fix.Ellipse.Bearing - sim.Bearing);
    turn = std::min(turn, 180 - turn);
    EXPECT_LT(turn, 3) << static_cast<double>(fix.Ellipse.Bearing) << " "
                       << static_cast<double>(sim.Bearing);
  }
}

TEST(ResectTest, ErrorEllipseOfAZeroErrorIsAPoint) {
  const TFixInput in =
      ExactInput({6262500, 4552500}, {6255000, 4540000}, {6254000, 4545000}, {6262000, 4562000}, 0);
  const TFix fix = Resect(in);
  EXPECT_EQ(fix.Ellipse.Major, 0);
  EXPECT_EQ(fix.Ellipse.Minor, 0);
}

TEST(ResectTest, DangerCircleRefusesWeakAndWarnsNear) {
  // A position moved off the circle through A, B and C along its radius: on
  // the circle the two position circles are one; close to it they cross at a
  // small angle. A (0, 4000), B (1000, 2000), C (0, 0) lie on the circle
  // about (-1500, 2000) of radius 2500; the positions lie south of it, on the
  // arc from C to A away from B, where the marks stand A, B, C from right to
  // left.
  const plot::TGroundPoint a{0, 4000}, b{1000, 2000}, c{0, 0};
  const long double cx = -1500, cy = 2000, radius = 2500;
  const long double angle = kPi + 0.3L;
  int refused = 0, warned = 0, clear = 0;
  for (const long double off : {0.0L, 1e-9L, 2.0L, 10.0L, 30.0L, 60.0L, 100.0L, 150.0L, 250.0L,
                                400.0L, 600.0L, 900.0L, 1500.0L, 2500.0L, 4000.0L}) {
    const plot::TGroundPoint p{FromLongDouble(cx + (radius + off) * std::cos(angle)),
                               FromLongDouble(cy + (radius + off) * std::sin(angle))};
    const TFixInput in = ExactInput(p, a, b, c);
    ASSERT_TRUE(in.Alpha > 0 && in.Alpha < 180 && in.Beta > 0 && in.Beta < 180) << off;
    const long double crossing = TrueCrossing(p, a, b, c);
    if (crossing < 1) {
      ++refused;
      try {
        Resect(in);
        ADD_FAILURE() << "no refusal " << off;
      } catch (const EFixRefused& e) {
        const bool danger =
            e.Message().starts_with(texts::kDanger) || e.Message() == texts::kOnDangerCircle;
        EXPECT_TRUE(danger) << e.what();
      }
      continue;
    }
    const TFix fix = Resect(in);
    EXPECT_LT(Distance(fix.P, p), 0.001L) << off;
    EXPECT_EQ(fix.NearDanger, crossing < 10) << off << " " << static_cast<double>(crossing);
    (fix.NearDanger ? warned : clear)++;
  }
  EXPECT_GE(refused, 3);
  EXPECT_GE(warned, 2);
  EXPECT_GE(clear, 2);

  // Exactly on the danger circle: A (3, 4), B (5, 0), C (3, -4) and P (-5, 0)
  // on the circle of radius 5 about the origin; from P the bearings of A, B
  // and C are 26.565°, 0° and -26.565°, so α = β = 26.565°.
  const TFixInput on{{3, 4},
                     {5, 0},
                     {3, -4},
                     FromLongDouble(TrueAngle({-5, 0}, {3, 4}, {5, 0})),
                     FromLongDouble(TrueAngle({-5, 0}, {5, 0}, {3, -4})),
                     1 / 60.0_x};
  ASSERT_EXT_NEAR(on.Alpha, std::atan2(1.0L, 2.0L) * 180 / kPi, 1e-15);
  ASSERT_EXT_NEAR(on.Beta, std::atan2(1.0L, 2.0L) * 180 / kPi, 1e-15);
  EXPECT_THROW(Resect(on), EFixRefused);
}

TEST(ResectTest, AnglesThatMeetOnTheWrongSideAreRefused) {
  // P (-5, 3) lies south of A (0, 0) -> B (0, 10), on the side away from the
  // grid of A–B, and on the left of B -> C (10, 12). The circle through A, B
  // and P is the position circle of α = (the angle P sees) - 180°: with that
  // α and P's β the circles cross at P, where A–B is not seen under α.
  const plot::TGroundPoint a{0, 0}, b{0, 10}, c{10, 12}, p{-5, 3};
  const long double seen = TrueAngle(p, a, b);
  ASSERT_GT(seen, 180);
  const TFixInput in{
      a, b, c, FromLongDouble(seen - 180), FromLongDouble(TrueAngle(p, b, c)), 1 / 60.0_x};
  ASSERT_GT(in.Beta, 0);
  ASSERT_LT(in.Beta, 180);
  ASSERT_GT(TrueCrossing(p, a, b, c), 1);
  try {
    Resect(in);
    ADD_FAILURE() << "no refusal";
  } catch (const EFixRefused& e) {
    EXPECT_EQ(e.Message(), texts::kNoPosition);
  }
}

TEST(ResectTest, ConstructionBeyondTheArithmeticIsNotCalledTheDangerCircle) {
  // α of 1e-4000°: its cotangent is about 6e4001, and the squares of the
  // construction's points leave the extended range. The marks are nowhere
  // near one circle with P.
  const plot::TGroundPoint a{6255000, 4540000}, b{6254000, 4545000}, c{6262000, 4562000};
  for (const auto& [alpha, beta] : {std::pair{1e-4000_x, 45.0_x}, std::pair{45.0_x, 1e-4000_x}}) {
    try {
      Resect(TFixInput{a, b, c, alpha, beta, 1 / 60.0_x});
      ADD_FAILURE() << "no refusal";
    } catch (const EFixRefused& e) {
      EXPECT_EQ(e.Message(), texts::kBeyondRange);
    }
  }
}

TEST(ReadFixInputTest, BadInputNamesTheFieldOrTheMarks) {
  FormatSettings.DecimalSeparator = u'.';
  const TFixNames names{u"--xa", u"--ya",    u"--xb",   u"--yb",   u"--xc",
                        u"--yc", u"--alpha", u"--beta", u"--sigma"};
  const TFixTexts good{u"6255000", u"4540000", u"6254000", u"4545000", u"6262000",
                       u"4562000", u"20°30'",  u"45 10",   u"1'"};
  EXPECT_NO_THROW(ReadFixInput(good, names));
  struct Case {
    TFixField field;
    std::u16string_view text;
    std::u16string_view message;
  };
  const Case cases[] = {
      {TFixField::Xa, u"abc", u"Поле «--xa»: не число"},
      {TFixField::Yc, u"", u"Поле «--yc»: не число"},
      {TFixField::Yb, u"4545000,5", u"Поле «--yb»: не число"},
      {TFixField::Alpha, u"abc", u"Поле «--alpha»: не угол (пример: 32.5, 32°15.5', 32 15 30)"},
      {TFixField::Beta, u"32°75'", u"Поле «--beta»: не угол (пример: 32.5, 32°15.5', 32 15 30)"},
      {TFixField::Sigma, u"x", u"Поле «--sigma»: не угол (пример: 32.5, 32°15.5', 32 15 30)"},
      {TFixField::Alpha, u"0", u"Поле «--alpha»: угол должен быть больше 0° и меньше 180°"},
      {TFixField::Alpha, u"180", u"Поле «--alpha»: угол должен быть больше 0° и меньше 180°"},
      {TFixField::Beta, u"-5", u"Поле «--beta»: угол должен быть больше 0° и меньше 180°"},
      {TFixField::Beta, u"200 30", u"Поле «--beta»: угол должен быть больше 0° и меньше 180°"},
      {TFixField::Sigma, u"-1'", u"Поле «--sigma»: ошибка угла должна быть больше 0° и меньше 10°"},
      {TFixField::Sigma, u"0", u"Поле «--sigma»: ошибка угла должна быть больше 0° и меньше 10°"},
      {TFixField::Sigma, u"10", u"Поле «--sigma»: ошибка угла должна быть больше 0° и меньше 10°"},
      {TFixField::Sigma, u"179", u"Поле «--sigma»: ошибка угла должна быть больше 0° и меньше 10°"},
      {TFixField::Xa, u"1e4000",
       u"Поле «--xa»: координата должна быть по модулю не больше 3.4E38 м"},
      {TFixField::Yc, u"-3.41e38",
       u"Поле «--yc»: координата должна быть по модулю не больше 3.4E38 м"},
      {TFixField::Xb, u"6255000", u"Знаки A и B совпадают"},                 // with Yb = Ya below
      {TFixField::Xc, u"6253000", u"Знаки A, B и C лежат на одной прямой"},  // Yc = 4550000
  };
  for (const Case& c : cases) {
    TFixTexts texts = good;
    texts[Index(c.field)] = c.text;
    if (c.message == u"Знаки A и B совпадают") texts[Index(TFixField::Yb)] = u"4540000";
    if (c.message == u"Знаки A, B и C лежат на одной прямой")
      texts[Index(TFixField::Yc)] = u"4550000";
    try {
      ReadFixInput(texts, names);
      ADD_FAILURE() << "accepted " << std::string(c.text.begin(), c.text.end());
    } catch (const EFixInput& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // The other pairs of coinciding marks.
  TFixTexts texts = good;
  texts[Index(TFixField::Xc)] = texts[Index(TFixField::Xb)];
  texts[Index(TFixField::Yc)] = texts[Index(TFixField::Yb)];
  EXPECT_THROW(
      {
        try {
          ReadFixInput(texts, names);
        } catch (const EFixInput& e) {
          EXPECT_EQ(e.Message(), u"Знаки B и C совпадают");
          throw;
        }
      },
      EFixInput);
  texts = good;
  texts[Index(TFixField::Xc)] = texts[Index(TFixField::Xa)];
  texts[Index(TFixField::Yc)] = texts[Index(TFixField::Ya)];
  EXPECT_THROW(
      {
        try {
          ReadFixInput(texts, names);
        } catch (const EFixInput& e) {
          EXPECT_EQ(e.Message(), u"Знаки A и C совпадают");
          throw;
        }
      },
      EFixInput);
}

TEST(CircleThroughTest, CircumcircleOrNoneOnALine) {
  const auto circle = CircleThrough({3, 4}, {5, 0}, {-4, -3});
  ASSERT_TRUE(circle);
  EXPECT_EXT_NEAR(circle->Centre.X, 0, 1e-15);
  EXPECT_EXT_NEAR(circle->Centre.Y, 0, 1e-15);
  EXPECT_EXT_NEAR(circle->Radius, 5, 1e-15);
  EXPECT_FALSE(CircleThrough({0, 0}, {1, 1}, {3, 3}));
}

TEST(PositionCircleTest, TheCircleOfTheGridCurve) {
  // Base A (0, 0), B (0, 10) running east; U = 90° gives the circle on AB as
  // diameter, U = 60° its centre 5 / tan 60° = 2.886751345948129 north.
  const auto right = PositionCircle({0, 0}, {0, 10}, 90);
  ASSERT_TRUE(right);
  EXPECT_EXT_NEAR(right->Centre.X, 0, 1e-15);
  EXPECT_EXT_NEAR(right->Centre.Y, 5, 1e-15);
  EXPECT_EXT_NEAR(right->Radius, 5, 1e-15);
  const auto sixty = PositionCircle({0, 0}, {0, 10}, 60);
  ASSERT_TRUE(sixty);
  EXPECT_EXT_NEAR(sixty->Centre.X, 2.886751345948129, 1e-14);
  EXPECT_EXT_NEAR(sixty->Radius, 5.773502691896258, 1e-14);
  EXPECT_FALSE(PositionCircle({0, 0}, {0, 10}, 0));
  EXPECT_FALSE(PositionCircle({1, 1}, {1, 1}, 30));
}

}  // namespace
}  // namespace goniogrid::survey
