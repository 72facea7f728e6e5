// goniogrid-cli run as a user runs it: arguments, stdout, stderr, exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRun {
  int status;
  std::string out, err;
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TRun RunCli(const std::vector<std::string>& args) {
  const std::string dir = ::testing::TempDir();
  const std::string out = dir + "cli_out_" + std::to_string(getpid());
  const std::string err = dir + "cli_err_" + std::to_string(getpid());
  std::string cmd = Quote(GONIOGRID_CLI);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " >" + Quote(out) + " 2>" + Quote(err);
  const int rc = std::system(cmd.c_str());
  TRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

TEST(CliTest, DefaultsPrintTheGridThenTheCaptions) {
  const TRun r = RunCli({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 85u);
  EXPECT_EQ(lines[0], "24\t24");
  EXPECT_EQ(lines[1], "20.0238891601563\t0.00446917146444321");
  EXPECT_EQ(lines[4], "6.5262109375\t1.97595321655273");
  EXPECT_EQ(lines[6], "23\t23");
  EXPECT_EQ(lines[82], "15\t15");
  EXPECT_EQ(lines[83], "Начальный угол 24");
  EXPECT_EQ(lines[84], "Конечный угол 14");
}

TEST(CliTest, OptionsGiveTheFieldTextsAsTheyStand) {
  // Both spellings, and values that are empty or start with "-".
  EXPECT_EQ(RunCli({"--scale", "10000", "--xs=6260000"}).out, RunCli({}).out);
  struct Case {
    std::vector<std::string> args;
    std::string out, err;
  };
  const Case cases[] = {
      {{"--xs="}, "", "'' is not a valid floating point value.\n"},
      {{"--xs", ""}, "", "'' is not a valid floating point value.\n"},
      {{"--xn", "-abc"}, "", "'-abc' is not a valid floating point value.\n"},
      {{"--xs", " 6260000,5"}, "", "' 6260000,5' is not a valid floating point value.\n"},
      {{"--scale=абв"}, "", "'абв' is not a valid floating point value.\n"},
      {{"--xs", "1e39"}, "", "Floating point overflow.\n"},
      {{"--xb", "6255000", "--scale", "abc"}, "", "Floating point division by zero.\n"},
      {{"--scale=0"}, "24\t24\n", "Floating point division by zero.\n"},
      {{"--scale=-100"}, "", "Знаменатель масштаба не может быть отрицательным.\n"},
      {{"--scale", "-10000"}, "", "Знаменатель масштаба не может быть отрицательным.\n"},
  };
  for (const Case& c : cases) {
    const TRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
}

TEST(CliTest, BadOptionsPrintUsageAndExitTwo) {
  for (const auto& args : {std::vector<std::string>{"--bogus"}, {"--xs"}, {"-x", "1"}, {"xs=1"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find("Usage: goniogrid-cli"), std::string::npos) << args[0];
  }
  const TRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: goniogrid-cli", 0), 0u);
}

// The CSV that the printed list pairs stand for: each point pair with the angle
// of the curve end (the same text in both columns) that closes its block.
std::string CsvOfPrintedLines(const std::vector<std::string>& lines) {
  std::string csv = "U;x_cm;y_cm\n";
  std::vector<std::string> block;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;  // a caption
    const std::string x = line.substr(0, tab), y = line.substr(tab + 1);
    if (x != y) {
      block.push_back(x + ";" + y + "\n");
      continue;
    }
    for (const std::string& row : block) csv += x + ";" + row;
    block.clear();
  }
  return csv;
}

// The MediaBox of a PDF's page, in points.
std::vector<double> MediaBox(const std::string& pdf) {
  std::smatch m;
  static const std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))");
  if (!std::regex_search(pdf, m, box)) return {};
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

class CliFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "cli_files_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(CliFilesTest, CsvHasTheRowsOfThePrintedLines) {
  const std::vector<std::string> north_east = {"--xa", "6270000", "--ya", "4565000",
                                               "--xb", "6272000", "--yb", "4562000"};
  for (const auto& fields : {std::vector<std::string>{}, north_east}) {
    std::vector<std::string> args = fields;
    args.insert(args.end(), {"--csv", "-"});
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, CsvOfPrintedLines(RunCli(fields).Lines()));
  }
  const std::string csv = RunCli({"--csv", "-"}).out;
  EXPECT_EQ(csv.rfind("U;x_cm;y_cm\n23;20.0238891601563;0.00446917146444321\n", 0), 0u);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 73);
  std::vector<std::string> north_east_csv = north_east;
  north_east_csv.insert(north_east_csv.end(), {"--csv", "-"});
  const std::string ne = RunCli(north_east_csv).out;
  EXPECT_EQ(std::count(ne.begin(), ne.end(), '\n'), 1 + 55);
}

