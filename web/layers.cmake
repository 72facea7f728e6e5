# The folders the page's engine is built from, bottom up: Qt-free layers
# only (.ci/layers keeps web/ from including Qt), then web/ itself. A folder
# the page needs later joins this list.
set(GONIOGRID_WEB_LAYERS x87 numbers compute road plot)

# C++ exceptions as WebAssembly's own (not through JavaScript): the build
# road reports every failure by throwing, and the arithmetic of the sweep
# keeps its speed.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Link-time optimisation: the software extended type's operations are
# inlined into the sweep across files (a quarter less time for a dense
# board, a tenth smaller page). The rounding of every step stays as written
# (-ffp-contract=off, no fast math, from the top CMakeLists.txt).
add_compile_options(-flto)
add_link_options(-flto)

# What the emscripten's libc++ lacks of C++20, and quiet about the native
# build's -fno-semantic-interposition, which WebAssembly has no use for.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/bit_cast.h"
  -Wno-unused-command-line-argument)

# The files of a board (the CSV, the DXF with the arcs of plot/, the board
# JSON) and the fix.
list(APPEND GONIOGRID_WEB_LAYERS plot survey formats)
list(REMOVE_DUPLICATES GONIOGRID_WEB_LAYERS)

foreach(layer IN LISTS GONIOGRID_WEB_LAYERS)
  add_subdirectory(${layer})
endforeach()
add_subdirectory(web)
