// goniogrid-cli fix: the position from two angles between three marks.
#pragma once

#include <string>

namespace goniogrid::cli {

// Runs "goniogrid-cli fix"; argv[0] is "fix". Returns the exit status: 0 with
// the report on stdout, 1 for bad input, a refused fix or output that could
// not be written (the message on stderr), 2 for a bad command line.
int RunFix(int argc, char** argv);

// The text of "goniogrid-cli fix --help".
std::string FixUsageText();

// The --help lines of the fix's own options (--alpha, --beta, --sigma,
// --json), for goniogrid-cli --help as well.
std::string FixOptionLines();

}  // namespace goniogrid::cli
