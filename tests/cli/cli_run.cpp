/*
 * Runs goniogrid-cli, or another program, through the shell and captures the result as a TRun. The
 * one shared Run quotes each argument, reads standard input from a file, and sends stdout and
 * stderr to files in the test's temporary folder. It then reads those files back with the exit
 * status and removes them. RunCli, RunCliWithInput and RunProgram differ only in the input, the
 * stdout target, the program and the environment they pass to Run.
 */
#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace test {
namespace {

// Each embedded single quote becomes '\'' (close, escaped quote, reopen), so a'b turns into
// 'a'\''b'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::vector<std::string> TRun::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  // getline drops each newline, so "a\nb\n" gives two lines and adds no empty third.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

namespace {

TRun Run(const std::vector<std::string>& args, const std::string& input_file,
         const std::string& stdout_to, const std::string& program = GONIOGRID_CLI,
         const std::string& environment = "") {
  const std::string dir = ::testing::TempDir();
  // Named by process id, these files are reused by every call and removed before it returns.
  const std::string out = dir + "cli_out_" + std::to_string(getpid());
  const std::string err = dir + "cli_err_" + std::to_string(getpid());
  std::string cmd = environment.empty() ? "" : environment + " ";
#ifdef GONIOGRID_TEST_EMULATOR
  // The program of another processor runs through its emulator.
  cmd += GONIOGRID_TEST_EMULATOR " ";
#endif
  cmd += Quote(program);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " <" + Quote(input_file);
  cmd += " >" + Quote(stdout_to.empty() ? out : stdout_to) + " 2>" + Quote(err);
  const int rc = std::system(cmd.c_str());
  // A run ended by a signal gets status -1. When stdout went elsewhere, the unwritten out file
  // reads as "".
  TRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

}  // namespace

TRun RunCli(const std::vector<std::string>& args, const std::string& stdout_to) {
  return Run(args, "/dev/null", stdout_to);
}

TRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input_file) {
  return Run(args, input_file, "");
}

TRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                const std::string& environment) {
  return Run(args, "/dev/null", "", program, environment);
}

std::string MakeTempDir() {
  std::string tmpl = ::testing::TempDir() + "cli_files_XXXXXX";
  // mkdtemp fills in the XXXXXX in place; "" tells the caller it failed.
  if (!::mkdtemp(tmpl.data())) return "";
  return tmpl + "/";
}

}  // namespace test
