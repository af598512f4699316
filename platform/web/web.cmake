# The browser build, configured with emcmake: the game and the platform
# core (cmake/sources.cmake), the browser's decoder and the web device
# linked into one page, index.html with its script, its wasm and the
# assets packed at their relative paths bmp/ and wav/. SDL stays out: the
# browser decodes the pictures and plays the sounds. dist/ then holds what
# a static web host needs (dist.cmake).
#
# The default font's glyphs come from a host build's mkfont, so that the
# page draws text exactly as the desktop does: ZELMARIS_GLYPHS names them.

zelmaris_host_glyphs(web)

add_compile_options(-O2)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)

# The project's own decoder reads the pictures in the program, the
# browser's those it cannot; the WAV check stands before WebAudio.
add_library(zelmaris_decode_web OBJECT
            platform/decode/web_decode.cpp platform/decode/bmp_decode.cpp
            platform/decode/wav_check.cpp)
target_include_directories(zelmaris_decode_web PUBLIC ${CMAKE_SOURCE_DIR})
zelmaris_core(GLYPHS ${ZELMARIS_GLYPHS} DECODER zelmaris_decode_web)
zelmaris_game()

# The device is an object library: the core calls into it, so all of its
# objects go into the page whatever the link order.
file(GLOB WEB_DEVICE_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
add_library(zelmaris_device_web OBJECT ${WEB_DEVICE_SOURCES})
target_link_libraries(zelmaris_device_web PUBLIC zelmaris_platform)

file(GLOB WEB_ASSETS CONFIGURE_DEPENDS bmp/* wav/*)
# Each asset packed alone, in the order of its name (GLOB sorts): given a
# folder, the packer takes its files in the file system's order, which
# differs from one machine to another, and so would index.data.
set(WEB_PRELOAD)
foreach(asset IN LISTS WEB_ASSETS)
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${asset})
  list(APPEND WEB_PRELOAD "SHELL:--preload-file ${asset}@${name}")
endforeach()
add_executable(zelmaris_web ${ZELMARIS_MAIN})
target_link_libraries(zelmaris_web PRIVATE zelmaris_game zelmaris_device_web)
set_target_properties(zelmaris_web PROPERTIES
  OUTPUT_NAME index SUFFIX .html
  LINK_DEPENDS "${WEB_DIR}/shell.html;${WEB_DIR}/controls.js;${WEB_DIR}/page.js;${WEB_DIR}/start.js;${WEB_ASSETS}")

# ASYNCIFY lets Flip, WaitTimer and Delay block as they do on the desktop:
# the program is suspended while the browser runs. MODULARIZE makes the
# program a function, createZelmaris, that the page (page.js, ahead of
# it) calls for every run, "Play again" included. Emscripten's HTML
# minifier is left out, since the Debian package cannot run it.
target_link_options(zelmaris_web PRIVATE
  -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sMINIFY_HTML=0
  -sMODULARIZE=1 -sEXPORT_NAME=createZelmaris
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--extern-pre-js ${WEB_DIR}/controls.js"
  "SHELL:--extern-pre-js ${WEB_DIR}/page.js"
  "SHELL:--extern-post-js ${WEB_DIR}/start.js"
  ${WEB_PRELOAD})

# The optimiser that emcc runs at link time finds its parser only here.
set_target_properties(zelmaris_web PROPERTIES CXX_LINKER_LAUNCHER
  "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# dist/: every file a static host serves, made again after each link.
find_program(ZELMARIS_CONVERT convert REQUIRED)
find_program(ZELMARIS_GZIP gzip REQUIRED)
find_program(ZELMARIS_BROTLI brotli)
if(NOT ZELMARIS_BROTLI)
  set(ZELMARIS_BROTLI "")
endif()
set(WEB_DIST ${CMAKE_BINARY_DIR}/dist)
add_custom_command(
  OUTPUT ${WEB_DIST}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DBUILD_DIR=${CMAKE_BINARY_DIR} -DDIST_DIR=${WEB_DIST}
          -DCONVERT=${ZELMARIS_CONVERT} -DGZIP=${ZELMARIS_GZIP}
          -DBROTLI=${ZELMARIS_BROTLI} -P ${WEB_DIR}/dist.cmake
  DEPENDS zelmaris_web ${WEB_DIR}/dist.cmake ${WEB_DIR}/sw.js.in
          ${WEB_DIR}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/bmp/alien1.bmp
          ${CMAKE_SOURCE_DIR}/dist/copyright
  COMMENT "Making the static web host's folder dist/"
  VERBATIM)
add_custom_target(zelmaris_web_dist ALL DEPENDS ${WEB_DIST}/sw.js)
