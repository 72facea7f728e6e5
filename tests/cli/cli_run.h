// goniogrid-cli run as a user runs it: arguments, standard input, stdout,
// stderr, exit status.
#pragma once

#include <string>
#include <vector>

namespace test {

struct TRun {
  int status;
  std::string out, err;
  // stdout split at its newlines.
  std::vector<std::string> Lines() const;
};

// Runs goniogrid-cli with the arguments and /dev/null as its standard input;
// its standard output goes to `stdout_to` when given (and `out` stays empty).
TRun RunCli(const std::vector<std::string>& args, const std::string& stdout_to = "");

// Runs goniogrid-cli with the arguments, its standard input read from
// `input_file`.
TRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input_file);

// The whole content of a file, or "" when it cannot be read.
std::string Slurp(const std::string& path);

// A new empty folder under the test's temporary folder, ending in "/".
std::string MakeTempDir();

}  // namespace test
