// Where goniogrid-cli's file options write: the standard streams named as
// files, two options naming one file, names the system cannot take, and a
// target the rename may not replace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::Slurp;
using test::TRun;

const std::string kHint = "Try 'goniogrid-cli --help' for more information.\n";

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class CliTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeTempDir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the bash command with `cli` standing for the program (after
  // `prefix`); its stdout and stderr as the command leaves them, the status
  // of a pipeline the last that failed.
  TRun Shell(const std::string& command, const std::string& prefix = "") {
    const std::string out = dir_ + ".out", err = dir_ + ".err";
    const std::string cli = prefix + Quote(GONIOGRID_CLI);
    const std::string script = "cli() { " + cli + " \"$@\"; }; " + command;
    const int rc = std::system(("bash -o pipefail -c " + Quote(script) + " <" + Quote("/dev/null") +
                                " >" + Quote(out) + " 2>" + Quote(err))
                                   .c_str());
    TRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

// Outside --json and --batch a path naming the standard output or error is
// written to it as a stream, as "-" is: appended where the stream appends,
// through a pipe, never renamed over.
TEST_F(CliTargetsTest, StandardStreamNamedAsAFileIsWrittenAsAStream) {
  const std::string csv = RunCli({"--csv", "-"}).out;
  const std::string dxf = RunCli({"--dxf", "-"}).out;
  ASSERT_NE(csv, "");
  ASSERT_NE(dxf, "");
  const std::string log = dir_ + "log.csv";
  for (const std::string& target : {std::string("/dev/stdout"), std::string("/proc/self/fd/1"),
                                    std::string("/dev/fd/1"), log}) {
    std::ofstream(log) << "earlier\n";
    const TRun r = Shell("cli --csv " + Quote(target) + " >>" + Quote(log));
    EXPECT_EQ(r.status, 0) << target;
    EXPECT_EQ(r.err, "") << target;
    // (Not EXPECT_EQ: the table is long.)
    EXPECT_TRUE(Slurp(log) == "earlier\n" + csv) << target << ": " << Slurp(log).substr(0, 80);
    EXPECT_EQ(Entries(), std::vector<std::string>{"log.csv"}) << target;
  }
  const TRun piped = Shell("cli --csv /dev/stdout | cat");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
  EXPECT_TRUE(piped.out == csv);
  // The standard error takes one output of its own.
  const TRun both = Shell("cli --csv /dev/stdout --dxf /dev/stderr");
  EXPECT_EQ(both.status, 0);
  EXPECT_TRUE(both.out == csv);
  EXPECT_TRUE(both.err == dxf) << both.err.substr(0, 200);
  const TRun error_piped = Shell("cli --dxf /proc/self/fd/2 2>&1 >/dev/null | cat");
  EXPECT_EQ(error_piped.status, 0);
  EXPECT_TRUE(error_piped.out == dxf);
}

// What cannot go to a standard stream is refused before anything is written:
// the standard input is never written; the standard output and error take
// one output each, not the PDF, and none beside JSON.
TEST_F(CliTargetsTest, StandardStreamsThatCannotBeWrittenAreRefused) {
  const std::string input = dir_ + "input.txt";
  struct Case {
    std::string command;
    std::string what;  // the first line, after "goniogrid-cli: "
  };
  const Case cases[] = {
      {"cli --csv /dev/stdin <" + Quote(input),
       "--csv cannot write to /dev/stdin, the standard input"},
      {"cli --dxf /proc/self/fd/0 <" + Quote(input),
       "--dxf cannot write to /proc/self/fd/0, the standard input"},
      {"cli --csv " + Quote(input) + " <" + Quote(input),
       "--csv cannot write to " + input + ", the standard input"},
      {"cli --pdf /dev/stdout | cat", "--pdf cannot write to /dev/stdout, the standard output"},
      {"cli --pdf /dev/stderr 2>&1 >/dev/null | cat",
       "--pdf cannot write to /dev/stderr, the standard error"},
      {"cli --csv /dev/stdout --dxf - | cat", "--csv and --dxf both write to the standard output"},
      {"cli --csv /dev/stderr --dxf /proc/self/fd/2 2>&1 >/dev/null | cat",
       "--csv and --dxf both write to the standard error"},
      {"cli --json --csv /dev/stdout | cat",
       "--csv cannot write to /dev/stdout, the standard output, which carries the JSON"},
      {"cli --json --csv /dev/stderr 2>&1 >/dev/null | cat",
       "--csv cannot write to /dev/stderr, the standard error, while the standard output carries "
       "the JSON"},
  };
  for (const Case& c : cases) {
    std::ofstream(input) << "the input\n";
    const TRun r = Shell(c.command);
    EXPECT_EQ(r.status, 2) << c.command;
    EXPECT_EQ(r.out + r.err, "goniogrid-cli: " + c.what + "\n" + kHint) << c.command;
    EXPECT_EQ(Slurp(input), "the input\n") << c.command;
    EXPECT_EQ(Entries(), std::vector<std::string>{"input.txt"}) << c.command;
  }
}

// A batch never writes its own input or answers: a file key naming a
// standard stream is an error of that line, and the batch goes on.
TEST_F(CliTargetsTest, BatchLineNamingAStandardStreamIsRefused) {
  const std::string input = dir_ + "boards.jsonl";
  const std::string lines =
      "{\"scale\":\"25000\"}\n"
      "{\"csv\":\"/dev/stdout\"}\n"
      "{\"csv\":\"/proc/self/fd/0\"}\n"
      "{\"dxf\":\"/proc/self/fd/1\"}\n"
      "{\"kml\":\"/dev/stderr\",\"crs\":\"EPSG:28404\"}\n"
      "{\"csv\":\"" +
      input +
      "\"}\n"
      "{}\n";
  std::ofstream(input) << lines;
  const std::string answers = dir_ + "answers.jsonl";
  std::ofstream(answers) << "";
  const TRun r = Shell("cli --batch <" + Quote(input) + " >>" + Quote(answers));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Slurp(input), lines);
  const auto error = [](int line, const std::string& reason) {
    return nlohmann::ordered_json{{"format", 1}, {"error", "line " + std::to_string(line) + ": " + reason}}
               .dump() +
           "\n";
  };
  const auto expected = [&](const std::string& input_reason) {
    return RunCli({"--json", "--scale", "25000"}).out +
           error(2,
                 "\"csv\" cannot write to /dev/stdout, the standard output, which carries "
                 "the JSON") +
           error(3, "\"csv\" cannot write to /proc/self/fd/0, the standard input") +
           error(4,
                 "\"dxf\" cannot write to /proc/self/fd/1, the standard output, which "
                 "carries the JSON") +
           error(5,
                 "\"kml\" cannot write to /dev/stderr, the standard error, while the "
                 "standard output carries the JSON") +
           error(6, "\"csv\" cannot write to " + input + ", " + input_reason) +
           RunCli({"--json"}).out;
  };
  EXPECT_EQ(Slurp(answers), expected("the standard input"));
  // Nor the file of boards given by name.
  const TRun named = Shell("cli --batch " + Quote(input));
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(named.out, expected("a file the program reads"));
  EXPECT_EQ(Slurp(input), lines);
}

// Two options that name one file, however spelt, are refused before
// anything is written; so is a name with a NUL byte, which the system would
// cut short.
TEST_F(CliTargetsTest, TwoOptionsWritingOneFileAreRefused) {
  std::filesystem::create_directory(dir_ + "sub");
  std::ofstream(dir_ + "same.txt") << "old";
  std::filesystem::create_symlink("same.txt", dir_ + "link.txt");
  std::filesystem::create_directory_symlink(dir_ + "sub", dir_ + "sublink");
  const std::string same = dir_ + "same.txt";
  const struct {
    std::string csv, dxf;
  } cases[] = {
      {same, same},
      {same, dir_ + "./same.txt"},
      {same, dir_ + "sub/../same.txt"},
      {same, dir_ + "link.txt"},
      {dir_ + "sub/new.txt", dir_ + "sublink/new.txt"},
      {dir_ + "new.txt", dir_ + "sub/../new.txt"},
  };
  const std::vector<std::string> before = Entries();
  for (const auto& c : cases) {
    const TRun r = RunCli({"--csv", c.csv, "--dxf", c.dxf});
    const std::string also = c.csv == c.dxf ? "" : " (given also as " + c.dxf + ")";
    EXPECT_EQ(r.status, 2) << c.dxf;
    EXPECT_EQ(r.err, "goniogrid-cli: --csv and --dxf both write " + c.csv + also + "\n" + kHint)
        << c.dxf;
    EXPECT_EQ(Slurp(same), "old");
    EXPECT_EQ(Entries(), before) << c.dxf;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ + "sub")) << c.dxf;
  }
  // Relative to the current folder, in a batch line.
  const std::string up =
      "../" + std::filesystem::path(dir_).parent_path().filename().string() + "/same.txt";
  std::ofstream(dir_ + "b.jsonl") << "{\"csv\":\"same.txt\",\"dxf\":\"" + up + "\"}\n"
                                  << "{\"csv\":\"nul.csv\\u0000.txt\"}\n";
  const TRun r = Shell("cd " + Quote(dir_) + " && cli --batch b.jsonl");
  EXPECT_EQ(r.status, 1);
  const auto error = [](const std::string& text) {
    return nlohmann::ordered_json{{"format", 1}, {"error", text}}.dump() + "\n";
  };
  EXPECT_EQ(r.out,
            error("line 1: \"csv\" and \"dxf\" both write same.txt (given also as " + up + ")") +
                error("line 2: the value of \"csv\" contains a NUL character"));
  EXPECT_EQ(Slurp(same), "old");
  std::vector<std::string> after = before;
  after.push_back("b.jsonl");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(Entries(), after);
}

