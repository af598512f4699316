# The replay tool alone, for the trace tests on other CPUs (make cpus):
# cross-built with cmake/linux-cross.cmake and run under qemu-user. No
# SDL: the project's own BMP decoder and the browser's WAV check, and a
# static link, so that the emulator needs no library of the target's.
zelmaris_host_glyphs(cpus)
add_link_options(-static)
# -O2, as for Windows: at -O3 g++ 12 warns falsely of overlapping copies
# in libstdc++'s string concatenation (-Wrestrict).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_library(zelmaris_decode_own OBJECT
            platform/decode/bmp_decode.cpp platform/decode/own_decode.cpp
            platform/decode/wav_check.cpp)
target_include_directories(zelmaris_decode_own PUBLIC ${CMAKE_SOURCE_DIR})
zelmaris_core(GLYPHS ${ZELMARIS_GLYPHS} DECODER zelmaris_decode_own)
zelmaris_game()
zelmaris_headless_device()
add_subdirectory(tools/replay)
