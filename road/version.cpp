#include "road/version.h"

#include "compute/extended.h"

namespace goniogrid::road {

std::string_view Version() {
  return GONIOGRID_VERSION;
}

std::string VersionText(std::string_view program) {
  // The licence line right after the first, where help2man finds it.
  return std::string(program) + " " + std::string(Version()) +
         "\nCopyright (c) The goniogrid authors. Released under the MIT License.\nArithmetic: " +
         ext::kArithmetic + "\n";
}

}  // namespace goniogrid::road
