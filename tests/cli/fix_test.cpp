// goniogrid-cli with a third mark: the family B–C beside A–B, and the
// subcommand fix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::TRun;

// --xc and --yc: the family B–C from the right point to the third mark
// follows A–B, as a build from B to C alone prints it; on the SVG both
// families with their legend.
TEST(CliTest, ThirdMarkAddsTheFamilyBC) {
  const TRun both = RunCli({"--xc", "6257000", "--yc", "4570000"});
  const TRun ab = RunCli({});
  const TRun bc =
      RunCli({"--xa", "6254000", "--ya", "4545000", "--xb", "6257000", "--yb", "4570000"});
  ASSERT_EQ(both.status, 0);
  EXPECT_EQ(both.out, ab.out + bc.out);
  EXPECT_GT(bc.Lines().size(), 100u);

  const TRun svg = RunCli({"--xc=6257000", "--yc=4570000", "--svg", "-"});
  ASSERT_EQ(svg.status, 0);
  EXPECT_NE(svg.out.find("<desc>A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); "
                         "кривые от 24° до 15°\nB–C: B (X 6254000, Y 4545000), "
                         "C (X 6257000, Y 4570000); кривые от 138° до 94°</desc>"),
            std::string::npos);

  for (const auto& args : {std::vector<std::string>{"--xc", "6257000"}, {"--yc=1"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("goniogrid-cli: --xc and --yc go together\n", 0), 0u) << r.err;
  }
}

// The angle under which (x, y) sees the mark `left`–`right` read as --alpha:
// the bearing of left less that of right, degrees, written with 17 digits.
std::string SeenAngle(double x, double y, double lx, double ly, double rx, double ry) {
  double d = (std::atan2(ly - y, lx - x) - std::atan2(ry - y, rx - x)) * 180 / M_PI;
  if (d < 0) d += 360;
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", d);
  return text;
}

TEST(CliTest, FixPrintsThePositionFromTwoAngles) {
  // The observer at X 6262140, Y 4552380: 21.40 cm north and 23.80 cm east
  // of the default board's south-west corner at 1:10000.
  const std::string alpha = SeenAngle(6262140, 4552380, 6255000, 4540000, 6254000, 4545000);
  const std::string beta = SeenAngle(6262140, 4552380, 6254000, 4545000, 6257000, 4570000);
  const TRun r =
      RunCli({"fix", "--xc", "6257000", "--yc", "4570000", "--alpha", alpha, "--beta=" + beta});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Положение: X 6262140.000 м, Y 4552380.000 м");
  EXPECT_EQ(lines[1], "На планшете: x 21.40 см, y 23.80 см");
  EXPECT_EQ(lines[2].rfind("Окружности пересекаются под углом ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("Эллипс ошибок (σ 0°01′00″): ", 0), 0u);

  // The same angles as a sextant reads them, to the tenth of a minute
  // (17°49.8', 115°56.0'): the position within 0.05' at 10 km, some 15 cm;
  // with σ 30" an ellipse half as large as with 1'.
  const TRun dms = RunCli({"fix", "--xc", "6257000", "--yc", "4570000", "--alpha", "17°49.8'",
                           "--beta", "115 56.0", "--sigma", "30\""});
  ASSERT_EQ(dms.status, 0) << dms.err;
  double x = 0, y = 0;
  ASSERT_EQ(std::sscanf(dms.Lines()[0].c_str(), "Положение: X %lf м, Y %lf", &x, &y), 2);
  EXPECT_NEAR(x, 6262140, 0.2);
  EXPECT_NEAR(y, 4552380, 0.2);
  const auto axes = [](const std::string& line, const char* head) {
    double a = 0, b = 0;
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    std::sscanf(line.c_str() + std::string(head).size(), "%lf × %lf", &a, &b);
    return std::pair{a, b};
  };
  const auto [a1, b1] = axes(lines[3], "Эллипс ошибок (σ 0°01′00″): ");
  const auto [a2, b2] = axes(dms.Lines()[3], "Эллипс ошибок (σ 0°00′30″): ");
  EXPECT_GT(a1, 1);
  EXPECT_NEAR(a2, a1 / 2, 0.01);
  EXPECT_NEAR(b2, b1 / 2, 0.01);
}

TEST(CliTest, FixRefusesBadInputAndTheDangerCircle) {
  const std::vector<std::string> c = {"fix", "--xc", "6268000", "--yc", "4552000"};
  const auto run = [&](std::vector<std::string> more) {
    std::vector<std::string> args = c;
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  };
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--alpha", "abc", "--beta", "40"},
       "goniogrid-cli: Поле «--alpha»: не угол (пример: 32.5, 32°15.5', 32 15 30)\n"},
      {{"--alpha", "20", "--beta", "180"}, "goniogrid-cli: Поле «--beta»: угол должен быть больше 0° и меньше 180°\n"},
      {{"--alpha", "20", "--beta", "40", "--xa", "6254000", "--ya", "4545000"},
       "goniogrid-cli: Знаки A и B совпадают\n"},
      {{"--alpha", "20", "--beta", "40", "--xa", "6240000", "--ya", "4538000"},
       "goniogrid-cli: Знаки A, B и C лежат на одной прямой\n"},
      {{"--alpha", "20", "--beta", "40", "--yb", "x"}, "goniogrid-cli: Поле «--yb»: не число\n"},
  };
  for (const Case& k : cases) {
    const TRun r = run(k.args);
    EXPECT_EQ(r.status, 1) << k.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, k.message);
  }
  // North of the centre of the circle through A, B and C (X 6263136.36,
  // Y 4544227.27, radius 9168.98) the position circles are one: the angles
  // seen there, 16.1° and 58.6°, are refused.
  const TRun danger = run({"--alpha", "16.1", "--beta", "58.6"});
  EXPECT_EQ(danger.status, 1);
  EXPECT_EQ(danger.out, "");
  EXPECT_EQ(danger.err.rfind("goniogrid-cli: Точка близка к опасной окружности: засечка ненадёжна", 0), 0u)
      << danger.err;

  for (const auto& args : {std::vector<std::string>{"fix", "--alpha", "1", "--beta", "2"},
                           {"fix", "--xc", "1", "--yc", "2", "--beta", "2"},
                           {"fix", "--xc", "1", "--yc", "2", "--alpha", "1"},
                           {"fix", "--xc", "1", "--yc", "2", "--alpha", "1", "--beta", "2",
                            "--pdf", "f.pdf"},
                           {"fix", "--alpha"},
                           {"fix", "--xc", "1", "--yc", "2", "--alpha", "1", "--beta", "2", "x"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
  }
}

// A batch line with "xc" and "yc" draws both families on its sheet.
TEST(CliTest, BatchLineWithAThirdMark) {
  const std::string dir = test::MakeTempDir();
  const std::string input = dir + "boards.jsonl";
  {
    std::FILE* f = std::fopen(input.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "{\"xc\":\"6257000\",\"yc\":\"4570000\",\"svg\":\"%stwo.svg\"}\n"
                    "{\"xc\":\"6257000\"}\n", dir.c_str());
    std::fclose(f);
  }
  const TRun r = test::RunCliWithInput({"--batch"}, input);
  EXPECT_EQ(r.status, 1);  // the second line is refused
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "{\"error\":\"line 2: \\\"xc\\\" and \\\"yc\\\" go together\"}");
  EXPECT_NE(test::Slurp(dir + "two.svg").find("\nB–C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000)"),
            std::string::npos);
}

}  // namespace
