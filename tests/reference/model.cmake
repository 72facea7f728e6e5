# The exact model of the extended type and the number conversions, shared by
# the reference tests and the fuzz targets.
if(NOT TARGET goniogrid_reference_model)
  add_library(goniogrid_reference_model STATIC
    ${CMAKE_CURRENT_LIST_DIR}/big_int.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extended_model.cpp
  )
  target_include_directories(goniogrid_reference_model PUBLIC ${CMAKE_CURRENT_LIST_DIR})
endif()