TEST_F(CliFilesTest, FilesForTheDefaults) {
  const TRun r =
      RunCli({"--csv", dir_ + "grid.csv", "--pdf", dir_ + "grid.pdf", "--svg", dir_ + "grid.svg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Slurp(dir_ + "grid.csv"), RunCli({"--csv", "-"}).out);

  // 50 x 50 cm of board at 1:10000, plus 25 mm of margin on each side, in
  // points, rounded up to a whole point.
  const double side = (500 + 2 * 25) * 72 / 25.4;
  const std::vector<double> box = MediaBox(Slurp(dir_ + "grid.pdf"));
  ASSERT_EQ(box.size(), 4u);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[1], 0);
  EXPECT_GE(box[2], side);
  EXPECT_LT(box[2], side + 1);
  EXPECT_EQ(box[3], box[2]);

  const std::string svg = Slurp(dir_ + "grid.svg");
  std::smatch size;
  ASSERT_TRUE(std::regex_search(svg, size,
                                std::regex(R"re(<svg width="([\d.]+)mm" height="([\d.]+)mm")re")));
  EXPECT_NEAR(std::stod(size[1]), box[2] * 25.4 / 72, 0.001);
  EXPECT_NEAR(std::stod(size[2]), box[3] * 25.4 / 72, 0.001);
  EXPECT_EQ(RunCli({"--svg", "-"}).out.substr(0, 5), "<?xml");
}

TEST_F(CliFilesTest, FailuresWriteNoFile) {
  // The build fails: nothing printed, nothing written.
  const TRun failed = RunCli({"--scale=0", "--csv", dir_ + "grid.csv", "--pdf", dir_ + "grid.pdf"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "Floating point division by zero.\n");
  // A folder that is not there.
  const std::string missing = dir_ + "missing/grid.pdf";
  const TRun unwritable = RunCli({"--pdf", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "Не удалось сохранить файл «" + missing + "»: папка не найдена.\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(CliFilesTest, BadFileOptionsExitTwo) {
  for (const auto& args : {std::vector<std::string>{"--pdf", "-"},
                           {"--csv", "-", "--svg", "-"},
                           {"--csv="},
                           {"--svg"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find("Usage: goniogrid-cli"), std::string::npos) << args[0];
  }
}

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
    EXPECT_NE(r.err.find("--xc and --yc go together"), std::string::npos) << args[0];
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
       "Поле «--alpha»: не угол (пример: 32.5, 32°15.5', 32 15 30)\n"},
      {{"--alpha", "20", "--beta", "180"}, "Поле «--beta»: угол должен быть больше 0° и меньше 180°\n"},
      {{"--alpha", "20", "--beta", "40", "--xa", "6254000", "--ya", "4545000"},
       "Знаки A и B совпадают\n"},
      {{"--alpha", "20", "--beta", "40", "--xa", "6240000", "--ya", "4538000"},
       "Знаки A, B и C лежат на одной прямой\n"},
      {{"--alpha", "20", "--beta", "40", "--yb", "x"}, "Поле «--yb»: не число\n"},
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
  EXPECT_EQ(danger.err.rfind("Точка близка к опасной окружности: засечка ненадёжна", 0), 0u)
      << danger.err;

  for (const auto& args : {std::vector<std::string>{"fix", "--alpha", "1", "--beta", "2"},
                           {"fix", "--xc", "1", "--yc", "2", "--beta", "2"},
                           {"fix", "--xc", "1", "--yc", "2", "--alpha", "1"},
                           {"fix", "--xc", "1", "--yc", "2", "--alpha", "1", "--beta", "2",
                            "--pdf", "f.pdf"},
                           {"fix", "--alpha"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
