# The sources every build shares, the desktop's, the browser's and the
# Windows one: the game and the platform's device-free core, each a folder
# glob, so a new file or game folder is one edit here at most. Each build
# then picks its decoder (platform/decode/) and its device.

file(GLOB ZELMARIS_GAME_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/player/*.cpp
     ${CMAKE_SOURCE_DIR}/aliens/*.cpp)
set(ZELMARIS_MAIN ${CMAKE_SOURCE_DIR}/shell/zelmaris.cpp)
list(REMOVE_ITEM ZELMARIS_GAME_SOURCES ${ZELMARIS_MAIN})
file(GLOB ZELMARIS_CORE_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/platform/core/*.cpp)

# zelmaris_host_glyphs(<make target>): for builds whose mkfont cannot run
# (the browser's, the cross-built ones), the glyphs.cpp of a host build,
# named by ZELMARIS_GLYPHS, so that they draw text as the desktop does.
function(zelmaris_host_glyphs target)
  set(ZELMARIS_GLYPHS "" CACHE FILEPATH
      "The glyphs.cpp that a host build's mkfont generated")
  if(NOT EXISTS "${ZELMARIS_GLYPHS}")
    message(FATAL_ERROR "ZELMARIS_GLYPHS must name the glyphs.cpp of a host "
                        "build (make ${target} passes "
                        "build/generated/glyphs.cpp)")
  endif()
endfunction()

# zelmaris_core(GLYPHS <glyphs.cpp> DECODER <library>): zelmaris_platform,
# the core with the default font's glyphs and the build's decoder, an
# object library whose files go into the core's archive.
function(zelmaris_core)
  cmake_parse_arguments(ARG "" "GLYPHS;DECODER" "" ${ARGN})
  add_library(zelmaris_platform STATIC ${ZELMARIS_CORE_SOURCES} ${ARG_GLYPHS})
  target_include_directories(zelmaris_platform PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zelmaris_platform PUBLIC ${ARG_DECODER})
  # `--version` tells the project's version (command_line.cpp).
  target_compile_definitions(zelmaris_platform PRIVATE
                             ZELMARIS_VERSION="${PROJECT_VERSION}")
endfunction()

# zelmaris_game(): the game, plain procedures over the global state,
# written against zelmaris_platform only. A program is ZELMARIS_MAIN
# (or a device's own main, as the desktop's) linked with zelmaris_game
# and a device.
function(zelmaris_game)
  add_library(zelmaris_game STATIC ${ZELMARIS_GAME_SOURCES})
  target_include_directories(zelmaris_game PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zelmaris_game PUBLIC zelmaris_platform)
endfunction()

# zelmaris_device_headless: the headless device (virtual clock, scripts,
# traces), plain C++, built by the desktop and the Windows builds alike.
function(zelmaris_headless_device)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/platform/headless/*.cpp)
  add_library(zelmaris_device_headless OBJECT ${sources})
  target_link_libraries(zelmaris_device_headless PUBLIC zelmaris_platform)
endfunction()

# zelmaris_assets_beside(): links to the source tree's bmp/ and wav/ in
# the current build folder, so that the programs built there find the
# assets beside themselves when started from any folder.
function(zelmaris_assets_beside)
  foreach(folder bmp wav)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}
         ${CMAKE_CURRENT_BINARY_DIR}/${folder} SYMBOLIC)
  endforeach()
endfunction()
