# The version of the host's nlohmann-json (nlohmann-json3-dev).
file(STRINGS /usr/include/nlohmann/detail/abi_macros.hpp _major
  REGEX "^#define NLOHMANN_JSON_VERSION_MAJOR [0-9]+")
string(REGEX REPLACE "^#define NLOHMANN_JSON_VERSION_MAJOR ([0-9]+).*" "\\1" PACKAGE_VERSION "${_major}")
if(PACKAGE_VERSION VERSION_LESS PACKAGE_FIND_VERSION_MAJOR)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
