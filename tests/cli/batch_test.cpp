// goniogrid-cli --batch: one board per line in, one answer per line out, each
// the answer --json gives for that board alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::TRun;
using TJson = nlohmann::ordered_json;
using TBoard = std::vector<std::pair<std::string, std::string>>;

// The board as a batch line: {"xs":"6260000",...}.
std::string BoardLine(const TBoard& board) {
  TJson line = TJson::object();
  for (const auto& [key, text] : board) line[key] = text;
  return line.dump();
}

// The board as options: --xs=6260000 ...
std::vector<std::string> BoardArgs(const TBoard& board) {
  std::vector<std::string> args;
  for (const auto& [key, text] : board) args.push_back("--" + key + "=" + text);
  return args;
}

// The answer to a line that is not a board.
std::string LineError(size_t number, const std::string& reason) {
  TJson answer = TJson::object();
  answer["error"] = "line " + std::to_string(number) + ": " + reason;
  return answer.dump();
}

class CliBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeTempDir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string WriteLines(const std::vector<std::string>& lines, const std::string& name = "b") {
    const std::string path = dir_ + name + ".jsonl";
    std::ofstream f(path, std::ios::binary);
    for (const std::string& line : lines) f << line << '\n';
    return path;
  }

  std::string dir_;
};

// Good boards, failing boards and lines that are not boards, mixed in a
// thousand lines: each answer is that of the board alone.
TEST_F(CliBatchTest, EachLineIsAnsweredAsItsBoardAlone) {
  const std::vector<TBoard> boards = {
      {},
      {{"xs", "6260000"}, {"scale", "25000"}},
      {{"xa", "6270000"}, {"ya", "4565000"}, {"xb", "6272000"}, {"yb", "4562000"}},
      {{"scale", "2500.5"}, {"xa", "6262500"}},
      {{"scale", "0"}},
      {{"scale", "abc"}},
      {{"xs", "1e39"}},
      {{"scale", "-100"}},
      {{"xs", ""}},
      {{"yw", "a\"b\\c"}},
  };
  // Lines that are not boards, with the reason each is refused.
  const std::vector<std::pair<std::string, std::string>> malformed = {
      {R"({"foo":"1"})", "unknown key \"foo\""},
      {R"({"sc":"5000"})", "unknown key \"sc\""},
      {R"({"--xs":"1"})", "unknown key \"--xs\""},
      {R"({"xs":5})", "the value of \"xs\" is not a string"},
      {R"({"scale":null})", "the value of \"scale\" is not a string"},
      {R"(["xs","1"])", "not a JSON object"},
      {R"("xs")", "not a JSON object"},
      {R"({"csv":"-"})", "\"csv\" cannot write to the standard output, which carries the JSON"},
      {R"({"pdf":"-"})", "\"pdf\" cannot write to the standard output"},
      {R"({"svg":""})", "\"svg\" needs a file name"},
      {R"({"overlap":"5"})", "\"overlap\" needs \"paper\""},
      {R"({"paper":"A4"})", "\"paper\" needs \"pdf\""},
      {R"({"pdf":"g.pdf","paper":"B5"})", "\"paper\" must be A4, A3, A2 or Letter"},
  };
  // Not JSON: the reason starts with the column nlohmann's parser stopped at.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"", "column 1: syntax error"},
      {"not json", "column 2: syntax error"},
      {R"({"xs":"1")", "column 10: syntax error"},  // the end, after 9 characters
      {R"({"xs":"1"} x)", "column 12: syntax error"},
  };

  std::vector<std::string> answers;
  for (const TBoard& board : boards) {
    std::vector<std::string> args = BoardArgs(board);
    args.push_back("--json");
    answers.push_back(RunCli(args).out);
    ASSERT_EQ(answers.back().back(), '\n');
    answers.back().pop_back();
  }

  const size_t kinds = boards.size() + malformed.size() + broken.size();
  std::vector<std::string> lines;
  std::vector<size_t> kind_of_line;
  for (size_t i = 0; i < 1000; ++i) {
    const size_t kind = (i * 7 + i / kinds) % kinds;
    kind_of_line.push_back(kind);
    if (kind < boards.size()) {
      lines.push_back(BoardLine(boards[kind]));
    } else if (kind < boards.size() + malformed.size()) {
      lines.push_back(malformed[kind - boards.size()].first);
    } else {
      lines.push_back(broken[kind - boards.size() - malformed.size()].first);
    }
  }
  const TRun r = RunCli({"--batch", WriteLines(lines)});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> out = r.Lines();
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t kind = kind_of_line[i];
    if (kind < boards.size()) {
      EXPECT_EQ(out[i], answers[kind]) << "line " << i + 1 << ": " << lines[i];
    } else if (kind < boards.size() + malformed.size()) {
      EXPECT_EQ(out[i], LineError(i + 1, malformed[kind - boards.size()].second)) << lines[i];
    } else {
      const std::string start =
          LineError(i + 1, broken[kind - boards.size() - malformed.size()].second);
      EXPECT_EQ(out[i].rfind(start.substr(0, start.size() - 2), 0), 0u) << out[i];
    }
  }
}

