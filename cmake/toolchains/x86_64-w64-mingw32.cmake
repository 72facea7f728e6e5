# 64-bit Windows with Debian's MinGW-w64 cross compiler (the POSIX-threads
# flavour, g++-mingw-w64-x86-64-posix), whose long double is the x87's
# 80-bit type as on Linux. The programs are linked statically (no MinGW DLL
# beside them) and run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's wine starts 64-bit programs with its wine64.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The C and C++ runtimes and winpthread inside every program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# nlohmann-json is headers alone: the host's headers serve
# (mingw-nlohmann_json/ makes them a package of their own).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-nlohmann_json CACHE PATH "nlohmann-json's CMake package")
