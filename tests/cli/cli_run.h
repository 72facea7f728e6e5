// goniogrid-cli run as a user runs it: arguments, standard input, stdout,
// stderr, exit status.
#pragma once

#include <string>
#include <vector>

namespace test {

// Whether this build draws PDF and SVG sheets: not without Qt (a cross
// build), where the tests of the sheets are skipped.
#ifdef GONIOGRID_SHEETS_MODULE
inline constexpr bool kDrawsSheets = true;
#else
inline constexpr bool kDrawsSheets = false;
#endif
inline constexpr char kNoSheets[] = "no PDF or SVG sheets without Qt";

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

// Runs `program` (a copy of goniogrid-cli, say) with the arguments, /dev/null
// as its standard input and `environment` ("NAME=value ...", for the shell)
// added to its environment.
TRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                const std::string& environment = "");

// The whole content of a file, or "" when it cannot be read.
std::string Slurp(const std::string& path);

// A new empty folder under the test's temporary folder, ending in "/".
std::string MakeTempDir();

}  // namespace test
