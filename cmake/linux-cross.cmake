# Cross-building for Linux on another CPU with Debian's cross compiler
# (g++-<triplet>): cmake -S . -B build-arm64
# -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake
# -DZELMARIS_TARGET=aarch64-linux-gnu; -DZELMARIS_CLANG=ON builds with
# clang++ for that target instead, with the same cross libraries.
# Libraries and headers come from the target's multiarch folders (Debian's
# <package>:<arch>), found by pkg-config in the target's .pc files.
if(NOT ZELMARIS_TARGET)
  message(FATAL_ERROR "ZELMARIS_TARGET must name the target's triplet, "
                      "such as aarch64-linux-gnu")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELMARIS_TARGET
     ZELMARIS_CLANG)
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${ZELMARIS_TARGET}")
if(ZELMARIS_CLANG)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_CXX_COMPILER_TARGET ${ZELMARIS_TARGET})
else()
  set(CMAKE_CXX_COMPILER ${ZELMARIS_TARGET}-g++)
endif()
set(CMAKE_LIBRARY_ARCHITECTURE ${ZELMARIS_TARGET})
set(ENV{PKG_CONFIG_LIBDIR}
    /usr/lib/${ZELMARIS_TARGET}/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH /usr/${ZELMARIS_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
