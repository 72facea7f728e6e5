// The window's own options, answered before Qt starts.
#pragma once

#include <optional>

namespace goniogrid {

// Prints the help for --help or -h, the version for --version or -V (up to
// a "--"), and returns the exit status, 0; returns nothing when neither was
// given. Every other argument is left to Qt.
std::optional<int> AnswerOwnOptions(int argc, char** argv);

// After Qt has taken its own options out of argv: any argument left (but a
// first "--") is refused on standard error, as goniogrid-cli refuses what it
// does not know, and the exit status 2 returned; nothing when none is left.
std::optional<int> RefuseOtherArguments(int argc, char** argv);

}  // namespace goniogrid
