# nlohmann-json for the Windows cross build: the host's headers alone
# (/usr/include/nlohmann), without the rest of /usr/include, whose C library
# is Linux's.
set(_goniogrid_json_include ${CMAKE_BINARY_DIR}/mingw-nlohmann_json/include)
if(NOT EXISTS ${_goniogrid_json_include}/nlohmann)
  file(MAKE_DIRECTORY ${_goniogrid_json_include})
  file(CREATE_LINK /usr/include/nlohmann ${_goniogrid_json_include}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_goniogrid_json_include})
endif()
