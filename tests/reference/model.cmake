# The exact model of the extended type and the number conversions, shared by
# the reference tests and the fuzz targets. Its arithmetic is GNU MPFR's, its
# integers GMP's.
if(NOT TARGET goniogrid_reference_model)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GONIOGRID_MP REQUIRED IMPORTED_TARGET gmpxx mpfr)
  add_library(goniogrid_reference_model STATIC
    ${CMAKE_CURRENT_LIST_DIR}/extended_model.cpp
  )
  target_include_directories(goniogrid_reference_model PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(goniogrid_reference_model PUBLIC PkgConfig::GONIOGRID_MP)
endif()
