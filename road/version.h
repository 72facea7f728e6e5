// The version of the programs, as --version prints it.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::road {

// "1.0.0.0": the project's version, set in the top CMakeLists.txt.
std::string_view Version();

// What `program --version` prints: "<program> <version>", then the licence
// line.
std::string VersionText(std::string_view program);

}  // namespace goniogrid::road
