// goniogrid-cli --board FILE: the board of a board file builds as the same
// board given in a batch line; the command line's options over the file's
// keys; files that are not boards refused with their reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::RunCliWithInput;
using test::TRun;

constexpr char kHint[] = "Try 'goniogrid-cli --help' for more information.\n";

class CliBoardFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeTempDir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string dir_;
};

// A board unlike the defaults, with C: its grid is not the default one.
constexpr char kBoardFile[] =
    "{\n"
    "  \"format\": \"goniogrid-board 1\",\n"
    "  \"xs\": \"6260000\", \"xn\": \"6266000\", \"yw\": \"4549000\", \"ye\": \"4555000\",\n"
    "  \"xa\": \"6255000\", \"ya\": \"4540000\", \"xb\": \"6254000\", \"yb\": \"4545000\",\n"
    "  \"scale\": \"25000\", \"xc\": \"6257000\", \"yc\": \"4570000\",\n"
    "  \"paper\": \"A3\", \"orientation\": \"landscape\", \"margin\": \"5\", \"overlap\": \"5\"\n"
    "}\n";
constexpr char kBatchLine[] =
    R"({"xs":"6260000","xn":"6266000","yw":"4549000","ye":"4555000","xa":"6255000",)"
    R"("ya":"4540000","xb":"6254000","yb":"4545000","scale":"25000","xc":"6257000",)"
    R"("yc":"4570000"})";

TEST_F(CliBoardFileTest, BuildsAsTheSameBatchLine) {
  const std::string board = Write("b.goniogrid", kBoardFile);
  const std::string batch = Write("b.jsonl", std::string(kBatchLine) + "\n");
  const TRun by_file = RunCli({"--board", board, "--json"});
  const TRun by_line = RunCliWithInput({"--batch"}, batch);
  ASSERT_EQ(by_file.status, 0) << by_file.err;
  ASSERT_EQ(by_line.status, 0) << by_line.err;
  EXPECT_EQ(by_file.out, by_line.out);
  // The scale and the edges are the file's: the default board starts at 24.
  EXPECT_EQ(by_file.out.find("{\"lines\":[[\"24\",\"24\"]"), std::string::npos);

  // The plain listing (A–B, then B–C from C) and the DXF of both families.
  const TRun plain = RunCli({"--board", board});
  const TRun plain_line = RunCli({"--xs=6260000", "--xn=6266000", "--yw=4549000", "--ye=4555000",
                                  "--scale=25000", "--xc=6257000", "--yc=4570000"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, plain_line.out);
  const std::string dxf_file = dir_ + "file.dxf", dxf_line = dir_ + "line.dxf";
  ASSERT_EQ(RunCli({"--board", board, "--dxf", dxf_file}).status, 0);
  const std::string with_dxf = Write(
      "dxf.jsonl", std::string(kBatchLine).insert(1, "\"dxf\":\"" + dxf_line + "\",") + "\n");
  ASSERT_EQ(RunCliWithInput({"--batch"}, with_dxf).status, 0);
  EXPECT_EQ(test::Slurp(dxf_file), test::Slurp(dxf_line));
  EXPECT_NE(test::Slurp(dxf_file).find("GRID2_CURVES"), std::string::npos);
}

TEST_F(CliBoardFileTest, CommandLineOptionsTakeThePlaceOfTheFilesKeys) {
  const std::string board = Write("b.goniogrid", kBoardFile);
  // Before or after --board, the option wins over the file's key.
  const TRun expected = RunCli({"--xs=6260000", "--xn=6266000", "--yw=4549000", "--ye=4555000",
                                "--scale=10000", "--xc=6257000", "--yc=4570000", "--json"});
  ASSERT_EQ(expected.status, 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--scale", "10000", "--board", board, "--json"},
        std::vector<std::string>{"--board=" + board, "--json", "--sc=10000"}}) {
    const TRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
  }
}

TEST_F(CliBoardFileTest, PaperSettingsOnlyWithAPdf) {
  const std::string board = Write("b.goniogrid", kBoardFile);
  // Without --pdf the file's paper is not a "--paper needs --pdf".
  EXPECT_EQ(RunCli({"--board", board, "--csv", dir_ + "t.csv"}).status, 0);
  // With it, the file's margin and overlap count, and the command line's
  // margin over them: one that leaves no room on A3 is refused.
  const TRun no_room = RunCli({"--board", board, "--pdf", dir_ + "p.pdf", "--margin", "200"});
  EXPECT_EQ(no_room.status, 2);
  EXPECT_EQ(no_room.err,
            std::string("goniogrid-cli: --margin leaves no room for the grid on a page of A3 "
                        "paper\n") + kHint);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "p.pdf"));
  // The margin alone on the command line needs a paper, which the file gives.
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const TRun pages = RunCli({"--board", board, "--pdf", dir_ + "p.pdf", "--margin", "7"});
  EXPECT_EQ(pages.status, 0) << pages.err;
  EXPECT_EQ(test::Slurp(dir_ + "p.pdf").rfind("%PDF", 0), 0u);
}

TEST_F(CliBoardFileTest, FilesThatAreNotBoards) {
  const struct {
    const char* name;
    const char* text;
    const char* err;  // after the file's path
  } cases[] = {
      {"other.goniogrid", "{\"format\": \"goniogrid-board 7\"}",
       "' is not a board file: the format is \"goniogrid-board 7\", not \"goniogrid-board 1\"\n"},
      {"broken.goniogrid", "{\"format\": \"goniogrid-board 1\",\n  \"xs\": 5}\n",
       "' is not a board file: the value of \"xs\" is not a string\n"},
      {"files.goniogrid", "{\"format\": \"goniogrid-board 1\", \"csv\": \"t.csv\"}",
       "' is not a board file: unknown key \"csv\"\n"},
      {"text.goniogrid", "xs=6260000\n",
       "' is not a board file: not JSON: line 1, column 1: syntax error while parsing value - "
       "invalid literal; last read: 'x'\n"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.text);
    const TRun run = RunCli({"--board", path, "--csv", dir_ + "t.csv"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, "goniogrid-cli: --board: '" + path + c.err) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "t.csv")) << c.name;
  }
  const TRun missing = RunCli({"--board", dir_ + "none.goniogrid"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "goniogrid-cli: --board: cannot read '" + dir_ +
                             "none.goniogrid': No such file or directory\n");
}

TEST_F(CliBoardFileTest, WrongCommandLines) {
  const std::string board = Write("b.goniogrid", kBoardFile);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--board", board, "--batch"},
       "goniogrid-cli: --board cannot be given with --batch: each line of the batch gives its "
       "board\n"},
      {{"--board="}, "goniogrid-cli: option '--board' needs a file name\n"},
      {{"--board"}, "goniogrid-cli: option '--board' requires an argument\n"},
      // The file names no coordinate system: GeoJSON still needs --crs.
      {{"--board", board, "--geojson", "g.geojson"},
       "goniogrid-cli: --geojson needs the coordinate system of the board: give it with --crs, "
       "for example EPSG:28404 (an EPSG code, a PROJ string or WKT)\n"},
  };
  for (const auto& c : cases) {
    const TRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args.back();
    EXPECT_EQ(run.err, c.err + kHint) << c.args.back();
  }
}

}  // namespace
