# WebAssembly with Debian's emscripten (3.1.x): its own platform file, and
# em++ run with the JavaScript modules of Debian's node packages in reach
# (its JS optimiser needs acorn, which the machine's own node does not look
# for in /usr/share/nodejs).
#   cmake -S . -B build-web -G Ninja -DGONIOGRID_WEB=ON \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake
set(GONIOGRID_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "The emscripten installation")
set(ENV{NODE_PATH} /usr/share/nodejs)
include(${GONIOGRID_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Configure runs em++ with ENV above; the build, later, through these.
find_program(GONIOGRID_EM_CCACHE ccache)
if(GONIOGRID_EM_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    CCACHE_COMPILERTYPE=clang ${GONIOGRID_EM_CCACHE})
else()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
