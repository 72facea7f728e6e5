// The window's own options, answered before Qt starts.
#pragma once

#include <optional>

namespace goniogrid {

// Prints the help for --help or -h, the version for --version or -V (up to
// a "--"), and returns the exit status, 0; returns nothing when neither was
// given. Every other argument is left to Qt.
std::optional<int> AnswerOwnOptions(int argc, char** argv);

}  // namespace goniogrid
