// goniogrid-cli --batch: one board per line in, one answer per line out, each
// the answer --json gives for that board alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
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
  answer["format"] = 1;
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
      {"[", "column 2: syntax error"},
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

// Lines made to break the reader: each gets its one answer in its place and
// the batch goes on; blank lines get none but are counted.
TEST_F(CliBatchTest, AttackLinesAreAnsweredOneEach) {
  struct TCase {
    std::string line;
    std::string reason;              // of the error answer; empty for a board
    std::vector<std::string> board;  // the board's options when it is one
  };
  const std::string nested(70, '[');
  const std::vector<TCase> cases = {
      {R"({"scale":1e999})", "number overflow parsing '1e999'", {}},
      {"-1e400", "number overflow parsing '-1e400'", {}},
      {"[1e999]", "number overflow parsing '1e999'", {}},
      {"", "", {}},
      {std::string(R"({"scale":"5000"})") + '\0' + "garbage", "column 17: a NUL byte", {}},
      {R"({"csv":"/tmp/nul.csv\u0000.txt"})", "the value of \"csv\" contains a NUL character", {}},
      {R"({"xs":"6260000\u0000"})", "the value of \"xs\" contains a NUL character", {}},
      {"   ", "", {}},
      {R"({"scale":"5000","scale":"0"})", "the key \"scale\" is given twice", {}},
      {R"({"xs":"1","xa":"2","xs":"1"})", "the key \"xs\" is given twice", {}},
      {std::string(65, '[') + std::string(65, ']'),
       "column 65: arrays and objects nested deeper than 64",
       {}},
      {R"({"xs":[)" + std::string(63, '{'),
       "column 70: arrays and objects nested deeper than 64",
       {}},
      {std::string(64, '[') + std::string(64, ']'), "not a JSON object", {}},
      {"\t \r", "", {}},
      // Brackets inside a string are text.
      {R"({"xs":")" + nested + R"("})", "", {"--xs=" + nested}},
      {"{\"scale\":\"25000\"}\r", "", {"--scale=25000"}},
      {" {\"xa\":\"6262000\"}\t", "", {"--xa=6262000"}},
      {"{}", "", {}},
  };
  std::string input;
  std::vector<std::string> expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    const TCase& c = cases[i];
    input += c.line + "\n";
    if (!c.reason.empty()) {
      expected.push_back(LineError(i + 1, c.reason));
    } else if (c.line.find_first_not_of(" \t\r") != std::string::npos) {
      std::vector<std::string> args = c.board;
      args.push_back("--json");
      expected.push_back(RunCli(args).out);
      expected.back().pop_back();
    }
  }
  // The last line without its newline is a line all the same.
  for (const std::string& last : {std::string(R"({"scale":1e999})"), std::string("  ")}) {
    const std::string path = dir_ + "attack.jsonl";
    std::ofstream(path, std::ios::binary) << input << last;
    const TRun r = RunCli({"--batch", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> want = expected;
    if (last != "  ")
      want.push_back(LineError(cases.size() + 1, "number overflow parsing '1e999'"));
    const std::vector<std::string> out = r.Lines();
    ASSERT_EQ(out.size(), want.size()) << r.out;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(out[i], want[i]);
  }
  // Only blank lines: nothing to answer, nothing failed.
  const TRun blank = RunCli({"--batch", WriteLines({"", " ", "\r", "\t"}, "blank")});
  EXPECT_EQ(blank.status, 0);
  EXPECT_EQ(blank.out, "");
}

// The program's largest resident size, in kilobytes, reading `input`.
struct TPeakRun {
  int status;
  std::string out;
  long peak_kb;
};
TPeakRun RunBatchMeasured(const std::string& input, const std::string& output) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::execl(GONIOGRID_CLI, GONIOGRID_CLI, "--batch", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return {-1, "", 0};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::Slurp(output), usage.ru_maxrss};
}

// A line longer than the bound is refused, read to its end without being
// kept; the bound itself is a line like any other.
TEST_F(CliBatchTest, AnOverlongLineIsRefusedInBoundedMemory) {
  constexpr size_t kBound = 1048576;
  const std::string path = dir_ + "long.jsonl";
  {
    std::ofstream f(path, std::ios::binary);
    f << "{}" << std::string(kBound - 2, ' ') << '\n';
    f << "{}" << std::string(kBound - 1, ' ') << '\n';
    f << R"({"xs":")" << std::string(64 << 20, '1') << "\"}\n";
    f << R"({"scale":"25000"})" << '\n';
  }
  const TPeakRun r = RunBatchMeasured(path, dir_ + "long.out");
  EXPECT_EQ(r.status, 1);
  const std::string too_long = "longer than 1048576 bytes";
  EXPECT_EQ(r.out, RunCli({"--json"}).out + LineError(2, too_long) + "\n" + LineError(3, too_long) +
                       "\n" + RunCli({"--json", "--scale", "25000"}).out);
  // Far below the 64 MiB line, read whole, parsed and converted before. A
  // build with AddressSanitizer (the program is built as this test is)
  // keeps freed memory in quarantine and its shadow besides: its peak says
  // nothing of the program's own.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(r.peak_kb, 48 * 1024);
#endif
}

TEST_F(CliBatchTest, FileKeysWriteThatBoardsFiles) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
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
