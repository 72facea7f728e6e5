// goniogrid-cli run as a user runs it: arguments, stdout, stderr, exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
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

}  // namespace
