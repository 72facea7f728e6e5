// The page's fix without a browser: A and B as the build keeps them, the
// position found again from angles measured at a known point, the circles
// the picture draws through the marks and the position, and the messages
// with the window's names of the fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "numbers/float_to_str.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/fields.h"
#include "road/record_target.h"
#include "web/engine.h"
#include "web/fix.h"

namespace goniogrid::web {
namespace {

using nlohmann::json;

json Ask(const std::string& request) {
  return json::parse(Answer(request));
}

std::string Text(float value) {
  return Utf16ToUtf8(FloatToStr(ext::Ext(value)));
}

TEST(Base, TheBasePointsAsTheBuildKeepsThem) {
  StartEngine();
  const struct {
    const char* xa;
    const char* yb;
  } cases[] = {{"6255000", "4545000"}, {"6255000.37", "4545000.123456"}, {"6255000.5", "4.545e6"}};
  for (const auto& c : cases) {
    road::TFieldTexts fields = road::DefaultFieldTexts();
    fields[road::TField::Xa] = Utf8ToUtf16(c.xa);
    fields[road::TField::Yb] = Utf8ToUtf16(c.yb);
    road::TRecordTarget built;
    road::RunBuild(fields, built);
    const TGridGeometry& g = built.Record.Geometry;
    EXPECT_EQ(Ask(std::string(R"({"command":"base","xa":")") + c.xa + R"(","yb":")" + c.yb + R"("})"),
              json::parse(R"({"a":[")" + Text(g.Xa) + R"(",")" + Text(g.Ya) + R"("],"b":[")" +
                          Text(g.Xb) + R"(",")" + Text(g.Yb) + R"("]})"))
        << c.xa;
  }
}

// Distance on the map between a circle's centre and a point.
double FromCentre(const json& circle, const json& point) {
  return std::hypot(circle["x_cm"].get<double>() - point["x_cm"].get<double>(),
                    circle["y_cm"].get<double>() - point["y_cm"].get<double>());
}

TEST(Fix, FindsTheKnownPointAndTheCirclesThroughIt) {
  StartEngine();
  // Angles measured at X 6262345, Y 4552345 on the defaults' board (map
  // x 23.45 cm, y 23.45 cm); C at X 6250000, Y 4552000.
  const json fix = Ask(R"({"command":"fix","xc":"6250000","yc":"4552000",)"
                       R"("alpha":"17.895103136889","beta":"39.752391977758"})");
  ASSERT_FALSE(fix.contains("error")) << fix.dump();
  EXPECT_NEAR(fix["x"].get<double>(), 6262345, 1e-5);
  EXPECT_NEAR(fix["y"].get<double>(), 4552345, 1e-5);
  EXPECT_NEAR(fix["x_cm"].get<double>(), 23.45, 1e-7);
  EXPECT_NEAR(fix["y_cm"].get<double>(), 23.45, 1e-7);
  EXPECT_EQ(fix["on_board"], true);
  EXPECT_EQ(fix["near_danger"], false);
  EXPECT_EQ(fix["report"][0], "Положение: X 6262345.000 м, Y 4552345.000 м");
  EXPECT_EQ(fix["report"][1], "На планшете: x 23.45 см, y 23.45 см");
  // The ellipse on the map: metres over the metres of a map centimetre.
  EXPECT_DOUBLE_EQ(fix["major_cm"].get<double>(), fix["major"].get<double>() / 100);
  EXPECT_DOUBLE_EQ(fix["minor_cm"].get<double>(), fix["minor"].get<double>() / 100);
  // A, B, C in metres and on the map (100 m to the centimetre from
  // X 6260000, Y 4550000); the angles and σ (1') as read.
  EXPECT_EQ(fix["marks"], json::parse(R"([{"x":6255000,"y":4540000,"x_cm":-50,"y_cm":-100},)"
                                      R"({"x":6254000,"y":4545000,"x_cm":-60,"y_cm":-50},)"
                                      R"({"x":6250000,"y":4552000,"x_cm":-100,"y_cm":20}])"));
  EXPECT_DOUBLE_EQ(fix["alpha"].get<double>(), 17.895103136889);
  EXPECT_DOUBLE_EQ(fix["beta"].get<double>(), 39.752391977758);
  EXPECT_DOUBLE_EQ(fix["sigma"].get<double>(), 1.0 / 60);
  const json p = {{"x_cm", 23.45}, {"y_cm", 23.45}};
  const json& marks = fix["marks"];
  const double danger = fix["danger"]["r_cm"];
  for (const json& mark : marks) EXPECT_NEAR(FromCentre(fix["danger"], mark), danger, 1e-9 * danger);
  // Its centre and radius in metres, as on the map.
  EXPECT_NEAR(fix["danger"]["r"].get<double>(), danger * 100, 1e-9 * danger * 100);
  EXPECT_NEAR(fix["danger"]["x"].get<double>(), 6260000 + fix["danger"]["x_cm"].get<double>() * 100, 1e-6);
  EXPECT_NEAR(fix["danger"]["y"].get<double>(), 4550000 + fix["danger"]["y_cm"].get<double>() * 100, 1e-6);
  // A–B's circle through A, B and P; B–C's through B, C and P.
  ASSERT_EQ(fix["circles"].size(), 2u);
  const json through[2][3] = {{marks[0], marks[1], p}, {marks[1], marks[2], p}};
  for (int i = 0; i < 2; ++i) {
    const json& circle = fix["circles"][i];
    const double r = circle["r_cm"];
    for (const json& point : through[i]) EXPECT_NEAR(FromCentre(circle, point), r, 1e-6 * r) << i;
    // The curve of the position is on the board: some piece of it.
    EXPECT_FALSE(circle["spans"].empty()) << i;
  }
}

TEST(Fix, MessagesNameTheFieldsAsTheWindowDoes) {
  StartEngine();
  const struct {
    const char* keys;
    const char* error;
  } cases[] = {
      {R"("xc":"6250000","yc":"4552000","alpha":"abc","beta":"30")", "Поле «α»: не угол (пример: 32.5, 32°15.5', 32 15 30)"},
      {R"("xc":"6250000","yc":"4552000","alpha":"30","beta":"180")", "Поле «β»: угол должен быть больше 0° и меньше 180°"},
      {R"("xc":"6250000","yc":"4552000","alpha":"30","beta":"30","sigma":"10")",
       "Поле «σ угла»: ошибка угла должна быть больше 0° и меньше 10°"},
      {R"("xc":"x","yc":"4552000","alpha":"30","beta":"30")", "Поле «C: X»: не число"},
      {R"("xc":"1e39","yc":"4552000","alpha":"30","beta":"30")",
       "Поле «C: X»: координата должна быть по модулю не больше 3.4E38 м"},
      {R"("alpha":"30","beta":"30","xc":"6255000","yc":"4540000")", "Знаки A и C совпадают"},
      {R"("alpha":"30","beta":"30","xc":"6253000","yc":"4550000")",
       "Знаки A, B и C лежат на одной прямой"},
  };
  for (const auto& c : cases) {
    const json answer =
        Ask(std::string(R"({"command":"fix",)") + c.keys + "}");
    EXPECT_EQ(answer, json({{"error", c.error}, {"refused", false}})) << c.keys;
  }
}

TEST(Fix, ARefusedFixKeepsTheMarksAndTheDangerCircle) {
  StartEngine();
  // C on the circle through A, B and the point of the angles.
  const json answer = Ask(R"({"command":"fix","xc":"6258093.835","yc":"4551234.027",)"
                          R"("alpha":"17.895103","beta":"26.707415"})");
  EXPECT_EQ(answer["error"],
            "Точка близка к опасной окружности: засечка ненадёжна (окружности пересекаются под "
            "углом 0.000°, меньше 1°)");
  EXPECT_EQ(answer["refused"], true);
  ASSERT_EQ(answer["marks"].size(), 3u);
  EXPECT_TRUE(answer.contains("danger"));
  EXPECT_FALSE(answer.contains("x"));
}

TEST(Fix, FaultsForKeysOfNeither) {
  EXPECT_EQ(Answer(R"({"command":"fix","gamma":"1"})"), R"({"fault":"fix: unknown key \"gamma\""})");
  EXPECT_EQ(Answer(R"({"command":"base","alpha":"1"})"), R"({"fault":"base: unknown key \"alpha\""})");
}

TEST(JsonNumber, TheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},         {-0.0, "-0"},           {0.1, "0.1"},
               {23.45, "23.45"}, {6262345.123, "6262345.123"}, {1e300, "1e+300"},
               {5e-324, "5e-324"},
               {1.0 / 3, "0.3333333333333333"},  {NAN, "null"}, {INFINITY, "null"}};
  for (const auto& c : cases) EXPECT_EQ(JsonNumber(c.value), c.text) << c.value;
  for (const double v : {1.0 / 3, 6262344.999999989, 0.00446917146444321, 5e-324, 1.7976931348623157e308})
    EXPECT_EQ(std::strtod(JsonNumber(v).c_str(), nullptr), v);
}

}  // namespace
}  // namespace goniogrid::web
