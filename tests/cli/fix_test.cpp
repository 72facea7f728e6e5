// goniogrid-cli with a third mark: the family B–C beside A–B, and the
// subcommand fix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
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

  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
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

// A third mark that makes no family B–C fails the run whatever is asked for,
// and the message says that B–C failed, not A–B, whose lines are all out.
TEST(CliTest, AFamilyBCThatCannotBeBuiltFailsAndIsNamed) {
  const std::string named = "the family B-C (from B to C) cannot be built: ";
  const TRun ab = RunCli({});
  ASSERT_EQ(ab.status, 0);
  // C = B: the base B–C has no direction (0/0).
  const TRun same = RunCli({"--xc", "6254000", "--yc", "4545000"});
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.out, ab.out);
  EXPECT_EQ(same.err, "goniogrid-cli: " + named + "Invalid floating point operation.\n");

  const std::string dir = test::MakeTempDir();
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const Case cases[] = {
      {{"--xc", "abc", "--yc", "1", "--json"}, "'abc' is not a valid floating point value."},
      {{"--xc", "6254000", "--yc", "4545000", "--json"}, "Invalid floating point operation."},
      {{"--xc", "abc", "--yc", "1", "--csv", dir + "t.csv"},
       "'abc' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    const TRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << c.args.back();
    if (c.args.back() == "--json") {
      const nlohmann::json j = nlohmann::json::parse(r.out);
      EXPECT_EQ(j.at("error"), named + c.reason);
      EXPECT_EQ(j.at("lines").size(), 83u);  // A–B's, all of them
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.err, "goniogrid-cli: " + named + c.reason + "\n");
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // all or none: no CSV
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
      {{"--alpha", "20", "--beta", "180"},
       "goniogrid-cli: Поле «--beta»: угол должен быть больше 0° и меньше 180°\n"},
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
  EXPECT_EQ(
      danger.err.rfind("goniogrid-cli: Точка близка к опасной окружности: засечка ненадёжна", 0),
      0u)
      << danger.err;

  for (const auto& args :
       {std::vector<std::string>{"fix", "--alpha", "1", "--beta", "2"},
        {"fix", "--xc", "1", "--yc", "2", "--beta", "2"},
        {"fix", "--xc", "1", "--yc", "2", "--alpha", "1"},
        {"fix", "--xc", "1", "--yc", "2", "--alpha", "1", "--beta", "2", "--csv", "f.csv"},
        {"fix", "--alpha"},
        {"fix", "--xc", "1", "--yc", "2", "--alpha", "1", "--beta", "2", "x"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
  }
}

// The family B–C goes into the DXF on layers of its own, a point for each
// point it lists, and onto the pages of --paper; the GeoJSON stays A–B's.
TEST(CliTest, ThirdMarkOnTheDxfAndThePages) {
  const TRun bc =
      RunCli({"--xa", "6254000", "--ya", "4545000", "--xb", "6257000", "--yb", "4570000"});
  ASSERT_EQ(bc.status, 0);
  size_t points = 0;
  for (const std::string& line : bc.Lines()) {
    const size_t tab = line.find('\t');
    // A curve's end prints its angle twice; the captions have no tab.
    if (tab != std::string::npos && line.substr(0, tab) != line.substr(tab + 1)) ++points;
  }
  EXPECT_GT(points, 100u);
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const TRun dxf = RunCli({"--xc", "6257000", "--yc", "4570000", "--dxf", "-"});
  ASSERT_EQ(dxf.status, 0) << dxf.err;
  EXPECT_EQ(count(dxf.out, "  0\nPOINT\n  8\nGRID2_POINTS\n"), points);
  EXPECT_EQ(count(dxf.out, "  8\nBASE\n"), 6u);  // three marks and their names
  const TRun plain = RunCli({"--dxf", "-"});
  EXPECT_EQ(count(plain.out, "GRID2_"), 0u);

  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const std::string dir = test::MakeTempDir();
  const TRun pages = RunCli({"--xc", "6257000", "--yc", "4570000", "--pdf", dir + "two.pdf",
                             "--paper", "A4", "--orientation", "portrait"});
  ASSERT_EQ(pages.status, 0) << pages.err;
  const TRun one = RunCli({"--pdf", dir + "one.pdf", "--paper", "A4", "--orientation=portrait"});
  ASSERT_EQ(one.status, 0) << one.err;
  const std::string two_pdf = test::Slurp(dir + "two.pdf"), one_pdf = test::Slurp(dir + "one.pdf");
  // The assembly page and 12 tiles either way; more drawn on them with B–C.
  EXPECT_EQ(count(two_pdf, "/Type /Page\n"), 13u);
  EXPECT_EQ(count(one_pdf, "/Type /Page\n"), 13u);
  EXPECT_GT(two_pdf.size(), one_pdf.size() + 10000);
}

// What goes wrong on the command line of fix is told as everywhere else:
// "goniogrid-cli: fix: ...", the hint, status 2; the table is not the fix's,
// and the files and pages it draws are checked as a build's.
TEST(CliTest, FixCommandLineMessages) {
  const std::string hint = "Try 'goniogrid-cli fix --help' for more information.\n";
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  const Case cases[] = {
      {{"fix", "--bogus"}, "goniogrid-cli: fix: unrecognized option '--bogus'"},
      {{"fix", "--x", "1"},
       "goniogrid-cli: fix: option '--x' is ambiguous; possibilities: '--xs' '--xn' '--xa' "
       "'--xb' '--xc'"},
      {{"fix", "--xc=1", "--yc=2", "--alpha=1", "--beta=2", "--paper", "A4"},
       "goniogrid-cli: fix: --paper needs --pdf"},
      {{"fix", "--xc=1", "--yc=2", "--alpha=1", "--beta=2", "--svg", "-"},
       "goniogrid-cli: fix: --svg cannot write to the standard output, which carries the report"},
      {{"fix", "--xc=1", "--yc=2", "--alpha=1", "--beta=2", "--json", "--dxf", "-"},
       "goniogrid-cli: fix: --dxf cannot write to the standard output, which carries the JSON"},
      {{"fix", "--xc=1", "--yc=2", "--alpha=1", "--beta=2", "--kml", "k.kml"},
       "goniogrid-cli: fix: --kml needs the coordinate system of the board: give it with --crs, "
       "for example EPSG:28404 (an EPSG code, a PROJ string or WKT)"},
      {{"fix", "--xc=1", "--yc=2", "--alpha=1", "--beta=2", "--csv=f.csv"},
       "goniogrid-cli: fix: unrecognized option '--csv=f.csv'"},
      {{"fix", "--xc=1", "--yc=2", "--beta=2"}, "goniogrid-cli: fix: needs --alpha"},
      {{"fix", "--xc=1", "--alpha=1", "--beta=2"},
       "goniogrid-cli: fix: needs the third mark: --xc and --yc"},
      {{"fix", "--alpha"}, "goniogrid-cli: fix: option '--alpha' requires an argument"},
      {{"fix", "--json=1"}, "goniogrid-cli: fix: option '--json' doesn't allow an argument"},
  };
  for (const Case& c : cases) {
    const TRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.first_line;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.first_line + "\n" + hint);
  }
}

// fix --json: the numbers of the fix and the report's lines, or the error;
// the crossing angle against the angle between the two circles' radii at
// the position, worked out here from the circles through A, B, P and B, C, P.
TEST(CliTest, FixAsJson) {
  const double px = 6262140, py = 4552380;
  const std::string alpha = SeenAngle(px, py, 6255000, 4540000, 6254000, 4545000);
  const std::string beta = SeenAngle(px, py, 6254000, 4545000, 6257000, 4570000);
  const std::vector<std::string> args = {"fix",     "--xc", "6257000", "--yc", "4570000",
                                         "--alpha", alpha,  "--beta",  beta};
  std::vector<std::string> with_json = args;
  with_json.push_back("--json");
  const TRun r = RunCli(with_json);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.Lines().size(), 1u);
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j.at("x").get<double>(), px, 1e-6);
  EXPECT_NEAR(j.at("y").get<double>(), py, 1e-6);
  EXPECT_NEAR(j.at("x_cm").get<double>(), 21.40, 1e-8);
  EXPECT_NEAR(j.at("y_cm").get<double>(), 23.80, 1e-8);
  EXPECT_EQ(j.at("on_board"), true);
  EXPECT_EQ(j.at("near_danger"), false);

  const auto centre = [](double ax, double ay, double bx, double by, double cx, double cy) {
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    return std::pair{(a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                     (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d};
  };
  // Relative to P, so that the squares stay small.
  const auto [o1x, o1y] = centre(6255000 - px, 4540000 - py, 6254000 - px, 4545000 - py, 0, 0);
  const auto [o2x, o2y] = centre(6254000 - px, 4545000 - py, 6257000 - px, 4570000 - py, 0, 0);
  double between =
      std::acos((o1x * o2x + o1y * o2y) / std::hypot(o1x, o1y) / std::hypot(o2x, o2y)) * 180 / M_PI;
  if (between > 90) between = 180 - between;
  EXPECT_NEAR(j.at("crossing").get<double>(), between, 1e-6);

  // The report's lines, as printed without --json.
  const TRun plain = RunCli(args);
  ASSERT_EQ(plain.status, 0);
  std::vector<std::string> report;
  for (const auto& line : j.at("report")) report.push_back(line.get<std::string>());
  EXPECT_EQ(report, plain.Lines());
  char axes[80];
  std::snprintf(axes, sizeof axes, "%.2f × %.2f м, большая ось по азимуту %.1f°",
                j.at("major").get<double>(), j.at("minor").get<double>(),
                j.at("bearing").get<double>());
  EXPECT_NE(plain.Lines().at(3).find(axes), std::string::npos) << plain.Lines().at(3);

  const TRun bad = RunCli(
      {"fix", "--json", "--xc", "6257000", "--yc", "4570000", "--alpha", "30", "--beta", "200"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "");
  EXPECT_EQ(bad.out, "{\"format\":1,\"error\":\"Поле «--beta»: угол должен быть больше 0° и меньше 180°\"}\n");
}

// A batch line with "xc" and "yc" draws both families on its sheet.
TEST(CliTest, BatchLineWithAThirdMark) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const std::string dir = test::MakeTempDir();
  const std::string input = dir + "boards.jsonl";
  {
    std::FILE* f = std::fopen(input.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f,
                 "{\"xc\":\"6257000\",\"yc\":\"4570000\",\"svg\":\"%stwo.svg\"}\n"
                 "{\"xc\":\"6257000\"}\n",
                 dir.c_str());
    std::fclose(f);
  }
  const TRun r = test::RunCliWithInput({"--batch"}, input);
  EXPECT_EQ(r.status, 1);  // the second line is refused
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "{\"format\":1,\"error\":\"line 2: \\\"xc\\\" and \\\"yc\\\" go together\"}");
  EXPECT_NE(test::Slurp(dir + "two.svg")
                .find("\nB–C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000)"),
            std::string::npos);
}

}  // namespace
