#include "road/version.h"

namespace goniogrid::road {

std::string_view Version() {
  return GONIOGRID_VERSION;
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + std::string(Version()) +
         "\nCopyright (c) The goniogrid authors. Released under the MIT License.\n";
}

}  // namespace goniogrid::road
