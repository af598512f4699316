# The browser build, configured with emcmake: the game, the platform core
# and the web device linked into one page, index.html with its script, its
# wasm and the assets packed at their relative paths bmp/ and wav/. SDL
# stays out: the browser decodes the pictures and plays the sounds.
#
# The default font's glyphs come from a host build's mkfont, so that the
# page draws text exactly as the desktop does: ZELMARIS_GLYPHS names them.

set(ZELMARIS_GLYPHS "" CACHE FILEPATH
    "The glyphs.cpp that a host build's mkfont generated")
if(NOT EXISTS "${ZELMARIS_GLYPHS}")
  message(FATAL_ERROR "ZELMARIS_GLYPHS must name the glyphs.cpp of a host "
                      "build (make web passes build/generated/glyphs.cpp)")
endif()

set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS
     platform/core/*.cpp platform/decode/*.cpp platform/web/*.cpp
     shell/*.cpp player/*.cpp aliens/*.cpp)
list(REMOVE_ITEM WEB_SOURCES
     ${CMAKE_SOURCE_DIR}/platform/decode/sdl_decode.cpp)
file(GLOB WEB_ASSETS CONFIGURE_DEPENDS bmp/* wav/*)

add_executable(zelmaris_web ${WEB_SOURCES} ${ZELMARIS_GLYPHS})
target_include_directories(zelmaris_web PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(zelmaris_web PROPERTIES
  OUTPUT_NAME index SUFFIX .html
  LINK_DEPENDS "${WEB_DIR}/shell.html;${WEB_DIR}/page.js;${WEB_ASSETS}")
target_compile_options(zelmaris_web PRIVATE -O2)

# ASYNCIFY lets Flip, WaitTimer and Delay block as they do on the desktop:
# the program is suspended while the browser runs. Emscripten's HTML
# minifier is left out, since the Debian package cannot run it.
target_link_options(zelmaris_web PRIVATE
  -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sMINIFY_HTML=0
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--pre-js ${WEB_DIR}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/bmp@bmp"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/wav@wav")

# The optimiser that emcc runs at link time finds its parser only here.
set_target_properties(zelmaris_web PROPERTIES CXX_LINKER_LAUNCHER
  "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
