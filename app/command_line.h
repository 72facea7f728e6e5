// The window's own options, answered before Qt starts.
#pragma once

#include <optional>
#include <string>

namespace goniogrid {

// Prints the help for --help or -h, the version for --version or -V (up to
// a "--"), and returns the exit status, 0; returns nothing when neither was
// given. Every other argument is left to Qt.
std::optional<int> AnswerOwnOptions(int argc, char** argv);

// After Qt has taken its own options out of argv: the one board file to open
// (a first "--" is skipped), into `board`. Any other argument (an option,
// a second file) is refused on standard error, as goniogrid-cli refuses what
// it does not know, and the exit status 2 returned; nothing when all is well.
// An argument that starts with "-" is never a file ("./-b.goniogrid" is).
std::optional<int> TakeArguments(int argc, char** argv, std::optional<std::string>& board);

}  // namespace goniogrid
