// goniogrid-cli fix: the position from two angles between three marks.
#pragma once

#include <string>
#include <vector>

namespace goniogrid::cli {

// Runs "goniogrid-cli fix" with the arguments after "fix"; returns the exit
// status: 0 with the report on stdout, 1 for bad input or a refused fix
// (the message on stderr), 2 for a bad option.
int RunFix(const std::vector<std::string>& args);

}  // namespace goniogrid::cli
