# Makes the folder a static web host serves, run as a script by the
# browser build (cmake -P): the page, its script, wasm and packed assets,
# the web app manifest, the icons drawn from the first alien's first
# frame, the service worker that caches them for this build, and a .gz
# (and, given BROTLI, a .br) beside each text file, the wasm and the
# packed assets.
#
# Takes -DSOURCE_DIR, -DBUILD_DIR, -DDIST_DIR, -DCONVERT (ImageMagick's
# convert), -DGZIP and optionally -DBROTLI.

set(WEB_DIR ${SOURCE_DIR}/platform/web)
file(REMOVE_RECURSE ${DIST_DIR})
file(MAKE_DIRECTORY ${DIST_DIR})

set(BUILT index.html index.wasm index.data)
foreach(name IN LISTS BUILT)
  file(COPY ${BUILD_DIR}/${name} DESTINATION ${DIST_DIR})
endforeach()
# The packer names the packed assets with a random uuid, which only a
# preload cache that the page does not keep reads: the data's own hash,
# cut to a uuid's shape, stands in, so one commit gives the same bytes.
file(READ ${BUILD_DIR}/index.js script)
file(SHA256 ${BUILD_DIR}/index.data hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*"
       "\\1-\\2-\\3-\\4-\\5" uuid ${hash})
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\""
       "\"package_uuid\":\"${uuid}\"" script "${script}")
file(WRITE ${DIST_DIR}/index.js "${script}")
file(COPY ${WEB_DIR}/manifest.webmanifest DESTINATION ${DIST_DIR})
# The copyright file, with the notice of the Courier glyphs the page holds.
configure_file(${SOURCE_DIR}/dist/copyright ${DIST_DIR}/LICENSE.txt COPYONLY)

# The alien on black, in the middle half of the icon (the safe zone of a
# maskable icon), every pixel a whole square; no date in the files, so
# that the same art gives the same bytes.
foreach(size 192 512)
  execute_process(
    COMMAND ${CONVERT} ${SOURCE_DIR}/bmp/alien1.bmp -crop 8x8+0+0 +repage
            -background black -gravity center -extent 16x16
            -sample ${size}x${size} -strip
            -define png:exclude-chunks=date,time
            ${DIST_DIR}/icon-${size}.png
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CONVERT} could not draw icon-${size}.png")
  endif()
endforeach()

# The build's name is the hash of every file the worker keeps.
set(KEPT index.html index.js index.wasm index.data manifest.webmanifest
    icon-192.png icon-512.png)
set(hashes "")
set(files "'./'")
foreach(name IN LISTS KEPT)
  file(SHA256 ${DIST_DIR}/${name} hash)
  string(APPEND hashes ${hash})
  string(APPEND files ", '${name}'")
endforeach()
string(SHA256 build_id "${hashes}")
string(SUBSTRING ${build_id} 0 16 ZELMARIS_BUILD_ID)
set(ZELMARIS_FILES ${files})
configure_file(${WEB_DIR}/sw.js.in ${DIST_DIR}/sw.js @ONLY)

foreach(name index.html index.js index.wasm index.data manifest.webmanifest
             sw.js)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${DIST_DIR}/${name}
                  RESULT_VARIABLE failed)
  if(BROTLI AND NOT failed)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${DIST_DIR}/${name}
                    RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "could not compress ${name}")
  endif()
endforeach()
