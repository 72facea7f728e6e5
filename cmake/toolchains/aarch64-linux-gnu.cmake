# ARM64 Linux with Debian's cross compiler (g++-aarch64-linux-gnu); the
# programs run here under qemu-user-static with the cross libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/aarch64-linux-gnu)

# The target's further libraries: Debian's arm64 packages unpacked into the
# folder GONIOGRID_AARCH64_ROOT (.ci/cross does that), searched as a second
# root. pkg-config reads only the target's .pc files, never the host's.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GONIOGRID_AARCH64_ROOT)
if(GONIOGRID_AARCH64_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${GONIOGRID_AARCH64_ROOT})
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${GONIOGRID_AARCH64_ROOT})
  set(ENV{PKG_CONFIG_LIBDIR}
    ${GONIOGRID_AARCH64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${GONIOGRID_AARCH64_ROOT}/usr/share/pkgconfig)
else()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/aarch64-linux-gnu/lib/pkgconfig)
endif()
