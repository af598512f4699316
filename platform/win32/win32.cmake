# The Windows build, cross-built with mingw-w64 (cmake/mingw-w64.cmake):
# the game and the platform core (cmake/sources.cmake) with Windows' own
# decoder, linked with the Win32 device into zelmaris.exe and with the
# headless device into zelmaris-replay.exe. Both are linked statically, so
# that they need no DLL but Windows' own.
#
# The default font's glyphs come from a host build's mkfont, so that the
# game draws text exactly as the desktop does: ZELMARIS_GLYPHS names them.

zelmaris_host_glyphs(windows)

enable_language(RC)
# Windows 8 and later: XAudio2 2.8 and the waitable timers are there.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE
                        _WIN32_WINNT=0x0602)
# No link time in the programs' headers: the same commit links into the
# same bytes.
add_link_options(-static -s -Wl,--no-insert-timestamp)
# -O2, not -O3: at -O3 mingw-w64's g++ 12 warns about string concatenation
# in libstdc++ (-Wrestrict, a false alarm), which -Werror makes an error.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Windows Imaging Component decodes the pictures; the WAV check is the
# browser's, before XAudio2 sees the samples.
add_library(zelmaris_decode_win32 OBJECT
            platform/decode/wic_decode.cpp platform/decode/wav_check.cpp)
target_include_directories(zelmaris_decode_win32 PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zelmaris_decode_win32 PUBLIC windowscodecs ole32)
zelmaris_core(GLYPHS ${ZELMARIS_GLYPHS} DECODER zelmaris_decode_win32)
zelmaris_game()

# The devices are object libraries: the core calls into them, so all of a
# device's objects go into the program whatever the link order.
# The program's main (win32/main.cpp), which reads its command line, is
# the program's alone.
file(GLOB WIN32_DEVICE_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
list(REMOVE_ITEM WIN32_DEVICE_SOURCES
     ${CMAKE_SOURCE_DIR}/platform/win32/main.cpp)
add_library(zelmaris_device_win32 OBJECT ${WIN32_DEVICE_SOURCES})
target_link_libraries(zelmaris_device_win32 PUBLIC zelmaris_platform
                      xaudio2_8 dwmapi winmm ole32 uuid)

zelmaris_headless_device()

# A window program (no console of its own), per-monitor DPI aware and on
# the UTF-8 code page through its manifest. The resource compiler's
# dependencies are not scanned, so a changed manifest must rebuild the
# resource by name.
add_executable(zelmaris WIN32 platform/win32/main.cpp
               platform/win32/zelmaris.rc)
set_source_files_properties(platform/win32/zelmaris.rc PROPERTIES
  OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/zelmaris.manifest)
target_link_libraries(zelmaris PRIVATE zelmaris_game zelmaris_device_win32
                      shell32)
zelmaris_assets_beside()

add_subdirectory(tools/replay)

# Both programs carry the game's icon (cmake/icons.cmake) and a version
# resource with their names (version.rc.in). The resource compiler's
# dependencies are not scanned: the icon is named as each one's.
include(cmake/icons.cmake)
zelmaris_windows_icon(ZELMARIS_ICO)
add_custom_target(zelmaris_ico DEPENDS ${ZELMARIS_ICO})
function(zelmaris_resources target name description)
  set(ZELMARIS_RC_NAME ${name})
  set(ZELMARIS_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/generated/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/platform/win32/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
                              OBJECT_DEPENDS ${ZELMARIS_ICO})
  add_dependencies(${target} zelmaris_ico)
endfunction()
zelmaris_resources(zelmaris zelmaris "Zelmaris, an arcade shooter")
zelmaris_resources(zelmaris-replay zelmaris-replay
                   "Zelmaris replay: the game without a window, from a script")

include(platform/win32/package.cmake)

# What showing a picture costs, through GDI and through Direct3D 11: the
# measure behind the device's choice of GDI (make windows-bench).
add_executable(zelmaris-present-bench EXCLUDE_FROM_ALL
               bench/present_bench.cpp)
target_link_libraries(zelmaris-present-bench PRIVATE d3d11 dxgi)

# The minimal Win32 program that the CPU measure sets the game against
# (bench/wine_cpu.sh, make windows-bench).
add_executable(zelmaris-win32-reference WIN32 EXCLUDE_FROM_ALL
               bench/win32_reference.cpp)
target_link_libraries(zelmaris-win32-reference PRIVATE gdi32)
