// goniogrid-cli --json: the plain output of the same board as one JSON object.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::TRun;
using TJson = nlohmann::ordered_json;

// Records a failure when the prefix is missing but still cuts off prefix.size() characters, so the
// comparison that follows shows the damaged text instead of stopping.
std::string WithoutPrefix(const std::string& text, const std::string& prefix) {
  EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
  return text.substr(prefix.size());
}

// The --json answer that a plain run stands for: its list line pairs, then
// the angles of its two captions, or the error it printed on stderr.
std::string JsonOfPlainRun(const TRun& plain) {
  // A line with a tab is one list pair, split at its first tab; any line without a tab is taken as
  // a caption.
  TJson lines = TJson::array();
  std::vector<std::string> captions;
  for (const std::string& line : plain.Lines()) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      captions.push_back(line);
    } else {
      lines.push_back(TJson::array({line.substr(0, tab), line.substr(tab + 1)}));
    }
  }
  // ordered_json keeps insertion order, so dump() yields format, lines, then start and end or
  // error, the order the CLI writes; plain json would sort the keys.
  TJson answer = TJson::object();
  answer["format"] = 1;
  answer["lines"] = lines;
  if (plain.status == 0) {
    // A successful run must end with exactly two captions, the start angle first and the end angle
    // second.
    EXPECT_EQ(captions.size(), 2u);
    answer["start"] = WithoutPrefix(captions.at(0), "Начальный угол ");
    answer["end"] = WithoutPrefix(captions.at(1), "Конечный угол ");
  } else {
    // On failure, stderr loses its "goniogrid-cli: " prefix and its final newline to become the
    // error member, while the pairs printed before the failure stay in "lines".
    std::string error = WithoutPrefix(plain.err, "goniogrid-cli: ");
    EXPECT_EQ(error.back(), '\n');
    error.pop_back();
    answer["error"] = error;
  }
  // Compact dump on one line plus a newline, byte for byte what --json prints.
  return answer.dump() + "\n";
}

TEST(CliJsonTest, TheAnswerHoldsWhatThePlainRunPrints) {
  const std::vector<std::vector<std::string>> boards = {
      {},
      {"--xa", "6270000", "--ya", "4565000", "--xb", "6272000", "--yb", "4562000"},
      {"--scale", "25000"},
      {"--scale", "2500.5", "--xa", "6262500"},
      {"--scale=0"},      // fails after the first curve end
      {"--scale=abc"},    // fails before any line
      {"--xs", "1e39"},   // overflow
      {"--scale=-100"},   // Russian text
      {"--xs", "a\"b\\c\t"},  // quoted in JSON
  };
  for (const auto& board : boards) {
    const TRun plain = RunCli(board);
    std::vector<std::string> args = board;
    args.push_back("--json");
    const TRun json = RunCli(args);
    // The label for failure messages is the board's last argument, or "defaults" for the empty
    // board.
    const std::string name = board.empty() ? "defaults" : board.back();
    EXPECT_EQ(json.status, plain.status) << name;
    EXPECT_EQ(json.err, "") << name;
    EXPECT_EQ(json.out, JsonOfPlainRun(plain)) << name;
  }
}

TEST(CliJsonTest, ExactTexts) {
  const TRun defaults = RunCli({"--json"});
  EXPECT_EQ(defaults.out.rfind(
                "{\"format\":1,\"lines\":[[\"24\",\"24\"],[\"20.0238891601563\",\"0.00446917146444321\"],", 0),
            0u);
  const std::string end = "[\"15\",\"15\"]],\"start\":\"24\",\"end\":\"14\"}\n";
  ASSERT_GE(defaults.out.size(), end.size());
  EXPECT_EQ(defaults.out.substr(defaults.out.size() - end.size()), end);
  // Scale 0 fails after the first curve end, so exactly one pair precedes the error.
  const TRun failed = RunCli({"--json", "--scale", "0"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out,
            "{\"format\":1,\"lines\":[[\"24\",\"24\"]],\"error\":\"Floating point division by zero.\"}\n");
  EXPECT_EQ(RunCli({"--json", "--xs", "a\"b\\c\t"}).out,
            "{\"format\":1,\"lines\":[],\"error\":\"'a\\\"b\\\\c\\t' is not a valid floating point value.\"}\n");
}

class CliJsonFilesTest : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary directory, and TearDown removes it with everything written
  // there.
  void SetUp() override {
    dir_ = test::MakeTempDir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(CliJsonFilesTest, FilesAreWrittenBesideTheAnswer) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const TRun r = RunCli({"--json", "--scale", "25000", "--csv", dir_ + "grid.csv", "--svg",
                         dir_ + "grid.svg"});
  EXPECT_EQ(r.status, 0);
  // Writing files leaves the answer on stdout unchanged, and each file matches what the same
  // format prints to "-".
  EXPECT_EQ(r.out, RunCli({"--json", "--scale", "25000"}).out);
  EXPECT_EQ(test::Slurp(dir_ + "grid.csv"), RunCli({"--scale", "25000", "--csv", "-"}).out);
  EXPECT_EQ(test::Slurp(dir_ + "grid.svg"), RunCli({"--scale", "25000", "--svg", "-"}).out);

  // A failed build writes nothing.
  const TRun failed = RunCli({"--json", "--scale", "0", "--csv", dir_ + "failed.csv"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, RunCli({"--json", "--scale", "0"}).out);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "failed.csv"));

  // A file that cannot be written: the whole grid, then the error.
  const std::string missing = dir_ + "missing/grid.csv";
  const TRun unwritable = RunCli({"--json", "--csv", missing});
  EXPECT_EQ(unwritable.status, 1);
  std::string expected = RunCli({"--json"}).out;
  // For example, a success answer ending in "end":"14"}\n loses its last two characters, and the
  // error member is appended after start and end.
  expected.resize(expected.size() - 2);  // "}\n"
  expected += ",\"error\":\"Не удалось сохранить файл «" + missing + "»: папка не найдена.\"}\n";
  EXPECT_EQ(unwritable.out, expected);
}

}  // namespace
