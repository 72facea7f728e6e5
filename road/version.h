// The version of the programs, as --version prints it.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::road {

// "1.1.0": the release's version, set in the top CMakeLists.txt.
std::string_view Version();

// What `program --version` prints: "<program> <version>", the licence
// line, then the arithmetic the numbers are computed in ("Arithmetic: x87
// extended").
std::string VersionText(std::string_view program);

}  // namespace goniogrid::road