// In a folder with the sticky bit (/tmp) a user may not replace another
// user's file, even one open to all: that is found before any output goes
// out, so nothing is written, neither the other files nor the standard
// output.
TEST_F(CliTargetsTest, FileTheUserMayNotReplaceStopsEveryOutput) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to make";
  if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
  const std::string shared = dir_ + "shared/";
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  std::ofstream(shared + "b.dxf") << "root's";
  ASSERT_EQ(::chmod((shared + "b.dxf").c_str(), 0666), 0);
  const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  const std::string refused =
      "goniogrid-cli: Не удалось сохранить файл «" + shared + "b.dxf»: нет прав на запись.\n";
  for (const std::string& first : {"--csv " + Quote(shared + "a.csv"), std::string("--csv -")}) {
    const TRun r = Shell("cli " + first + " --dxf " + Quote(shared + "b.dxf"), nobody);
    EXPECT_EQ(r.status, 1) << first;
    EXPECT_EQ(r.out, "") << first;
    EXPECT_EQ(r.err, refused) << first;
    EXPECT_EQ(Slurp(shared + "b.dxf"), "root's");
    EXPECT_FALSE(std::filesystem::exists(shared + "a.csv")) << first;
  }
  // The user's own file there is replaced.
  const TRun own =
      Shell("cli --csv " + Quote(shared + "a.csv") + " --dxf " + Quote(shared + "own.dxf") +
                " && cli --dxf " + Quote(shared + "own.dxf"),
            nobody);
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(Slurp(shared + "own.dxf"), RunCli({"--dxf", "-"}).out);
}

}  // namespace