TEST_F(CliBatchTest, StatusInputsAndFiles) {
  const std::vector<std::string> good = {R"({"scale":"25000"})", "{}"};
  const std::string answers =
      RunCli({"--json", "--scale", "25000"}).out + RunCli({"--json"}).out;
  const std::string file = WriteLines(good);
  // Every board built: status 0, from a file or the standard input.
  for (const auto& args : {std::vector<std::string>{"--batch", file},
                           {"--batch=" + file},
                           {file, "--batch"},
                           {"--batch", "--json", file}}) {
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
    EXPECT_EQ(r.out, answers) << args[0];
  }
  for (const auto& args : {std::vector<std::string>{"--batch"}, {"--batch", "-"}}) {
    const TRun r = test::RunCliWithInput(args, file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, answers);
  }
  // Answers that cannot be written end the batch.
  const TRun full = RunCli({"--batch", file}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err,
            "goniogrid-cli: Не удалось записать в стандартный вывод: на диске нет места.\n");
  // No lines, no answers.
  const TRun empty = RunCli({"--batch", WriteLines({}, "empty")});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  // A file of boards that is not there.
  const TRun missing = RunCli({"--batch", dir_ + "none.jsonl"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "goniogrid-cli: cannot open '" + dir_ + "none.jsonl': No such file or directory\n");
  // A folder cannot be read as lines.
  const TRun folder = RunCli({"--batch", dir_});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "goniogrid-cli: cannot read '" + dir_ + "': Is a directory\n");
}

TEST_F(CliBatchTest, FileKeysWriteThatBoardsFiles) {
  const std::string missing = dir_ + "missing/b3.csv";
  const std::vector<std::string> lines = {
      BoardLine({{"scale", "25000"}, {"csv", dir_ + "b1.csv"}, {"svg", dir_ + "b1.svg"}}),
      BoardLine({{"csv", dir_ + "b2.csv"}, {"pdf", dir_ + "b2.pdf"}, {"paper", "A3"},
                 {"orientation", "landscape"}}),
      BoardLine({{"scale", "0"}, {"csv", dir_ + "failed.csv"}}),
      BoardLine({{"csv", missing}}),
  };
  const TRun r = RunCli({"--batch", WriteLines(lines)});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> out = r.Lines();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0] + "\n", RunCli({"--json", "--scale", "25000"}).out);
  EXPECT_EQ(out[1] + "\n", RunCli({"--json"}).out);
  EXPECT_EQ(out[2] + "\n", RunCli({"--json", "--scale", "0"}).out);
  std::string unwritable = RunCli({"--json"}).out;
  unwritable.resize(unwritable.size() - 2);
  EXPECT_EQ(out[3], unwritable + ",\"error\":\"Не удалось сохранить файл «" + missing +
                        "»: папка не найдена.\"}");

  EXPECT_EQ(test::Slurp(dir_ + "b1.csv"), RunCli({"--scale", "25000", "--csv", "-"}).out);
  EXPECT_EQ(test::Slurp(dir_ + "b1.svg"), RunCli({"--scale", "25000", "--svg", "-"}).out);
  EXPECT_EQ(test::Slurp(dir_ + "b2.csv"), RunCli({"--csv", "-"}).out);
  // On A3 across: the assembly page and 2 x 3 pages.
  const std::string b2 = test::Slurp(dir_ + "b2.pdf");
  EXPECT_EQ(b2.substr(0, 5), "%PDF-");
  size_t pages = 0;
  for (size_t at = b2.find("/MediaBox [0 0 1191.000000 842.000000]"); at != std::string::npos;
       at = b2.find("/MediaBox [0 0 1191.000000 842.000000]", at + 1))
    ++pages;
  EXPECT_EQ(pages, 7u);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "failed.csv"));
}

// Reads from `fd` up to and with the next newline; "" after 20 s without one.
std::string ReadLine(int fd) {
  std::string line;
  char c;
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, 20000) == 1 && ::read(fd, &c, 1) == 1) {
    line += c;
    if (c == '\n') return line;
  }
  return "";
}

TEST(CliBatchPipeTest, EachLineIsAnsweredBeforeTheNextArrives) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::close(in[1]);
    ::close(out[0]);
    ::execl(GONIOGRID_CLI, GONIOGRID_CLI, "--batch", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  const std::string first = "{\"scale\":\"0\"}\n", second = "{}\n";
  ASSERT_EQ(::write(in[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  EXPECT_EQ(ReadLine(out[0]), RunCli({"--json", "--scale", "0"}).out);
  ASSERT_EQ(::write(in[1], second.data(), second.size()), static_cast<ssize_t>(second.size()));
  EXPECT_EQ(ReadLine(out[0]), RunCli({"--json"}).out);
  ::close(in[1]);
  EXPECT_EQ(ReadLine(out[0]), "");
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
