// goniogrid-cli run as a user runs it: the plain output, the field texts and
// the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::Slurp;
using test::TRun;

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
  // The error box's text, after the program's name.
  for (const Case& c : cases) {
    const TRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "goniogrid-cli: " + c.err) << c.args[0];
  }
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
    dir_ = test::MakeTempDir();
    ASSERT_FALSE(dir_.empty());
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
  EXPECT_EQ(failed.err, "goniogrid-cli: Floating point division by zero.\n");
  // A folder that is not there.
  const std::string missing = dir_ + "missing/grid.pdf";
  const TRun unwritable = RunCli({"--pdf", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "goniogrid-cli: Не удалось сохранить файл «" + missing + "»: папка не найдена.\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
