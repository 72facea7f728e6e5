// The command line of goniogrid-cli by the habits of command-line tools:
// long options and their abbreviations, "--", the two lines of a bad option,
// --help and --version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::TRun;

const std::string kHint = "Try 'goniogrid-cli --help' for more information.\n";

TEST(CliOptionsTest, BadCommandLinesTellWhatAndExitTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string what;  // the first line, after "goniogrid-cli: "
  };
  const Case cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--xs=1", "--bogus=2"}, "unrecognized option '--bogus=2'"},
      {{"--x", "1"}, "option '--x' is ambiguous; possibilities: '--xs' '--xn' '--xa' '--xb' '--xc'"},
      {{"--s", "1"}, "option '--s' is ambiguous; possibilities: '--scale' '--svg'"},
      {{"--xs"}, "option '--xs' requires an argument"},
      {{"--svg"}, "option '--svg' requires an argument"},
      {{"-x", "1"}, "invalid option -- 'x'"},
      {{"--help=1"}, "option '--help' doesn't allow an argument"},
      {{"--json=yes"}, "option '--json' doesn't allow an argument"},
      {{"xs=1"}, "unexpected argument 'xs=1'"},
      {{"--", "--xs"}, "unexpected argument '--xs'"},
      {{"--scale", "5000", "-"}, "unexpected argument '-'"},
      {{"--csv="}, "option '--csv' needs a file name"},
      {{"--pdf", ""}, "option '--pdf' needs a file name"},
      {{"--pdf", "-"}, "--pdf cannot write to the standard output"},
      {{"--csv", "-", "--svg", "-"}, "--csv and --svg both write to the standard output"},
      {{"--json", "--svg", "-"},
       "--svg cannot write to the standard output, which carries the JSON"},
      {{"--batch", "b.jsonl", "c.jsonl"}, "unexpected argument 'c.jsonl'"},
      {{"--batch=b.jsonl", "c.jsonl"}, "unexpected argument 'c.jsonl'"},
      {{"--batch="}, "option '--batch' needs a file name"},
      {{"--sc", "5000", "--batch"},
       "--scale cannot be given with --batch: each line of the batch gives its board"},
      {{"--batch", "--csv", "a.csv"},
       "--csv cannot be given with --batch: each line of the batch gives its board"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
      {{"--paper", "A4"}, "--paper needs --pdf"},
      {{"--pdf", "g.pdf", "--paper", "A5"}, "option '--paper' must be A4, A3, A2 or Letter"},
      {{"--pdf", "g.pdf", "--margin", "5"}, "--margin needs --paper"},
      {{"--pdf", "g.pdf", "--overlap", "5", "--orientation", "auto"}, "--overlap needs --paper"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--overlap", "-1"},
       "option '--overlap' must be a number of millimetres, 0 or more"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--margin", "5mm"},
       "option '--margin' must be a number of millimetres, 0 or more"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--margin", "5,5"},
       "option '--margin' must be a number of millimetres, 0 or more"},
      // A4 is 210 x 297 mm; a page keeps 5 mm at each side and 9 above and
      // below for its notes: with a 10 mm margin the window is 180 x 259
      // upright, 267 x 172 across, so an overlap of 180 leaves none either way.
      {{"--pdf", "g.pdf", "--paper", "A4", "--margin", "1000000"},
       "--margin leaves no room for the grid on a page of A4 paper"},
      {{"--pdf", "g.pdf", "--paper", "A3", "--margin", "146", "--overlap", "0"},
       "--margin leaves no room for the grid on a page of A3 paper"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--overlap", "180"},
       "--overlap leaves no room for the grid on a page of A4 paper"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--overlap", "173", "--orientation", "landscape"},
       "--overlap leaves no room for the grid on a page of A4 paper"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--orientation", "up"},
       "option '--orientation' must be portrait, landscape or auto"},
      {{"--o", "5"}, "option '--o' is ambiguous; possibilities: '--orientation' '--overlap'"},
      {{"--pdf", "g.pdf", "--force"}, "--force needs --paper"},
      {{"--pdf", "g.pdf", "--paper", "A4", "--force=yes"},
       "option '--force' doesn't allow an argument"},
  };
  for (const Case& c : cases) {
    const TRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_EQ(r.err, "goniogrid-cli: " + c.what + "\n" + kHint) << c.args[0];
  }
}

TEST(CliOptionsTest, SpellingsOfTheSameOptionsGiveTheSameGrid) {
  // The board at 1:5000 ends its list with these two captions.
  const TRun reference = RunCli({"--scale", "5000"});
  ASSERT_EQ(reference.status, 0);
  const std::vector<std::string> lines = reference.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Начальный угол 24");
  EXPECT_NE(reference.out, RunCli({}).out);
  const std::vector<std::vector<std::string>> spellings = {
      {"--scale=5000"},
      {"--sc", "5000"},
      {"--sca=5000"},
      {"--scale", "1", "--scale", "5000"},  // the last one counts
      {"--scale", "5000", "--"},
  };
  for (const auto& args : spellings) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
    EXPECT_EQ(r.out, reference.out) << args[0];
  }
}

TEST(CliOptionsTest, HelpAndVersionAnswerAndExitZero) {
  const std::string version = std::string("goniogrid-cli ") + GONIOGRID_VERSION +
                              "\nCopyright (c) The goniogrid authors. Released under the MIT License.\n"
                              "Arithmetic: " +
                              (GONIOGRID_SOFT_EXTENDED ? "software extended\n" : "x87 extended\n");
  for (const auto& args : {std::vector<std::string>{"--version"}, {"-V"}, {"--vers"},
                           {"--version", "--bogus"}, {"--xs=1", "-V"}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.out, version) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
  }
  const TRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: goniogrid-cli [OPTION]...\n", 0), 0u);
  for (const auto& args : {std::vector<std::string>{"-h"}, {"--he"}, {"--help", "--bogus"}})
    EXPECT_EQ(RunCli(args).out, help.out) << args[0];
  // Every option is listed, each on a line of its own.
  for (const std::string line :
       {"  --xs T           south edge of the board, metres    (default 6260000)\n",
        "  --scale T        map scale denominator              (default 10000)\n",
        "  --csv FILE       ", "  --pdf FILE       ", "  --svg FILE       ",
        "  --paper NAME     ", "  --orientation O  ", "  --overlap MM     ",
        "  --margin MM      ", "  --force          write the PDF on pages also when",
        "  --json           ", "  --batch [FILE]   ", "  -h, --help       ",
        "  -V, --version    ", "  --xc T           ", "  --yc T           ",
        "  --alpha ANGLE    ", "  --beta ANGLE     ", "  --sigma ANGLE    "})
    EXPECT_NE(help.out.find("\n" + line), std::string::npos) << line;
}

}  // namespace
